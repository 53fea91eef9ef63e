/*
 * Tests the data side of the client without windows. It covers how loadSampleMails fills the store
 * from one of ten orders, and the attachment files it writes and measures. It also covers the
 * received-time and weekday formats, settings read from an ini file, the Moddata slot helpers,
 * attachment paths and opening through a recording launcher, and the menu-code tables. Each test
 * builds its own Moddata and TempFolder, so nothing carries between them; only the time-zone test
 * touches process state, and it restores TZ itself.
 */
#include "mailsim/Attachments.h"
#include "mailsim/MailSettings.h"
#include "mailsim/MailTime.h"
#include "mailsim/MenuActions.h"
#include "mailsim/Moddata.h"
#include "mailsim/SampleMails.h"
#include "testing/RecordingLauncher.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

using namespace mailsim;

namespace {

// A local wall-clock time, as sampleTimes counts on the wall clock.
QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// ---- the ten orders ----

struct OrderCase
{
    std::string name;
    int index;
    const char *digits;
    int leftOut;
};

class Orders : public ::testing::TestWithParam<OrderCase>
{};

TEST_P(Orders, PutFiveDistinctSamplesIntoSlotsOneToFive)
{
    const OrderCase &c = GetParam();
    TempFolder folder;
    Moddata store;
    const MailSettings settings;
    loadSampleMails(store, settings, c.index, at(2026, 3, 11, 15, 0, 0), folder.path());

    std::set<int> used;
    for (int k = 1; k <= 5; ++k) {
        // Digit k-1 of the order names the sample in slot k; for "03421" slot 2 gets sample 3.
        const int s = QChar::fromLatin1(c.digits[k - 1]).digitValue();
        used.insert(s);
        const SampleMail &sample = sampleMails()[std::size_t(s)];
        const MailSlot &mail = *store.slot(k);
        EXPECT_EQ(mail.MailSubject, u(sample.subject)) << "slot " << k;
        EXPECT_EQ(mail.MailBody, u(sample.body)) << "slot " << k;
        EXPECT_EQ(mail.AttachName, u(sample.attachName)) << "slot " << k;
        EXPECT_EQ(mail.MailFrom, settings.SampleSenders[std::size_t(s)]) << "slot " << k;
        EXPECT_EQ(mail.AttachKind, u("1"));
        EXPECT_TRUE(QFileInfo::exists(folder.file(mail.AttachName))) << "slot " << k;
    }
    // Five distinct samples are used out of six, and the one left out appears in no slot.
    EXPECT_EQ(used.size(), 5u);
    EXPECT_EQ(used.count(c.leftOut), 0u);
    // The sample left out writes no file.
    EXPECT_FALSE(QFileInfo::exists(folder.file(u(sampleMails()[std::size_t(c.leftOut)].attachName))));
}

INSTANTIATE_TEST_SUITE_P(Ten, Orders,
                         ::testing::Values(OrderCase{"o01234", 0, "01234", 5}, OrderCase{"o03421", 1, "03421", 5},
                                           OrderCase{"o23501", 2, "23501", 4}, OrderCase{"o24013", 3, "24013", 5},
                                           OrderCase{"o34521", 4, "34521", 0}, OrderCase{"o35012", 5, "35012", 4},
                                           OrderCase{"o13420", 6, "13420", 5}, OrderCase{"o14502", 7, "14502", 3},
                                           OrderCase{"o43205", 8, "43205", 1}, OrderCase{"o54213", 9, "54213", 0}),
                         CaseName());

struct DrawCase
{
    std::string name;
    double r;
    int index;
};

class Draws : public ::testing::TestWithParam<DrawCase>
{};

TEST_P(Draws, TakeTheWholeThousandthsModuloTen)
{
    // The draw takes whole thousandths modulo ten: 0.1237 gives 123, hence 3; 0.5 gives 500, hence
    // 0; 0.9999 gives 999, hence 9.
    EXPECT_EQ(orderIndex(GetParam().r), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, Draws,
                         ::testing::Values(DrawCase{"zero", 0.0, 0}, DrawCase{"belowOneThousandth", 0.00099, 0},
                                           DrawCase{"oneThousandth", 0.0019, 1}, DrawCase{"half", 0.5, 0},
                                           DrawCase{"digitsBeyondAreCut", 0.1237, 3},
                                           DrawCase{"justBelowOne", 0.9999, 9}),
                         CaseName());

TEST(SampleMails, StartUpLeavesTheOtherSlotsEmptyButForTheirKind)
{
    TempFolder folder;
    Moddata store;
    // Preset to values other than the defaults, to show that loading resets them.
    store.CurMail = 5;
    store.NewMailState = ReceivedRead;
    loadSampleMails(store, {}, 0, at(2026, 3, 11, 15, 0, 0), folder.path());
    for (int k : {0, 6, 7}) {
        const MailSlot &mail = *store.slot(k);
        EXPECT_EQ(mail.AttachKind, u("0")) << k;
        EXPECT_TRUE(mail.MailSubject.isEmpty() && mail.MailFrom.isEmpty() && mail.MailTime.isEmpty() &&
                    mail.AttachName.isEmpty())
            << k;
    }
    EXPECT_EQ(store.CurMail, 1);
    EXPECT_EQ(store.NewMailState, NothingReceived);
}

TEST(SampleMails, TextsKeepTheLengthsTheInboxWasDrawnFor)
{
    // One entry per sample, indexed like sampleMails().
    const int bodies[] = {4, 19, 9, 10, 4, 78};
    const int attachments[] = {4, 141, 18, 10, 8, 3};
    for (std::size_t s = 0; s < sampleMails().size(); ++s) {
        EXPECT_EQ(u(sampleMails()[s].body).size(), bodies[s]) << s;
        EXPECT_EQ(u(sampleMails()[s].attachText).size(), attachments[s]) << s;
        // A single-line text keeps each attachment file to one line.
        EXPECT_FALSE(u(sampleMails()[s].attachText).contains(QLatin1Char('\n')));
    }
    EXPECT_TRUE(u(sampleMails()[1].attachText).startsWith(u("邮件主题：")));
    EXPECT_TRUE(u(sampleMails()[1].attachText).contains(u("|邮件内容：")));
}

// ---- the attachment files ----

TEST(SampleMails, AttachmentFilesAreOneCodePageLineEachAndGiveTheirSize)
{
    TempFolder folder;
    Moddata store;
    // Order 6 places samples 1, 3, 4, 2 and 0.
    loadSampleMails(store, {}, 6, at(2026, 3, 11, 15, 0, 0), folder.path()); // "13420"
    struct Expected
    {
        const char *name;
        QByteArray bytes;
    };
    // The expected bytes are given raw, so the check covers the encoding as well as the text.
    const Expected files[] = {
        {"biji.txt", QByteArray::fromHex("d1a7cfb0b1cabcc7") + "\r\n"},
        {"book.txt", QByteArray::fromHex("c8fdb9fad1ddd2e520cbaee4b0b4ab") + "\r\n"},
    };
    for (const Expected &file : files)
        EXPECT_EQ(folder.read(u(file.name)), file.bytes) << file.name;
    // Slot k's size is its own file's length.
    const std::map<QString, QString> sizes{{u("信号简介.txt"), u("283")},
                                           {u("book.txt"), u("17")},
                                           {u("cys.txt"), u("22")},
                                           {u("好消息.txt"), u("38")},
                                           {u("biji.txt"), u("10")}};
    for (int k = 1; k <= 5; ++k) {
        const MailSlot &mail = *store.slot(k);
        EXPECT_EQ(mail.AttachSize, sizes.at(mail.AttachName)) << mail.AttachName.toStdString();
        // AttachDir is the folder with one trailing slash.
        EXPECT_EQ(mail.AttachDir, folder.path() + u("/"));
    }
}

TEST(SampleMails, AStartReplacesTheFilesAndLeavesTheLeftOutSamplesFile)
{
    TempFolder folder;
    folder.write(u("biji.txt"), "an older, longer file of the same name\r\n");
    folder.write(u("congratulate.txt"), "kept");
    Moddata store;
    loadSampleMails(store, {}, 0, at(2026, 3, 11, 15, 0, 0), folder.path()); // "01234"
    // The older, longer file is replaced entirely, and the size is measured from the new one.
    EXPECT_EQ(folder.read(u("biji.txt")).size(), 10);
    EXPECT_EQ(store.slot(1)->AttachSize, u("10"));
    EXPECT_EQ(folder.read(u("congratulate.txt")), QByteArray("kept"));
}

TEST(SampleMails, ALinkOfASamplesNameIsNeitherWrittenThroughNorMeasured)
{
    TempFolder folder;
    TempFolder outside;
    const QString target = outside.write(u("notes.txt"), "not the program's own file\r\n");
    // A symbolic link under a sample's name pointing outside the folder.
    ASSERT_TRUE(QFile::link(target, folder.file(u("biji.txt"))));
    Moddata store;
    loadSampleMails(store, {}, 0, at(2026, 3, 11, 15, 0, 0), folder.path()); // "01234": biji.txt in slot 1
    EXPECT_EQ(outside.read(u("notes.txt")), QByteArray("not the program's own file\r\n"));
    // Only the linked slot loses its size; the other files are still written and measured.
    EXPECT_EQ(store.slot(1)->AttachSize, u(""));
    EXPECT_EQ(store.slot(2)->AttachSize, u("283"));
}

TEST(SampleMails, AFolderThatCannotBeWrittenLeavesTheSizesEmpty)
{
    TempFolder folder;
    Moddata store;
    // A folder that does not exist cannot be written, yet each slot still reports kind "1".
    loadSampleMails(store, {}, 0, at(2026, 3, 11, 15, 0, 0), folder.file(u("missing")));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(store.slot(k)->AttachSize.isEmpty()) << k;
        EXPECT_EQ(store.slot(k)->AttachKind, u("1"));
    }
}

TEST(SampleMails, AttachmentFolderEndsInOneSlash)
{
    // Double slashes collapse, and exactly one slash ends the result; the root stays "/".
    EXPECT_EQ(attachmentFolder(u("/")), u("/"));
    EXPECT_EQ(attachmentFolder(u("/opt/kaoshi")), u("/opt/kaoshi/"));
    EXPECT_EQ(attachmentFolder(u("/opt//kaoshi/")), u("/opt/kaoshi/"));
}

// ---- received times ----

struct TimeCase
{
    std::string name;
    QDateTime now;
    std::array<const char *, 5> times;
};

class SampleTimes : public ::testing::TestWithParam<TimeCase>
{};

TEST_P(SampleTimes, CountBackFromTheClock)
{
    // Each slot sits a fixed span before the clock. Slot 1 is 1 h 40 min 13 s earlier, so 02:50:13
    // gives 01:10:00, and slot 2 is 26 h 47 min 45 s earlier.
    const std::array<QString, 5> times = sampleTimes(GetParam().now);
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_EQ(times[k], u(GetParam().times[k])) << "slot " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTimes,
    ::testing::Values(TimeCase{"wednesdayAfternoon",
                               at(2026, 3, 11, 15, 0, 0),
                               {"2026-03-11 13:19:474", "2026-03-10 12:12:153", "2026-03-10 12:07:003",
                                "2026-03-10 11:33:243", "2026-03-10 09:44:533"}},
                      // Shortly after midnight slot 1 is yesterday's, a Saturday.
                      TimeCase{"sundayAfterMidnight",
                               at(2026, 3, 15, 1, 0, 0),
                               {"2026-03-14 23:19:477", "2026-03-13 22:12:156", "2026-03-13 22:07:006",
                                "2026-03-13 21:33:246", "2026-03-13 19:44:536"}},
                      TimeCase{"rowsSpanTwoDays",
                               at(2026, 3, 15, 2, 50, 13),
                               {"2026-03-15 01:10:001", "2026-03-14 00:02:287", "2026-03-13 23:57:136",
                                "2026-03-13 23:23:376", "2026-03-13 21:35:066"}}),
    CaseName());

// Summer time begins at 02:00 on this day in Berlin; the times are counted
// on the wall clock as shown, not in elapsed seconds.
TEST(SampleTimesAcrossSummerTime, CountOnTheWallClock)
{
    // The previous TZ is saved, null when unset, so that it can be put back exactly.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library reread TZ; without it the new zone would not take effect.
    tzset();
    const std::array<QString, 5> times = sampleTimes(at(2026, 3, 29, 3, 30, 0));
    // TZ is restored before any expectation, so later tests run in the original zone.
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
    // 03:30 minus 1 h 40 min 13 s is 01:49:47 on the wall clock; counting elapsed seconds would
    // land an hour off across the skipped hour.
    EXPECT_EQ(times[0], u("2026-03-29 01:49:471"));
    EXPECT_EQ(times[1], u("2026-03-28 00:42:157"));
}

struct WeekdayCase
{
    std::string name;
    const char *time;
    const char *label;
};

class Weekdays : public ::testing::TestWithParam<WeekdayCase>
{};

TEST_P(Weekdays, ComeFromTheLastDigit)
{
    // The last digit names the weekday, 1 for Sunday, 4 for Wednesday and 7 for Saturday; a time
    // without that digit, or an empty one, gives an empty label.
    EXPECT_EQ(weekdayLabel(u(GetParam().time)), u(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Cases, Weekdays,
                         ::testing::Values(WeekdayCase{"sunday", "2026-03-15 01:10:001", "(星期日)"},
                                           WeekdayCase{"wednesday", "2026-03-11 13:19:474", "(星期三)"},
                                           WeekdayCase{"saturday", "2026-03-14 00:02:287", "(星期六)"},
                                           WeekdayCase{"noDigit", "2026-03-14 00:02:28", ""},
                                           WeekdayCase{"empty", "", ""}),
                         CaseName());

TEST(MailTime, TimeOfDayIsCharactersTwelveToSixteen)
{
    // Counting from 1, characters 12 to 16 of the stored form are hour and minute.
    EXPECT_EQ(timeOfDay(u("2026-03-11 13:19:474")), u("13:19"));
    EXPECT_EQ(timeOfDay(u("")), u(""));
    // formatMailTime appends the weekday digit, 7 for a Saturday, and formatPlainTime does not.
    EXPECT_EQ(formatMailTime(at(2026, 3, 14, 9, 5, 7)), u("2026-03-14 09:05:077"));
    EXPECT_EQ(formatPlainTime(at(2026, 3, 14, 21, 5, 7)), u("2026-03-14 21:05:07"));
}

// ---- settings ----

TEST(MailSettings, DefaultsWithoutAFile)
{
    TempFolder folder;
    // A missing file yields the built-in defaults.
    const MailSettings settings = readMailSettings(folder.file(u("mailsim.ini")));
    EXPECT_EQ(settings.NetworkPassword, u("846"));
    EXPECT_FALSE(settings.StudentAddress.isEmpty());
    EXPECT_FALSE(settings.AccountName.isEmpty());
    EXPECT_FALSE(settings.AccountAddress.isEmpty());
    for (const QString &sender : settings.SampleSenders)
        EXPECT_TRUE(sender.contains(QLatin1Char('@'))) << sender.toStdString();
}

TEST(MailSettings, FileOverridesWhatItNames)
{
    TempFolder folder;
    // Values are trimmed and a later key wins. An empty value keeps the default. Lines starting
    // with # or ; are ignored, as are unknown keys and lines without an equals sign.
    folder.write(u("mailsim.ini"), "# the school's own\r\n"
                                   "[mail]\r\n"
                                   "NetworkPassword = 1234 \r\n"
                                   "AccountName=王小明\r\n"
                                   "StudentAddress=\r\n"
                                   "SampleSender3=lvse@huanbao.example\r\n"
                                   "; SampleSender4=commented@out.example\r\n"
                                   "Unknown=1\r\n"
                                   "no equals sign\r\n"
                                   "AccountName=李华\r\n");
    const MailSettings defaults;
    const MailSettings settings = readMailSettings(folder.file(u("mailsim.ini")));
    EXPECT_EQ(settings.NetworkPassword, u("1234"));
    EXPECT_EQ(settings.AccountName, u("李华"));
    EXPECT_EQ(settings.StudentAddress, defaults.StudentAddress) << "an empty value keeps the default";
    // SampleSenderN sets index N of SampleSenders.
    EXPECT_EQ(settings.SampleSenders[3], u("lvse@huanbao.example"));
    EXPECT_EQ(settings.SampleSenders[4], defaults.SampleSenders[4]);
    EXPECT_EQ(settings.AccountAddress, defaults.AccountAddress);
}

TEST(MailSettings, SendersGoIntoTheSampleMails)
{
    TempFolder folder;
    MailSettings settings;
    settings.SampleSenders[0] = u("first@one.example");
    Moddata store;
    loadSampleMails(store, settings, 0, at(2026, 3, 11, 15, 0, 0), folder.path()); // sample 0 in slot 1
    EXPECT_EQ(store.slot(1)->MailFrom, u("first@one.example"));
}

// ---- the store ----

TEST(Moddata, SlotsOutsideZeroToSevenAreNone)
{
    Moddata store;
    EXPECT_EQ(store.slot(-1), nullptr);
    EXPECT_EQ(store.slot(8), nullptr);
    EXPECT_NE(store.slot(0), nullptr);
    EXPECT_NE(store.slot(7), nullptr);
    store.CurMail = NoMail;
    // current() returns null when CurMail is NoMail.
    EXPECT_EQ(store.current(), nullptr);
}

TEST(Moddata, AttachmentLineAndNone)
{
    MailSlot mail;
    mail.AttachName = u("通知.txt");
    mail.AttachSize = u("120");
    EXPECT_EQ(attachmentLine(mail), u("通知.txt (120 B)"));
    // isNone trims blanks; the empty string is not a none marker, and neither is a name starting
    // with 0.
    EXPECT_TRUE(isNone(u(" 0 ")));
    EXPECT_FALSE(isNone(u("")));
    EXPECT_FALSE(isNone(u("0.txt")));
}

TEST(Moddata, BodiesShowTheirLineEndsAsBreaks)
{
    // CRLF, lone CR and lone LF all become a newline.
    EXPECT_EQ(bodyText(u("一\r\n二\r三\n四")), u("一\n二\n三\n四"));
}

struct FileCase
{
    std::string name;
    const char *dir;
    const char *attachName;
    const char *file; // empty: none
};

class AttachmentFiles : public ::testing::TestWithParam<FileCase>
{};

TEST_P(AttachmentFiles, ArePlainNamesInAnAbsoluteFolder)
{
    MailSlot mail;
    mail.AttachDir = u(GetParam().dir);
    mail.AttachName = u(GetParam().attachName);
    const std::optional<QString> file = attachmentFile(mail);
    if (*GetParam().file) {
        EXPECT_EQ(file.value_or(u("none")), u(GetParam().file));
    } else {
        EXPECT_FALSE(file) << file->toStdString();
    }
}

// Only a plain, non-empty name other than "0" and "..", inside an absolute folder, gives a file;
// any separator or relative folder gives none.
INSTANTIATE_TEST_SUITE_P(Cases, AttachmentFiles,
                         ::testing::Values(FileCase{"plain", "/opt/ks/", "通知.txt", "/opt/ks/通知.txt"},
                                           FileCase{"rootFolder", "/", "a.txt", "/a.txt"},
                                           FileCase{"none", "/opt/ks/", "0", ""}, FileCase{"empty", "/opt/ks/", "", ""},
                                           FileCase{"parent", "/opt/ks/", "..", ""},
                                           FileCase{"path", "/opt/ks/", "../etc/passwd", ""},
                                           FileCase{"backslashPath", "/opt/ks/", "..\\x.txt", ""},
                                           FileCase{"relativeFolder", "ks/", "a.txt", ""},
                                           FileCase{"clearedLine", "0", "0", ""}),
                         CaseName());

class OpeningAttachments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MailSlot &mail = *store.slot(2);
        mail.AttachDir = folder.path() + u("/");
        mail.AttachName = u("好消息.txt");
        // openAttachment acts on CurMail, so slot 2 is selected.
        store.CurMail = 2;
    }

    TempFolder folder;
    Moddata store;
    RecordingLauncher launcher;
    // Declared after the launcher, so it is built after it and torn down first, while the launcher
    // still exists.
    ScopedLauncher scoped{launcher};
};

TEST_F(OpeningAttachments, AnExistingFileGoesToTheDesktop)
{
    folder.write(u("好消息.txt"), "x\r\n");
    EXPECT_TRUE(openAttachment(store));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first().toLocalFile(), folder.file(u("好消息.txt")));
}

