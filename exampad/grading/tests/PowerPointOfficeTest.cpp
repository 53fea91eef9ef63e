// The PowerPoint grader through the real office: our deck saved as odp, ppt
// and pptx is graded with the points of each group of checks, every point
// of which the deck fulfils, except where a format's export loses what the
// point reads.
#include "exampad/grading/PingPowerPoint.h"

#include "GradingTestSupport.h"
#include "platform/office/OfficeFetches.h"
#include "platform/office/testing/LargerDocuments.h"
#include "platform/office/testing/OfficeFixtures.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace exampad::grading;
using namespace platform::office;
using grading_fixtures::gbkLines;

namespace {

// Each CodeGroups case grades the deck once per format, using copies from the shared fixtures.
const QStringList Formats = {QStringLiteral("odp"), QStringLiteral("ppt"), QStringLiteral("pptx")};

// The deck converted once, with one office for every test.
class Deck : public ::testing::Environment
{
public:
    // The environment is registered with googletest during static initialisation, which makes
    // googletest its owner; instance keeps the typed pointer for the tests.
    static Deck *instance;

    // Converts the deck on first use, so the office starts only when a test needs it, and reuses
    // the result for every later test.
    OfficeFixtures &fixtures()
    {
        if (!m_fixtures)
            m_fixtures = std::make_unique<OfficeFixtures>(QStringLiteral(DECK_FIXTURE_DIR), Formats);
        return *m_fixtures;
    }
    // Runs after all tests and releases the fixtures together with their office session.
    void TearDown() override { m_fixtures.reset(); }

private:
    std::unique_ptr<OfficeFixtures> m_fixtures;
};

Deck *Deck::instance = static_cast<Deck *>(::testing::AddGlobalTestEnvironment(new Deck));

// Flags per point: Ppt leaves the point out when grading .ppt and Pptx when grading .pptx. OdpOnly
// sets both, so the point is graded only on .odp.
enum Lost { None = 0, Ppt = 1, Pptx = 2, OdpOnly = Ppt | Pptx };

struct Point
{
    const char *line;
    int lost = None;
};

struct GroupCase
{
    const char *name;
    std::vector<Point> points;
};

class CodeGroups : public ::testing::TestWithParam<GroupCase>
{};

// Each format gets a fresh folder and row, so formats never see each other's files or scores.
TEST_P(CodeGroups, FullMarksOnTheDeckInEveryFormat)
{
    OfficeFixtures &fx = Deck::instance->fixtures();
    ASSERT_TRUE(fx.ok()) << qPrintable(fx.error());
    for (const QString &format : Formats) {
        SCOPED_TRACE(format.toStdString());
        TempFolder tmp;
        // The answer folder holds the document and the two files the NPIC and NTXT points ask for;
        // note.txt's line names the file itself.
        const QString document = u("作答.") + format;
        tmp.makeDir(u("Answer"));
        ASSERT_TRUE(QFile::copy(fx.path(u("deck"), format), tmp.file(u("Answer/") + document)));
        tmp.write(u("Answer/shot.png"), "a picture");
        tmp.write(u("Answer/note.txt"), "note.txt\r\n");
        QStringList lines;
        for (const Point &p : GetParam().points) {
            // A point left out for this format is not written to the answer list at all, so full
            // marks still require every written point to pass.
            const bool lost = (format == u("ppt") && (p.lost & Ppt)) || (format == u("pptx") && (p.lost & Pptx));
            if (!lost)
                lines << u(p.line);
        }
        QuestionRow row;
        row.kind = u("P");
        row.points = u("A");
        // The given list names the answer document, and the answer list holds one point per line;
        // both are written through gbkLines.
        row.given = tmp.write(u("data/340104.rar"), gbkLines({u("CF@") + document + u("#office\\3401.odp")}));
        row.answer = tmp.write(u("data/340103.rar"), gbkLines(lines));
        row.folder = tmp.file(u("Answer"));
        // Uses the fixtures' office session, so grading reads the copy through the same office
        // that converted it.
        const GradingContext context{
            tmp.makeDir(u("program")), tmp.makeDir(u("data")), u("◎"), true, {}, &fx.session()};
        gradePowerPointRow(row, context);
        EXPECT_EQ(row.score, u("10")) << qPrintable(row.detail);
        // Detail mode: only the closing line, no mistake.
        EXPECT_EQ(row.detail.count(u("◎")), 1) << qPrintable(row.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeGroups,
    ::testing::Values(
        GroupCase{"fileTemplateSlideTransitionBackground",
                  {{"11000SCNT3"},
                   {"11000SIMI1000"},
                   {"11000PTTPMyDesign", Ppt},
                   {"11100SNPT演讲者备注", Pptx},
                   {"11100STEF2817"},
                   // The office writes speeds to .ppt and .pptx from lengths of
                   // its own: its copies of the deck say slow.
                   {"11100STSP3", Ppt | Pptx},
                   {"11100STOT1"},
                   {"11100STTM5"},
                   {"11100STSE0"},
                   {"11100STSN无声音"},
                   {"11100STLS0"},
                   {"11100STLY1", Pptx},
                   {"11100STBP1"},
                   {"11100FRGB16711680"},
                   {"11200STEF1537"},
                   {"11200STOT0"},
                   {"11200STBP3"},
                   {"11200STGC2"},
                   {"11200STGS1"},
                   {"11200FRGB255"},
                   {"11300STLY11"}}},
        GroupCase{"shapeHyperlinkPosition", {{"11200SPCT8"},        {"11201SPNAMyText", Ppt},
                                             {"11201SPTP17", Pptx}, {"11202SPTP174", OdpOnly},
                                             {"11203SPAT9"},        {"11203SPCK1", Pptx},
                                             {"11204SPAT4"},        {"11204SPCK7"},
                                             {"11204HSADpage3"},    {"11205HYAC7"},
                                             {"11205HYADpart2"},    {"11205HYTX了解更多"},
                                             {"11201LOLF72"},       {"11201LOTP36"},
                                             {"11201LOWD288"},      {"11201LOHG72"},
                                             {"11201LOLA73"},       {"11201LOLI71"},
                                             {"11201LOTA37"},       {"11201LOTI35"},
                                             {"11206SPTP13"},       {"11208SPTP9"}}},
        GroupCase{"textAndWordArt",
                  {{"11101TXTX网络安全"},  {"11101TBTX安全"},    {"11101TXFN黑体"},    {"11101TXFS32"},
                   {"11101TXFC255"},       {"11101TXBI2"},       {"11101TXAL2"},       {"11201TXFNSerif", OdpOnly},
                   {"11201TXFS28"},        {"11201TXFC65280"},   {"11201TXSD1", Pptx}, {"11201TXBI1"},
                   {"11201TXUL-1"},        {"11205TXAL3"},       {"11301SPTP15"},      {"11301TATX艺术字"},
                   {"11301WAFN黑体", Ppt}, {"11301WAFS36", Ppt}, {"11301WAFB-1", Ppt}, {"11301WASP21"},
                   {"11301WANH-1", Pptx},  {"11301WAAL6", Pptx}, {"11301WATR1"},       {"11301WAEF1"},
                   {"11301WATV0"}}},
        GroupCase{"animationShowPageFiles",
                  {{"11301SQET2"},         {"11301SQDR4"},          {"11301SQTD2"},        {"11301SQBH8"},
                   {"11301SQNABox1", Ppt}, {"11301SQTX第一项"},     {"11302SQET1"},        {"11000FYTP2", Pptx},
                   {"11000FYLP1"},         {"11000FYAN0", OdpOnly}, {"11000FYRG2"},        {"11000FYMD1", OdpOnly},
                   {"11000FYNR-1"},        {"11000PGSI1"},          {"11000PGWI720"},      {"11000PGHI540"},
                   {"11000PGSO1"},         {"11000PGNO2"},          {"11000NPICshot.png"}, {"11000NTXTnote.txt"}}}),
    CaseName());

// Points on the slides of our deck, and none on the whole presentation.
const QStringList SlidePoints = {
    u("11100STEF2817"),     u("11100STOT1"),      u("11100STBP1"),        u("11100FRGB16711680"), u("11200STEF1537"),
    u("11200STGC2"),        u("11200SPCT8"),      u("11201SPNAMyText"),   u("11201SPTP17"),       u("11203SPAT9"),
    u("11204HSADpage3"),    u("11205HYAC7"),      u("11205HYTX了解更多"), u("11201LOLF72"),       u("11201LOHG72"),
    u("11101TXTX网络安全"), u("11101TXFN黑体"),   u("11101TXFS32"),       u("11201TXFC65280"),    u("11205TXAL3"),
    u("11301SPTP15"),       u("11301TATX艺术字"), u("11301WASP21"),       u("11301SQET2"),        u("11301SQTX第一项"),
    u("11302SQET1"),        u("11300STLY11")};

// A 120-slide copy of the deck, graded with points on slides 1 to 3 only, must give the same
// detail as the deck itself. fetchedSlides must also show that only those three slides are read.
TEST(LongDeck, PointsOnItsFirstSlidesReadAsOnTheDeckAloneAndFetchNoOtherSlide)
{
    TempFolder sources;
    const QString deck = QStringLiteral(DECK_FIXTURE_DIR "/deck.fodp");
    ASSERT_TRUE(QFile::copy(deck, sources.file(u("deck.fodp"))));
    // Ours, then copies of its last slide.
    ASSERT_TRUE(makeDeck(deck, 120, sources.file(u("long.fodp"))));
    // Converts both sources to odp only. The long deck is converted here rather than in the shared
    // environment.
    OfficeFixtures fx(sources.path(), {u("odp")});
    ASSERT_TRUE(fx.ok()) << qPrintable(fx.error());

    QString details[2];
    // fetchedSlides counts across the whole process, so each grading is measured as the difference
    // around it.
    quint64 fetched[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString name = i == 0 ? u("deck") : u("long");
        SCOPED_TRACE(name.toStdString());
        TempFolder tmp;
        tmp.makeDir(u("Answer"));
        ASSERT_TRUE(QFile::copy(fx.path(name, u("odp")), tmp.file(u("Answer/作答.odp"))));
        QuestionRow row;
        row.kind = u("P");
        row.points = u("A");
        row.given = tmp.write(u("data/340104.rar"), gbkLines({u("CF@作答.odp#office\\3401.odp")}));
        row.answer = tmp.write(u("data/340103.rar"), gbkLines(SlidePoints));
        row.folder = tmp.file(u("Answer"));
        const GradingContext context{
            tmp.makeDir(u("program")), tmp.makeDir(u("data")), u("◎"), true, {}, &fx.session()};
        const quint64 before = fetchedSlides();
        gradePowerPointRow(row, context);
        fetched[i] = fetchedSlides() - before;
        EXPECT_EQ(row.score, u("10")) << qPrintable(row.detail);
        details[i] = row.detail;
    }
    // Equal details show the extra slides change nothing the points read.
    EXPECT_EQ(details[1], details[0]);
    // The points read slides 1 to 3, each fetched once.
    EXPECT_EQ(fetched[0], 3u);
    EXPECT_EQ(fetched[1], 3u);
}

} // namespace
