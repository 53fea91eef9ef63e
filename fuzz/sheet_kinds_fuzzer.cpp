// The chart-sheet reader on any file: an xls compound file, an xlsx
// package or neither; a list of sheets or nothing, never a fault.
#include "fuzz/FuzzSupport.h"
#include "platform/office/ExcelSheetKinds.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::office;
    const QByteArray input = fuzzing::bytes(data, size);
    // The work copy of a student's workbook.
    const QString path = fuzzing::writeScratch(QStringLiteral("mvexstu.rar"), input);
    if (const auto kinds = excelSheetKinds(path)) {
        const QList<int> numbers = worksheetNumbers(*kinds);
        fuzzing::require(numbers.size() <= kinds->size(), "no more worksheets than sheets");
        for (const int n : numbers)
            fuzzing::require(n >= 1 && n <= kinds->size(), "every worksheet is one of the sheets");
    }
    // The record and part readers on the raw bytes as well.
    (void)xlsSheetKinds(input);
    (void)xlsxSheetKinds(input, input);
    return 0;
}
