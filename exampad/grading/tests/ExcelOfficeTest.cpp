// The Excel grader's checks on workbooks the real office opened: every chart
// code, and the cell checks whose readings only the office can make, on our
// flat sources saved as ods.
#include "exampad/grading/PingExcel.h"

#include "platform/office/OfficeSession.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace exampad::grading;
using namespace platform::office;

namespace {

// The fixtures converted once and opened in one office, released while the
// program still runs.
class OpenWorkbooks : public ::testing::Environment
{
public:
    static OpenWorkbooks *instance;

    void SetUp() override
    {
        if (!OfficeSession::isInstalled()) {
            m_error = u("LibreOffice is not installed");
            return;
        }
        m_folder = std::make_unique<TempFolder>();
        const QDir sources(u(EXCEL_FIXTURE_DIR));
        const ConvertResult r =
            convertDocuments({sources.filePath(u("cells.fods")), sources.filePath(u("charts.fods"))},
                             m_folder->makeDir(u("made")), u("ods"), m_folder->file(u("convert")));
        if (!r.ok) {
            m_error = r.error;
            return;
        }
        OfficeOptions options;
        options.profileFolder = m_folder->file(u("profile"));
        m_session = std::make_unique<OfficeSession>(options);
        for (const QString &path : r.outputPaths) {
            const QString copy = path + u(".rar");
            QFile::copy(path, copy);
            ExcelOpenResult opened = openAs<ExcelWorkbook>(*m_session, copy);
            if (!opened.ok()) {
                m_error = opened.error;
                return;
            }
            m_books[QFileInfo(path).completeBaseName()] = std::move(opened.document);
        }
    }
    void TearDown() override
    {
        m_books.clear();
        m_session.reset();
        m_folder.reset();
    }

