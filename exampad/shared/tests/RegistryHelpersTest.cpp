/*
 * Tests RegReadValue and RegWriteValue against a JSON store file that each test sets as the
 * default registry, plus IsNetOnline against an installed connection query. RegistryTest points
 * the store at a fresh temp file and creates the key before each test, then clears the store path
 * afterwards, so cases never share values. Read cases seed values of several types and sizes
 * through the store itself, then check the result code and whether the out value changed. Write
 * cases check the result, the byte count and value handed back, and the exact type and bytes that
 * land in the store.
 */
#include "exampad/shared/RegistryHelpers.h"
#include "platform/net/ConnectedState.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace exampad;
namespace reg = platform::registry;

namespace {
const QString Key = QStringLiteral("Software\\Exam");
// Starting value for the out parameter; a case that expects it back proves the call left the value
// alone.
const QVariant Untouched = QStringLiteral("untouched");

// Each test gets its own store file as the program's registry.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before createKey so the key lands in this test's own file.
        reg::setDefaultStoreFile(m_dir.file(QStringLiteral("registry.json")));
        ASSERT_EQ(reg::defaultStore().createKey(reg::Root::CurrentUser, Key), 0);
    }
    // An empty path drops this test's file, so no later test keeps writing into it.
    void TearDown() override { reg::setDefaultStoreFile({}); }

    void store(const char *name, quint32 type, const QByteArray &data)
    {
        ASSERT_EQ(reg::defaultStore().setValue(reg::Root::CurrentUser, Key, u(name), {type, data}), 0);
    }
    reg::ReadResult stored(const char *name)
    {
        return reg::defaultStore().queryValue(reg::Root::CurrentUser, Key, u(name));
    }

    TempFolder m_dir;
};

struct ReadCase
{
    const char *name;
    const char *key;
    const char *value;
    qint32 result;
    QVariant expected; // Untouched when the value must keep its old content
};

class RegRead : public RegistryTest, public ::testing::WithParamInterface<ReadCase>
{};

TEST_P(RegRead, Reads)
{
    store("Answer", 1, QByteArray("C:\\Answer\0", 10));
    store("Cut", 1, QByteArray("ab\0cd\0", 6));
    // Longest is 254 characters plus the NUL, 255 bytes in all; TooLong is one byte more, which
    // straddles the limit the cases expect.
    store("Longest", 1, QByteArray(254, 'x') + '\0');
    store("TooLong", 1, QByteArray(255, 'x') + '\0');
    store("Chinese", 1, platform::text::encode(u("考生文件夹")) + '\0');
    store("Expand", 2, QByteArray(300, 'y') + QByteArray("%HOME%\0", 7));
    store("Dword", 4, QByteArray("\x0c\0\0\0", 4));
    store("ShortBinary", 3, QByteArray("\x01\x02", 2));
    store("LongBinary", 3, QByteArray(8, '\x01'));
    store("Multi", 7, QByteArray("a\0b\0\0", 5));

    const ReadCase &c = GetParam();
    QVariant value = Untouched;
    EXPECT_EQ(RegReadValue(HKEY_CURRENT_USER, u(c.key), u(c.value), value), c.result);
    EXPECT_EQ(value, c.expected);
}

// The cases expect type 1 strings to stop at the first NUL, 255 stored bytes to read but 256 to
// answer 234 with the value untouched, and a 300-character type 2 value to read whole with %HOME%
// left as is. Dword bytes 0c 00 00 00 read as 12; the two binary bytes 01 02 fill the low end as
// 0x0201; eight bytes answer 234; type 7 answers 0 and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegRead,
    ::testing::Values(ReadCase{"missingValue", "Software\\Exam", "Nothing", 2, Untouched},
                      ReadCase{"missingKey", "Software\\Gone", "Answer", 2, Untouched},
                      ReadCase{"stringWithoutItsNul", "Software\\Exam", "Answer", 0, QStringLiteral("C:\\Answer")},
                      ReadCase{"keyAndNameIgnoreCase", "SOFTWARE\\exam", "answer", 0, QStringLiteral("C:\\Answer")},
                      ReadCase{"stringCutAtFirstNul", "Software\\Exam", "Cut", 0, QStringLiteral("ab")},
                      ReadCase{"string254Bytes", "Software\\Exam", "Longest", 0, QString(254, QLatin1Char('x'))},
                      ReadCase{"string255BytesIsMoreData", "Software\\Exam", "TooLong", 234, Untouched},
                      ReadCase{"chineseString", "Software\\Exam", "Chinese", 0, QString::fromUtf8("考生文件夹")},
                      ReadCase{"expandStringWholeAndUnexpanded", "Software\\Exam", "Expand", 0,
                               QString(300, QLatin1Char('y')) + QStringLiteral("%HOME%")},
                      ReadCase{"dword", "Software\\Exam", "Dword", 0, QVariant(qint32(12))},
                      ReadCase{"shortBinaryFillsLowBytes", "Software\\Exam", "ShortBinary", 0,
                               QVariant(qint32(0x0201))},
                      ReadCase{"binaryOver4BytesIsMoreData", "Software\\Exam", "LongBinary", 234, Untouched},
                      ReadCase{"otherTypeAnswers0Untouched", "Software\\Exam", "Multi", 0, Untouched}),
    CaseName());

struct WriteCase
{
    const char *name;
    QVariant type;
    QVariant value;
    qint32 cbIn;
    qint32 result;
    qint32 cbOut;
    QVariant valueOut;
    bool written;
    quint32 storedType;
    QByteArray storedData;
};

class RegWrite : public RegistryTest, public ::testing::WithParamInterface<WriteCase>
{};

