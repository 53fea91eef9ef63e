/*
 * Checks the code page 936 text helpers on real files in a temporary folder, comparing the exact
 * bytes written and the lines read back. Parameterised suites cover splitting on CR, LF and CR LF,
 * appending after each kind of last line, and which characters count as double-byte; each case
 * carries a name used for its test's name. Failures such as a missing file or folder must come
 * back as ok false with a message, not as an exception.
 */
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform::text;

TEST(TextFile, WritesCodePage936WithCrLf)
{
    TempFolder dir;
    const QString path = dir.file(u("probe.txt"));
    ASSERT_TRUE(writeLines(path, {u("判断可写")}).ok);
    // The expected bytes are the code page encoding of the four characters followed by a line end,
    // so even the last line gets one.
    EXPECT_EQ(dir.read(u("probe.txt")), QByteArray::fromHex("C5D0B6CFBFC9D0B40D0A"));
}

TEST(TextFile, AllThreeLineEndsReadAsTheSameLines)
{
    TempFolder dir;
    const QByteArray name = QByteArray::fromHex("C4BFC2BC"); // 目录
    // One CR LF, one LF, one CR, and a last line with no end at all: each still yields a line,
    // four in all.
    dir.write(u("mixed.txt"), name + "\r\none\ntwo\rthree");
    const ReadResult r = readLines(dir.file(u("mixed.txt")));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (QStringList{u("目录"), u("one"), u("two"), u("three")}));
}

struct SplitCase
{
    const char *name;
    const char *text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitLines, Splits)
{
    EXPECT_EQ(splitLines(u(GetParam().text)), GetParam().lines);
}

// Each end closes the line before it, and an end at the very end opens no new line: in "a\n\rb"
// the LF closes "a" and the CR closes an empty line, while "\r\n\n" gives just two empty lines.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLines,
                         ::testing::Values(SplitCase{"empty", "", {}},
                                           SplitCase{"finalEndAddsNoLine", "a\r\n", {u("a")}},
                                           SplitCase{"blankLineKept", "a\r\n\r\n", {u("a"), u("")}},
                                           SplitCase{"crThenLfIsOneEnd", "a\r\nb", {u("a"), u("b")}},
                                           SplitCase{"lfThenCrIsTwoEnds", "a\n\rb", {u("a"), u(""), u("b")}},
                                           SplitCase{"loneCr", "a\rb\r", {u("a"), u("b")}},
                                           SplitCase{"onlyEnds", "\r\n\n", {u(""), u("")}}),
                         CaseName());

TEST(TextFile, TrailByte5CStaysInsideItsCharacter)
{
    // 俓 is 82 5C: the second byte is a backslash when read byte by byte.
    TempFolder dir;
    dir.write(u("p.txt"), QByteArray::fromHex("C4BFC2BC") + "\\" + QByteArray::fromHex("825C") + ".txt\r\n");
    const ReadResult r = readLines(dir.file(u("p.txt")));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines.at(0), u("目录\\俓.txt"));
    // Only the backslash written as a byte of its own may come back, not the trail byte inside the
    // last character.
    EXPECT_EQ(r.lines.at(0).count(QLatin1Char('\\')), 1);
}

// A file cut off inside a double-byte character still shows that its last
// character was there, and a line appended after it stays a line of its own.
TEST(TextFile, CharacterCutOffAtTheEndIsNotDropped)
{
    TempFolder dir;
    // A two-byte character, a CR, then one lead byte with no trail byte after it; that lone byte
    // must come back as U+FFFD instead of vanishing.
    dir.write(u("cut.txt"), QByteArray::fromHex("D6D00DE7"));
    const ReadResult r = readLines(dir.file(u("cut.txt")));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (QStringList{u("中"), QString(QChar::ReplacementCharacter)}));

    // The appended text must not pair with the dangling lead byte, so a third line holds exactly
    // "85".
    ASSERT_TRUE(appendLine(dir.file(u("cut.txt")), u("85")).ok);
    const ReadResult appended = readLines(dir.file(u("cut.txt")));
    ASSERT_EQ(appended.lines.size(), 3);
    EXPECT_EQ(appended.lines.last(), u("85"));
}

TEST(TextFile, AppendCreatesThenAdds)
{
    TempFolder dir;
    const QString path = dir.file(u("h.rar"));
    ASSERT_TRUE(appendLine(path, u("85")).ok);
    ASSERT_TRUE(appendLine(path, u("92.5")).ok);
    EXPECT_EQ(dir.read(u("h.rar")), QByteArray("85\r\n92.5\r\n"));
}