    const QString &error() const { return m_error; }
    ExcelWorkbook &book(const QString &name) { return *m_books.at(name); }

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<OfficeSession> m_session;
    std::map<QString, std::unique_ptr<ExcelWorkbook>> m_books;
    QString m_error;
};

OpenWorkbooks *OpenWorkbooks::instance =
    static_cast<OpenWorkbooks *>(::testing::AddGlobalTestEnvironment(new OpenWorkbooks));

struct PointCase
{
    const char *name;
    const char *workbook;
    const char *line;
    Outcome outcome;
};

void PrintTo(const PointCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExcelOfficePoint : public ::testing::TestWithParam<PointCase>
{};

TEST_P(ExcelOfficePoint, GradesAsTheWorkbookIs)
{
    ASSERT_TRUE(OpenWorkbooks::instance->error().isEmpty()) << qPrintable(OpenWorkbooks::instance->error());
    const PointCase &c = GetParam();
    const PointResult r =
        gradeExcelPoint(OpenWorkbooks::instance->book(u(c.workbook)), pointHead(1, QString::fromUtf8(c.line)));
    EXPECT_EQ(r.outcome, c.outcome) << r.message.toStdString() << " " << r.detail.toStdString() << " "
                                    << r.platformGap.toStdString();
    EXPECT_TRUE(r.platformGap.isEmpty()) << r.platformGap.toStdString();
}

constexpr Outcome Pass = Outcome::Passed;
constexpr Outcome Fail = Outcome::Failed;
constexpr Outcome Free = Outcome::FailedWithoutPenalty;

INSTANTIATE_TEST_SUITE_P(Charts, ExcelOfficePoint,
                         ::testing::Values(PointCase{"columnType", "charts", "111CH01TP51", Pass},
                                           PointCase{"pieType", "charts", "111CH02TP5", Pass},
                                           PointCase{"noThirdChart", "charts", "111CH03TP5", Free},
                                           PointCase{"source", "charts", "111CH01SUSheet1!A2:A4Sheet1!B2:B4", Pass},
                                           PointCase{"otherSource", "charts", "111CH01SUSheet1!A2:A4Sheet1!B2:B5",
                                                     Fail},
                                           PointCase{"titleWithoutBlanks", "charts", "111CH01TL信息技术成绩", Pass},
                                           PointCase{"pieHasNoTitle", "charts", "111CH02TL比例", Free},
                                           PointCase{"valueLabel", "charts", "111CH01LA92", Pass},
                                           PointCase{"percentLabel", "charts", "111CH02LA42%", Pass},
                                           PointCase{"legendShown", "charts", "111CH01SF1", Pass},
                                           PointCase{"legendAtTheBottom", "charts", "111CH01SL-4107", Pass},
                                           PointCase{"legendOnTheRight", "charts", "111CH02SL-4152", Pass},
                                           PointCase{"seriesName", "charts", "111CH01SC信息技术", Pass},
                                           PointCase{"unnamedSeries", "charts", "111CH02SC系列1", Pass},
                                           PointCase{"categoryAxisTitle", "charts", "111CH01AX姓名", Pass},
                                           PointCase{"valueAxisTitle", "charts", "111CH01AY分数", Pass},
                                           PointCase{"valueAxisTitleWrong", "charts", "111CH01AY成绩", Fail},
                                           PointCase{"pieHasNoAxis", "charts", "111CH02AX姓名", Free}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    Cells, ExcelOfficePoint,
    ::testing::Values(
        PointCase{"sheetName", "cells", "1120000NA第二页", Pass}, PointCase{"sheetCount", "cells", "1110000CT2", Pass},
        PointCase{"thirdSheetIsMissing", "cells", "1130000NA成绩", Free},
        PointCase{"decimal", "cells", "1110302DA92.5", Pass}, PointCase{"percent", "cells", "1110402DA12%", Pass},
        PointCase{"formulaResult", "cells", "1110403DA185", Pass},
        PointCase{"errorIsNoNumber", "cells", "1110602DA0", Fail},
        PointCase{"dateAsIso", "cells", "1110303DC2010-05-01", Pass},
        PointCase{"textOverTwoLines", "cells", "1110401DC李明二班", Pass},
        PointCase{"textItself", "cells", "1110301DD王红", Pass},
        PointCase{"numberFormat", "cells", "1110302DT0.0", Pass},
        PointCase{"dateFormat", "cells", "1110303DTyyyy-mm-dd", Pass},
        PointCase{"rowHeight", "cells", "1110100HI30", Pass}, PointCase{"rowsHeight", "cells", "1110102HJ50.25", Pass},
        PointCase{"mergedTitle", "cells", "1110102MG$A$1:$C$1", Pass},
        PointCase{"centred", "cells", "1110101AL-4108", Pass}, PointCase{"wrapped", "cells", "1110303WP1", Pass},
        PointCase{"yellow", "cells", "1110101IC6", Pass}, PointCase{"thinLeft", "cells", "11102011L1", Pass},
        PointCase{"doubleBottom", "cells", "11102031B-4119", Pass}, PointCase{"redBottom", "cells", "11102033B3", Pass},
        PointCase{"blackBody", "cells", "1110101FN黑体", Pass},
        PointCase{"sixteenPoints", "cells", "1110101FS16", Pass}, PointCase{"bold", "cells", "1110101FB加粗", Pass},
        PointCase{"boldInPartsIsNotBold", "cells", "1110601FB加粗", Fail},
        PointCase{"red", "cells", "1110101FC3", Pass}, PointCase{"singleUnderline", "cells", "1110501FU2", Pass},
        PointCase{"topMargin", "cells", "111PAPTPT57.6", Pass}, PointCase{"leftMargin", "cells", "111PAPTPL50.4", Pass},
        PointCase{"a4", "cells", "111PAPTPS9", Pass}, PointCase{"landscape", "cells", "111PAPTPO2", Pass},
        PointCase{"pageHeader", "cells", "111PH00MT第&P页", Pass},
        PointCase{"sheetNameFooter", "cells", "111PF00LT&A", Pass},
        PointCase{"wrongFooter", "cells", "111PF00RT制作", Fail}),
    CaseName());

} // namespace
