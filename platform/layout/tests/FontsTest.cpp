/*
 * Checks that, once installFontSubstitutions has run, the font makeFont builds for each listed
 * Chinese or Latin family can draw every character of a sample text. The check runs twice, once
 * allowing fallback faces and once in the resolved face alone. It also checks that the fixed-pitch
 * family stays fixed pitch, and that in the 宋体 cases every printable ASCII character advances half
 * the width of one Chinese character. Each parameterised fixture installs the substitutions in
 * SetUp, so they are in place before any font is made; the one standalone test installs them
 * itself.
 */
#include "platform/layout/Fonts.h"
#include "testing/TestText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform::layout;

namespace {
// Characters the face the font resolves to lacks. Fallback faces do not
// count: they would draw Chinese with another face's shapes and metrics.
QString missingInFace(const QFont &font, const QString &text)
{
    // QRawFont::fromFont yields a single face, so supportsCharacter here ignores any fallback face
    // the font would otherwise borrow from.
    const QRawFont face = QRawFont::fromFont(font);
    QString missing;
    // Iterating the UCS-4 form treats a surrogate pair as one character, so characters outside the
    // Basic Multilingual Plane are checked and reported whole rather than as two halves.
    for (const char32_t c : text.toUcs4()) {
        if (!face.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}

// Characters no face, fallbacks included, can draw for this font.
QString missingAnywhere(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QString missing;
    for (const char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}
} // namespace

// One family name and the sample text its font must draw; name labels the instantiated case.
struct FaceCase
{
    const char *name;
    const char *family;
    const char *text;
};

class FontSubstitution : public ::testing::TestWithParam<FaceCase>
{
protected:
    void SetUp() override { installFontSubstitutions(); }
};

// An empty result means nothing is missing. The first check fails when no face can draw a
// character, the second when drawing relies on a fallback face. Both print the family the font
// actually resolved to, so a failure shows which substitute was picked.
TEST_P(FontSubstitution, FaceDrawsEveryCharacter)
{
    const QFont font = makeFont(u(GetParam().family), 12);
    const QString text = u(GetParam().text);
    EXPECT_EQ(missingAnywhere(font, text), QString()) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(missingInFace(font, text), QString()) << QFontInfo(font).family().toStdString();
}

// Several Chinese families appear twice, once under a Latin-letter family name; the Latin families
// only draw a short run of letters, digits and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FontSubstitution,
                         ::testing::Values(FaceCase{"songTiRunningNotice", "宋体", "考试练习系统已在运行"},
                                           FaceCase{"songTiMarks", "宋体", "◎，。"},
                                           FaceCase{"yaHeiRunningNotice", "微软雅黑", "考试练习系统已在运行"},
                                           FaceCase{"yaHeiMarks", "微软雅黑", "◎，。"},
                                           FaceCase{"heiTi", "黑体", "考试练习系统已在运行◎，。"},
                                           FaceCase{"simSunLatinName", "SimSun", "考试练习系统已在运行◎，。"},
                                           FaceCase{"yaHeiLatinName", "Microsoft YaHei", "考试练习系统已在运行◎，。"},
                                           FaceCase{"timesNewRoman", "Times New Roman", "Score: 92.5"},
                                           FaceCase{"arial", "Arial", "Score: 92.5"},
                                           FaceCase{"courierNew", "Courier New", "Score: 92.5"}),
                         CaseName());

// Not part of a fixture, so it installs the substitutions before building the font; QFontInfo
// reports the pitch of the face actually matched, not of the request.
TEST(FontSubstitution, CourierNewStaysFixedPitch)
{
    installFontSubstitutions();
    EXPECT_TRUE(QFontInfo(makeFont(QStringLiteral("Courier New"), 10)).fixedPitch());
}

// Layouts place text by the widths of "宋体": every Latin letter, digit,
// mark and the space half as wide as a Chinese character. A proportional
// substitute makes "Windows" overlap and numbers leave their brackets.
struct HalfWidthCase
{
    const char *name;
    const char *family;
    // Passed to makeFont as points; fractional sizes such as 10.5 get a case of their own.
    double points;
    bool bold;
};

class HalfWidthLatin : public ::testing::TestWithParam<HalfWidthCase>
{
protected:
    void SetUp() override { installFontSubstitutions(); }
};

TEST_P(HalfWidthLatin, EveryPrintableAsciiIsHalfAChineseCharacter)
{
    const HalfWidthCase &c = GetParam();
    const QFont font = makeFont(u(c.family), c.points, c.bold);
    const QFontMetricsF metrics(font);
    // QFontMetricsF keeps advances fractional, so if 中 advances 16 pixels, half is exactly 8.0 and
    // each ASCII advance must lie within 7.0 to 9.0.
    const double half = metrics.horizontalAdvance(u("中")) / 2;
    // ASSERT ends the test here when 中 has no advance, since there would be no half width to
    // compare against.
    ASSERT_GT(half, 0);
    QString wrong;
    // Covers space (0x20) through tilde (0x7E); each character off by more than one pixel is
    // collected, so one failure lists every offender at once.
    for (char ascii = 0x20; ascii < 0x7F; ++ascii) {
        if (std::abs(metrics.horizontalAdvance(QLatin1Char(ascii)) - half) > 1)
            wrong += QLatin1Char(ascii);
    }
    EXPECT_EQ(wrong.toStdString(), "") << QFontInfo(font).family().toStdString() << ", half of 中: " << half;
    // The phrase has 24 characters counting its two spaces, so at half width each it must measure
    // 24 halves within a pixel; measuring the whole run also catches kerning that single advances
    // would not show.
    EXPECT_NEAR(metrics.horizontalAdvance(u("Windows Word LibreOffice")), 24 * half, 1);
}

// Sizes 9, 10.5 and 12 points, one bold case, and one family given by its Latin-letter name.
INSTANTIATE_TEST_SUITE_P(Cases, HalfWidthLatin,
                         ::testing::Values(HalfWidthCase{"songTiNine", "宋体", 9, false},
                                           HalfWidthCase{"songTiTenAndAHalf", "宋体", 10.5, false},
                                           HalfWidthCase{"songTiTwelve", "宋体", 12, false},
                                           HalfWidthCase{"songTiTwelveBold", "宋体", 12, true},
                                           HalfWidthCase{"simSunTenAndAHalf", "SimSun", 10.5, false}),
                         CaseName());
