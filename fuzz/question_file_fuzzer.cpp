// The question loader on any file: the same bytes as an operation
// question's file and as each bank, loaded into the question table as a
// set is; the split files of the operation question are then read as the
// preparation and the grading read them.
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"

#include <QFileInfo>

namespace {
struct Load
{
    const char *kind;
    qint16 number;
};
// Questions 1 and 2 of each bank, and two operation questions whose files
// both hold the input.
constexpr Load Loads[] = {{"A", 1}, {"A", 2}, {"C", 1}, {"C", 2}, {"Z", 1}, {"Z", 2}, {"X", 1}, {"W", 1}};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytes(data, size);
    exampad::resetGlobalState();
    exampad::DataPath = fuzzing::scratchFile(QStringLiteral("exdata/"));
    exampad::KsPath = fuzzing::scratchFile(QStringLiteral("answer"));
    exampad::SepChar = QStringLiteral("\x01");
    for (const char *bank : {exampad::files::ChoiceBank, exampad::files::TrueFalseBank, exampad::files::TypingBank})
        fuzzing::writeScratch(QStringLiteral("exdata/") + QLatin1String(bank), input);
    fuzzing::writeScratch(QStringLiteral("exdata/310101.rar"), input);
    fuzzing::writeScratch(QStringLiteral("exdata/320101.rar"), input);

    qint16 row = 1;
    for (const Load &load : Loads) {
        exampad::InitShiTi(row, row, QLatin1String(load.kind), load.number, QStringLiteral("2"),
                           row % 2 ? QString() : QStringLiteral("sub"));
        fuzzing::require(exampad::ShiTi(row, exampad::Kind) == QLatin1String(load.kind), "the row holds its kind");
        ++row;
    }
    // The operation question's split files hold exactly the lines read.
    const QString scoring = exampad::ShiTi(7, exampad::Answer);
    fuzzing::require(QFileInfo(scoring).isFile(), "the scoring points are split out");
    const QString work = exampad::ShiTi(7, exampad::WorkFile);
    fuzzing::require(work.isEmpty() || QFileInfo(work).absolutePath() == exampad::KsPath,
                     "the work file lies in the question's folder");
    fuzzing::removeScratch(QStringLiteral("exdata"));
    return 0;
}