// before is written only when exists is true; after is the whole file expected once "85" is
// appended.
struct AppendCase
{
    const char *name;
    bool exists; // false: no file yet
    QByteArray before;
    QByteArray after;
};

class Append : public ::testing::TestWithParam<AppendCase>
{};

// The last line of a file written by hand or cut short may lack its line
// end; the new line must still start a line of its own.
TEST_P(Append, NeverJoinsTheLastLine)
{
    TempFolder dir;
    if (GetParam().exists)
        dir.write(u("h.rar"), GetParam().before);
    ASSERT_TRUE(appendLine(dir.file(u("h.rar")), u("85")).ok);
    EXPECT_EQ(dir.read(u("h.rar")), GetParam().after);
}

// Only a last byte that is neither CR nor LF gets a CR LF put before the new line; "60\r" and
// "60\n" count as ended, and an empty or missing file gets no line end first.
INSTANTIATE_TEST_SUITE_P(Cases, Append,
                         ::testing::Values(AppendCase{"noFile", false, {}, "85\r\n"},
                                           AppendCase{"emptyFile", true, {}, "85\r\n"},
                                           AppendCase{"endedLine", true, "60\r\n", "60\r\n85\r\n"},
                                           AppendCase{"unendedLine", true, "60", "60\r\n85\r\n"},
                                           AppendCase{"unendedAfterLines", true, "78\r\n60", "78\r\n60\r\n85\r\n"},
                                           AppendCase{"unendedChinese", true, "\xd6\xd0", "\xd6\xd0\r\n85\r\n"},
                                           AppendCase{"loneCarriageReturn", true, "60\r", "60\r85\r\n"},
                                           AppendCase{"loneLineFeed", true, "60\n", "60\n85\r\n"}),
                         CaseName());

TEST(TextFile, FailuresAreReportedNotThrown)
{
    TempFolder dir;
    const ReadResult missing = readLines(dir.file(u("none.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    // A path under folders that do not exist makes both writing and appending report failure.
    EXPECT_FALSE(writeLines(dir.file(u("no/such/folder/x.txt")), {u("x")}).ok);
    EXPECT_FALSE(appendLine(dir.file(u("no/such/folder/x.txt")), u("x")).ok);
}

struct ByteCase
{
    const char *name;
    char32_t character;
    bool doubleByte;
};

class DoubleByte : public ::testing::TestWithParam<ByteCase>
{};

TEST_P(DoubleByte, Classifies)
{
    EXPECT_EQ(isDoubleByte(GetParam().character), GetParam().doubleByte);
}

// Characters the code page cannot encode, such as the Hangul syllable and the emoji, count as not
// double-byte, the same as ASCII.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleByte,
                         ::testing::Values(ByteCase{"ascii", U'A', false}, ByteCase{"space", U' ', false},
                                           ByteCase{"chinese", U'判', true}, ByteCase{"fullWidthComma", U'，', true},
                                           ByteCase{"circleSeparator", U'◎', true},
                                           ByteCase{"currencySign", U'¤', true},
                                           ByteCase{"outsideCodePageHangul", U'한', false},
                                           ByteCase{"emojiOutsideCodePage", U'😀', false}),
                         CaseName());

TEST(TextFile, ByteLengthCountsCodePageBytes)
{
    // Four double-byte characters give 8 bytes, nine ASCII characters give 9.
    EXPECT_EQ(byteLength(u("四个汉字")), 8);
    EXPECT_EQ(byteLength(u("C:\\Answer")), 9);
    EXPECT_EQ(byteLength(u("")), 0);
}

TEST(TextFile, FirstLineOfMissingOrEmptyFileIsNothing)
{
    TempFolder folder;
    folder.write(u("empty.rar"), "");
    folder.write(u("two.rar"), encode(u("公告 \r\n二\r\n")));
    EXPECT_FALSE(firstLine(folder.file(u("missing.rar"))).has_value());
    EXPECT_FALSE(firstLine(folder.file(u("empty.rar"))).has_value());
    // The first line comes without its line end but keeps its trailing space; a missing or empty
    // file gives no value at all.
    EXPECT_EQ(firstLine(folder.file(u("two.rar"))), u("公告 "));
}
