// How long one sample Excel question takes to grade on a warm office, as
// the operation window grades it, against the bare load of its workbook:
// opening the work copy and closing it, which every grading does anyway.
// Not a test: it prints times, the last line "grading/load ratio: R".
//
//   excel_grading_bench [rounds]

#include "BenchQuestion.h"
#include "platform/office/ExcelWorkbook.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The question worked as its text asks: every point is read to its end.
    return bench::gradingAgainstLoad<platform::office::ExcelWorkbook>(
        argc, argv,
        {QStringLiteral("E"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3301-done.fods"), QStringLiteral("ods"),
         QStringLiteral("chengji.ods"), QStringLiteral(DATA_SOURCE_DIR "/exdata/330101.txt"), QStringLiteral("3301"),
         QStringLiteral("CF@chengji.ods#office\\3301.ods")},
        QStringLiteral("mvexstu.rar"), "workbook");
}