TEST_P(RegWrite, Writes)
{
    const WriteCase &c = GetParam();
    QVariant value = c.value;
    // cb goes in and comes back changed, so both the count passed in and the count returned are
    // checked.
    qint32 cb = c.cbIn;
    EXPECT_EQ(
        RegWriteValue(HKEY_CURRENT_USER, QStringLiteral("Software\\New\\Deep"), QStringLiteral("V"), c.type, value, cb),
        c.result);
    EXPECT_EQ(cb, c.cbOut);
    EXPECT_EQ(value, c.valueOut);
    // Even refused writes must leave Software\New\Deep behind, created through its missing parent.
    EXPECT_EQ(reg::defaultStore().openKey(reg::Root::CurrentUser, QStringLiteral("Software\\New\\Deep")), 0)
        << "the key is created in every case";
    const reg::ReadResult r = reg::defaultStore().queryValue(
        reg::Root::CurrentUser, QStringLiteral("Software\\New\\Deep"), QStringLiteral("V"));
    ASSERT_EQ(r.error == 0, c.written);
    if (c.written) {
        EXPECT_EQ(r.value.type, c.storedType);
        EXPECT_EQ(r.value.data, c.storedData);
    }
}

// Half-even rounding turns 2.5 into 2 and cb 7 comes back as 4. With cb 2, the number 0x01020304
// stores only its low bytes, 04 03. cb 8 gives 87, writes nothing and leaves cb at 8. Type 7
// answers 0, writes nothing and leaves cb at 3. A type given as the text "1" acts like the number
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegWrite,
    ::testing::Values(
        WriteCase{"fourChineseCharactersAre9Bytes", 1, QString::fromUtf8("四个汉字"), 0, 0, 9,
                  QString::fromUtf8("四个汉字"), true, 1, QByteArray::fromHex("CBC4B8F6BABAD7D600")},
        WriteCase{"expandString", 2, QStringLiteral("%HOME%/x"), 0, 0, 9, QStringLiteral("%HOME%/x"), true, 2,
                  QByteArray("%HOME%/x\0", 9)},
        WriteCase{"typeGivenAsText", QStringLiteral("1"), QStringLiteral("a"), 0, 0, 2, QStringLiteral("a"), true, 1,
                  QByteArray("a\0", 2)},
        WriteCase{"dwordFromText", 4, QStringLiteral("12"), 0, 0, 4, QVariant(qint32(12)), true, 4,
                  QByteArray("\x0c\0\0\0", 4)},
        WriteCase{"dwordRoundsHalfToEven", 4, 2.5, 7, 0, 4, QVariant(qint32(2)), true, 4, QByteArray("\x02\0\0\0", 4)},
        WriteCase{"dwordFromNonNumberRefused", 4, QStringLiteral("abc"), 0, 87, 4, QStringLiteral("abc"), false, 0, {}},
        WriteCase{"binaryWritesCbDataBytes", 3, 0x01020304, 2, 0, 2, QVariant(qint32(0x01020304)), true, 3,
                  QByteArray("\x04\x03", 2)},
        WriteCase{"binaryOfFourBytes", 3, -1, 4, 0, 4, QVariant(qint32(-1)), true, 3, QByteArray(4, '\xff')},
        WriteCase{"binaryOver4BytesRefused", 3, 5, 8, 87, 8, QVariant(5), false, 0, {}},
        WriteCase{"otherTypeWritesNothing", 7, QStringLiteral("x"), 3, 0, 3, QStringLiteral("x"), false, 0, {}}),
    CaseName());

TEST_F(RegistryTest, WrittenValuesReadBack)
{
    QVariant v = QString::fromUtf8("/home/学生/Answer");
    qint32 cb = 0;
    ASSERT_EQ(RegWriteValue(HKEY_CURRENT_USER, Key, QStringLiteral("ProPath01"), 1, v, cb), 0);
    QVariant back;
    // The name is read back in lower case, so lookups ignore case; the non-Latin path must survive
    // the round trip unchanged.
    ASSERT_EQ(RegReadValue(HKEY_CURRENT_USER, Key, QStringLiteral("propath01"), back), 0);
    EXPECT_EQ(back.toString(), v.toString());
}

TEST_F(RegistryTest, UnwritableStoreReportsAnError)
{
    // A plain file where the store's folder should be leaves the store file impossible to create.
    m_dir.write(QStringLiteral("blocked"), "file, not a folder");
    reg::setDefaultStoreFile(m_dir.file(QStringLiteral("blocked/registry.json")));
    QVariant v = QStringLiteral("x");
    qint32 cb = 0;
    EXPECT_NE(RegWriteValue(HKEY_CURRENT_USER, Key, QStringLiteral("V"), 1, v, cb), 0);
}

TEST(IsNetOnline, ReportsTheQuery)
{
    namespace net = platform::net;
    qint32 flags = -1;
    QString name = QStringLiteral("old");
    // The empty state gives false, flags 0x20 and a cleared name; the LAN state below gives true,
    // flags 0x02 and its adapter name.
    net::installQuery([] { return net::ConnectedState{}; });
    EXPECT_FALSE(IsNetOnline(flags, name));
    EXPECT_EQ(flags, 0x20);
    EXPECT_EQ(name, QString());

    net::installQuery([] { return net::ConnectedState{true, net::Flags::Lan, QStringLiteral("eth0")}; });
    EXPECT_TRUE(IsNetOnline(flags, name));
    EXPECT_EQ(flags, 0x02);
    EXPECT_EQ(name, QStringLiteral("eth0"));
    // Clearing the query keeps the fake from reaching any later test.
    net::installQuery({});
}
} // namespace