TEST_F(OpeningAttachments, NothingElseDoes)
{
    // Missing.
    EXPECT_FALSE(openAttachment(store));
    // A folder of that name.
    folder.makeDir(u("好消息.txt"));
    EXPECT_FALSE(openAttachment(store));
    // A runnable file.
    store.slot(2)->AttachName = u("run.txt");
    folder.write(u("run.txt"), "#!/bin/sh\n");
    // An owner-executable file is refused even with a text extension.
    QFile::setPermissions(folder.file(u("run.txt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(openAttachment(store));
    // No mail selected.
    store.CurMail = NoMail;
    EXPECT_FALSE(openAttachment(store));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(OpeningAttachments, ANameInAnotherLetterCaseOpensTheFile)
{
    store.slot(2)->AttachName = u("Paper.RAR");
    folder.write(u("paper.rar"), "x");
    // When the exact name is missing, a file differing only in letter case is found and opened
    // under its own spelling.
    EXPECT_TRUE(openAttachment(store));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first().toLocalFile(), folder.file(u("paper.rar")));
}

TEST_F(OpeningAttachments, ALinkIsNotOpenedThroughInAnySpelling)
{
    TempFolder outside;
    const QString target = outside.write(u("notes.txt"), "x");
    ASSERT_TRUE(QFile::link(target, folder.file(u("好消息.txt"))));
    EXPECT_FALSE(openAttachment(store));
    ASSERT_TRUE(QFile::link(target, folder.file(u("paper.rar"))));
    store.slot(2)->AttachName = u("PAPER.rar");
    // The case-insensitive lookup refuses links just as the exact lookup does.
    EXPECT_FALSE(openAttachment(store));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// ---- menu actions ----

TEST(MenuActions, AnswersNeedAMailOfSlotsZeroToSix)
{
    // Slots 0 to 6 can be answered; slot 7 and no mail cannot.
    EXPECT_FALSE(canAnswer(-1));
    EXPECT_TRUE(canAnswer(0));
    EXPECT_TRUE(canAnswer(6));
    EXPECT_FALSE(canAnswer(7));
    for (const char *code : {"0605", "0606", "0607", "5003", "5004", "5005"})
        EXPECT_TRUE(mainItemAction(u(code))->needsMail) << code;
    for (const char *code : {"0901", "1701", "5001", "0401"})
        EXPECT_FALSE(mainItemAction(u(code))->needsMail) << code;
}

TEST(MenuActions, CodesSelectTheirCommand)
{
    EXPECT_EQ(mainItemAction(u("0607"))->argument, ForwardMessage);
    EXPECT_EQ(mainItemAction(u("5004"))->argument, ReplyMessage);
    EXPECT_EQ(mainItemAction(u("0407"))->argument, 31);
    EXPECT_EQ(mainItemAction(u("0408")), nullptr);
    EXPECT_EQ(mainItemAction(u("0101")), nullptr) << "it opens a submenu, nothing more";
    EXPECT_EQ(mainSubitemAction(u("0501"), 1)->command, MailCommand::SendReceive);
    // closeAfter asks for the menu to close once the command runs.
    EXPECT_TRUE(mainSubitemAction(u("0501"), 1)->closeAfter);
    EXPECT_EQ(mainSubitemAction(u("0102"), 1)->command, MailCommand::OpenMail);
    EXPECT_EQ(mainSubitemAction(u("0102"), 2), nullptr);
    EXPECT_EQ(readingItemAction(u("0001"))->argument, NewMessage);
    EXPECT_EQ(readingItemAction(u("0007"))->argument, ReplyMessage);
    EXPECT_EQ(readingItemAction(u("0607")), nullptr);
}

} // namespace
