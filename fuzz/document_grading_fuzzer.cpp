// A scoring-point file of any bytes graded as a Word, an Excel and a
// PowerPoint question against small in-memory documents: every check code
// and its fields are read as the graders read them, and the score stays
// inside the question's marks.
#include "exampad/grading/GradingContract.h"
#include "exampad/grading/PingExcel.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/grading/PingWord.h"
#include "exampad/shared/Points.h"
#include "fuzz/FuzzSupport.h"
#include "platform/office/testing/FakeExcelWorkbook.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakePowerPointDocument.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "platform/text/TextFile.h"

#include <memory>

namespace grading = exampad::grading;
namespace office = platform::office;

namespace {
// One graded question: its kind letter, the answer document's file name, and the function its row
// is graded by.
struct Question
{
    const char *kind;
    const char *document;
    void (*grade)(grading::QuestionRow &, const grading::GradingContext &);
};

void gradeWord(grading::QuestionRow &row, const grading::GradingContext &context)
{
    grading::gradeWordRow(row, context);
}

const Question Questions[] = {
    {"W", "作答.odt", gradeWord},
    {"E", "作答.ods", grading::gradeExcelRow},
    {"P", "作答.odp", grading::gradePowerPointRow},
};

office::FakeWordDocument wordDocument()
{
    office::FakeWordDocument doc;
    office::WordFont title;
    title.name = QStringLiteral("黑体");
    title.size = 22.0;
    title.bold = -1;
    doc.addParagraph(QStringLiteral("计算机的发展"), title);
    office::WordParagraphFormat body;
    body.alignment = 3;
    doc.addParagraph(QStringLiteral("电脑的核心部件是CPU。"), {}, body);
    // Blank cells in both rows give the table checks empty text to read.
    doc.addTable({{QStringLiteral("姓名"), QString(), QStringLiteral("年龄")}, {QStringLiteral("甲"), {}, {}}});
    doc.setHeader(QStringLiteral("页眉"));
    return doc;
}

office::FakeExcelWorkbook workbook()
{
    office::FakeExcelWorkbook book;
    book.addSheet(QStringLiteral("成绩"));
    book.setText(1, 1, 1, QStringLiteral("姓名"));
    book.setNumber(1, 3, 6, 365);
    book.fontOf(1, 1, 1).name = QStringLiteral("黑体");
    book.merge(1, 1, 1, 1, 7);
    book.addSheet(QStringLiteral("Sheet2"));
    return book;
}

office::FakePowerPointDocument presentation()
{
    office::FakePowerPointDocument doc;
    for (int i = 0; i < 3; ++i)
        doc.addSlide();
    office::FakePptShape box;
    box.shape.type = office::MsoTextBox;
    box.shape.name = QStringLiteral("文本框 1");
    doc.addShape(1, box);
    return doc;
}

// A static, so the documents added at initialization stay for every run through context.office.
office::FakeOfficeApp &officeApp()
{
    static office::FakeOfficeApp app;
    return app;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    // Each key equals the bytes later written into that kind's answer document ("student " plus
    // the kind letter), which ties the file to its in-memory document.
    officeApp().addDocument("student W", wordDocument());
    officeApp().addDocument("student E", workbook());
    officeApp().addDocument("student P", presentation());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The fuzzed bytes become the scoring points for all three questions.
    const QString points = fuzzing::writeScratch(QStringLiteral("data/330103.rar"), fuzzing::bytes(data, size));
    grading::GradingContext context;
    context.programFolder = fuzzing::scratchFile(QStringLiteral("prog"));
    context.dataFolder = fuzzing::scratchFile(QStringLiteral("data"));
    context.separator = QStringLiteral("◎");
    // Detail mode follows the parity of the input size, so both modes are covered; for example, 10
    // bytes turns it on and 11 turns it off.
    context.detailMode = size % 2 == 0;
    context.office = &officeApp();

    for (const Question &question : Questions) {
        const QString document = QString::fromUtf8(question.document);
        // Rewritten for every question, so each kind finds its own document.
        fuzzing::writeScratch(QStringLiteral("answer/") + document, QByteArray("student ") + question.kind);
        grading::QuestionRow row;
        row.kind = QLatin1String(question.kind);
        row.points = QStringLiteral("K");
        row.answer = points;
        // Rewritten per question so that its single line names that question's document.
        row.given = fuzzing::writeScratch(
            QStringLiteral("data/330104.rar"),
            platform::text::encode(QStringLiteral("CF@") + document + QStringLiteral("#office\\3201.odt\r\n")));
        row.folder = fuzzing::scratchFile(QStringLiteral("answer"));
        question.grade(row, context);

        bool isNumber = false;
        const double score = row.score.toDouble(&isNumber);
        // The score must parse as a number and lie between 0 and FenZhi of the row's points, so an
        // empty score fails as well.
        fuzzing::require(isNumber && score >= 0 && score <= exampad::FenZhi(row.points), "the score lies in the marks");
    }
    // Only prog is cleared; the data and answer files are overwritten by the next run.
    fuzzing::removeScratch(QStringLiteral("prog"));
    return 0;
}
