// Completeness of the sample data: every file that the paper list, the unit
// list and the question scripts lead the program to exists in the staged data
// folder, decodes as code page 936, and holds what its reader expects.
#include "data/generator/PagePictures.h"
#include "data/generator/Staging.h"
#include "exampad/shared/DataFiles.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

using namespace datagen;

namespace {
// Each letter's 1-based place in this row is the second digit of an operation question's stem, so
// the order of the row must match the stems the staged data uses.
const QString KindLetters = u("XWEPFNHLO");
// A paper's point symbols: a symbol is worth its 1-based place here, so "1" is 1 point, "A" is 10
// and "Z" is 35.
const QString PointSymbols = u("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// A line that begins with these four stars separates the sections of a question file; any text
// after the stars on that line is ignored.
const QString SepLine = u("****");
// "¤M": the work-file line of a question text.
const QString WorkFileMark = u("\u00A4M");
// A browser question's first script line begins with this prefix; the rest of the line holds three
// fields split by '|': the pages folder, the start page and the site name.
const QString BrowserPrefix = u("MF@ietest.rar#");

// The root of the sample sources, taken from the DATA_SOURCE_DIR macro so that the tests read the
// same tree the staging reads.
QString sources()
{
    return u(DATA_SOURCE_DIR);
}

// Turns Qt text into std::string so that it can be streamed into gtest failure messages.
std::string s(const QString &text)
{
    return text.toStdString();
}

// Code page 936 as the old readers knew it: one byte below 0x80, otherwise a
// lead byte 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F. GB18030's
// four-byte forms are not part of it.
bool isCodePage936(const QByteArray &bytes, QString *why)
{
    // Walks the bytes one character at a time: a single byte below 0x80 is complete, and a valid
    // two-byte pair moves the index past its trail byte as well.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = quint8(bytes.at(i));
        if (lead < 0x80)
            continue;
        // A lead byte at the very end has no trail; the 0 used then is below 0x40, so the check
        // below rejects the truncated pair.
        const auto trail = i + 1 < bytes.size() ? quint8(bytes.at(i + 1)) : 0;
        if (lead == 0x80 || lead == 0xFF || trail < 0x40 || trail == 0x7F || trail == 0xFF) {
            *why = u("byte ") + QString::number(i) + u(" starts no code page 936 character");
            return false;
        }
        // Skips the trail byte so that it is never taken as the lead of the next character.
        ++i;
    }
    return true;
}

// Line ends are CR LF only, and the file ends with one.
bool hasCrLfLines(const QByteArray &bytes, QString *why)
{
    // Every CR must be followed by LF and every LF preceded by CR, so lone CRs and Unix LFs are
    // both caught at the first offending byte.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool cr = bytes.at(i) == '\r';
        const bool lf = bytes.at(i) == '\n';
        if (cr && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n')) {
            *why = u("a CR without LF at byte ") + QString::number(i);
            return false;
        }
        if (lf && (i == 0 || bytes.at(i - 1) != '\r')) {
            *why = u("an LF without CR at byte ") + QString::number(i);
            return false;
        }
    }
    // An empty file passes, but a non-empty one whose last line lacks CR LF fails even when every
    // earlier line end is correct.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) {
        *why = u("the last line has no CR LF");
        return false;
    }
    return true;
}

// The points a symbol is worth: its place in the symbol row, or 100.
int pointsOf(const QString &symbol)
{
    // "100" is the one symbol longer than a character; the paper list test only passes single
    // characters, so it never reaches this case there.
    if (symbol == u("100"))
        return 100;
    // A symbol missing from the row gives indexOf -1 and so 0 points, which the paper list test
    // reports as a failure.
    return int(PointSymbols.indexOf(symbol)) + 1;
}

// Builds the four-character stem of an operation question: "3", the kind's place in KindLetters,
// then the number's last two digits. Kind 'W' and number 5 give "3205"; number 105 would give the
// same stem, which is why missingQuestion rejects numbers above 99.
QString operationStem(QChar kind, int number)
{
    return u("3") + QString::number(KindLetters.indexOf(kind) + 1) +
           QString::number(number % 100).rightJustified(2, u'0');
}

// One script line split into its parts: a two-letter command, an optional folder, the target name
// and, after '#', the text (a copy source for CF lines).
struct ScriptLine
{
    QString command;
    QString folder;
    QString name;
    QString text;
};

// The script line's fields as the preparation reads them.
ScriptLine parseScriptLine(const QString &line)
{
    ScriptLine parsed;
    parsed.command = line.left(2);
    const qsizetype at = line.indexOf(u'@');
    // The folder is set only when something stands between the command and '@'; in "MD@name" '@'
    // sits at 2, so the folder stays empty and means the base folder.
    if (at > 2)
        parsed.folder = line.mid(2, at - 2);
    // The '#' is searched for only after the '@', so a '#' inside the folder cannot split the
    // name; without a '#' the whole rest of the line is the name and the text stays empty.
    const qsizetype hash = line.indexOf(u'#', at + 1);
    if (hash >= 0) {
        parsed.name = line.mid(at + 1, hash - at - 1);
        parsed.text = line.mid(hash + 1);
    } else {
        parsed.name = line.mid(at + 1);
    }
    return parsed;
}

// Script and reference paths may use backslashes; turning them into forward slashes lets the same
// path checks and QDir lookups work.
QString slashes(QString path)
{
    return path.replace(u'\\', u'/');
}

// A relative path that stays below its base.
bool staysInside(const QString &path)
{
    // Rejects empty paths, absolute paths and anything holding a colon, such as a drive letter,
    // before the per-segment checks.
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u':'))
        return false;
    // An empty segment (a doubled or trailing slash), "." or ".." each fail, so "a/../b" and
    // "a//b" are rejected even though "a/b" passes.
    for (const QString &part : path.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

// A single name with no folder part, such as a work document or a file a page links to beside
// itself.
bool isPlainName(const QString &name)
{
    return staysInside(name) && !name.contains(u'/');
}

// Names in the program folder that a script placing files in "$" must never take, so preparing a
// question cannot overwrite them.
const QSet<QString> &programOwnFiles()
{
    static const QSet<QString> names{u("exampad"), u("browsim"),    u("mailsim"),   u("ver.txt"), u("ksdata"),
                                     u("exdata"),  u("ietest.rar"), u("local.eml"), u("fjnr.rar")};
    return names;
}

// A question file cut at its separator lines into script, question text, points and hint, with the
// number of separators seen.
struct QuestionFile
{
    QStringList script;
    QStringList text;
    QStringList points;
    QStringList hint;
    int separators = 0;
};

QuestionFile splitQuestion(const QStringList &lines)
{
    QuestionFile question;
    // The running separator count picks the section, so the first section is the script and each
    // "****" line moves on to the next.
    QStringList *sections[] = {&question.script, &question.text, &question.points, &question.hint};
    for (const QString &line : lines) {
        if (line.startsWith(SepLine)) {
            ++question.separators;
            continue;
        }
        // Lines after the fourth separator belong to no section and are dropped; the separator
        // count still shows that they were there.
        if (question.separators < 4)
            sections[question.separators]->append(line);
    }
    return question;
}

// The mimetype text ODF requires for each work document suffix; any other suffix gets an empty
// string.
const char *odfMimetype(const QString &suffix)
{
    if (suffix == u"odt")
        return "application/vnd.oasis.opendocument.text";
    if (suffix == u"ods")
        return "application/vnd.oasis.opendocument.spreadsheet";
    if (suffix == u"odp")
        return "application/vnd.oasis.opendocument.presentation";
    return "";
}

// A ZIP archive as ODF requires it: the first entry is "mimetype", stored
// uncompressed, holding the type; the central directory names content.xml.
QString checkOdf(const QByteArray &bytes, const QString &suffix)
{
    // The 64-byte floor keeps the fixed local header reads below, which reach byte 30, inside the
    // buffer.
    if (bytes.size() < 64 || !bytes.startsWith("PK\x03\x04"))
        return u("no ZIP local header at the start");
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    // Local file header fields are little-endian: the compression method at offset 8, the
    // compressed size at 18, and the name and extra-field lengths at 26 and 28; the entry name
    // starts at 30.
    const quint16 method = qFromLittleEndian<quint16>(data + 8);
    const quint32 storedSize = qFromLittleEndian<quint32>(data + 18);
    const quint16 nameLength = qFromLittleEndian<quint16>(data + 26);
    const quint16 extraLength = qFromLittleEndian<quint16>(data + 28);
    if (bytes.mid(30, nameLength) != "mimetype")
        return u("the first entry is not mimetype");
    if (method != 0)
        return u("mimetype is compressed");
    // The stored data follows the name and the extra field; since the method is 0, the compressed
    // size is also the size of the plain mimetype text.
    const QByteArray mimetype = bytes.mid(30 + nameLength + extraLength, storedSize);
    if (mimetype != odfMimetype(suffix))
        return u("mimetype is ") + QString::fromLatin1(mimetype);
    // The last end-of-central-directory signature is taken, so a stray earlier copy of it inside
    // compressed data is passed over.
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    if (end < 0)
        return u("no end of central directory");
    // Offset 16 of the end record holds where the central directory starts; the directory is the
    // bytes from there up to the end record.
    const qsizetype central = qFromLittleEndian<quint32>(data + end + 16);
    // A start at or after the end record cannot be a directory; otherwise it is enough that the
    // name content.xml appears in the directory bytes.
    if (central >= end || !bytes.mid(central, end - central).contains("content.xml"))
        return u("the central directory lists no content.xml");
    return {};
}

// All tests share one staged installation: the suite stages the sample sources into a temporary
// folder once, and each test reads the files written there.
class SampleData : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The temporary folder must exist before staging, since program() builds the install path
        // inside it.
        s_root = std::make_unique<TempFolder>();
        // The result is kept so that StagesWithoutError can report the staging errors, while the
        // other tests check the files themselves.
        s_result = stageInstall(sources(), program(), u(OFFICE_DOCUMENTS_DIR));
    }
    // Dropping the folder object at the end of the suite removes the staged installation.
    static void TearDownTestSuite() { s_root.reset(); }

    static QString program() { return s_root->file(u("app")); }
    // The data folder's name is taken from the sources, so the tests follow whatever name the
    // staging gives it.
    static QString dataFolder() { return program() + u("/") + dataFolderName(sources()); }
    static QString data(const QString &relative) { return dataFolder() + u("/") + slashes(relative); }

    static QStringList lines(const QString &relative)
    {
        // A failed read is recorded as a test failure but still returns the lines it has, so the
        // caller goes on and reports what it finds.
        const platform::text::ReadResult read = platform::text::readLines(data(relative));
        EXPECT_TRUE(read.ok) << s(relative) << ": " << s(read.error);
        return read.lines;
    }

    // Gives an empty string when the file has no lines, so the checks that follow fail instead of
    // crashing.
    static QString firstLine(const QString &relative) { return lines(relative).value(0); }

    static QStringList sourceLines(const QString &relative)
    {
        // The sources are read as UTF-8, while the staged copy goes through the program's own
        // reader, so a match of lines shows that the staging kept the text.
        QFile file(sources() + u("/") + relative);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << s(relative);
        return platform::text::splitLines(QString::fromUtf8(file.readAll()));
    }

    // Whether question n of a kind's bank is there for the loader.
    static QString missingQuestion(QChar kind, int n)
    {
        // Question numbers start at 1; a 0, or a negative number parsed from a paper line, is
        // reported as it stands.
        if (n < 1)
            return u("question number ") + QString::number(n);
        // Each single choice question takes five bank lines, so question n needs at least 5n
        // lines; true/false and typing questions take one line each.
        if (kind == u'A')
            return lines(u("300100.rar")).size() >= 5 * n ? QString() : u("single choice ") + QString::number(n);
        if (kind == u'C')
            return lines(u("300103.rar")).size() >= n ? QString() : u("true/false ") + QString::number(n);
        if (kind == u'Z')
            return lines(u("300099.rar")).size() >= n ? QString() : u("typing text ") + QString::number(n);
        // An operation stem keeps only two digits of the number, so numbers above 99 could only
        // name the file of a lower number.
        if (n > 99)
            return u("operation question ") + QString::number(n) + u(" has no stem of its own");
        // The first file of an operation question is its stem plus "01.rar": kind 'W' and number 5
        // need "320501.rar".
        const QString file = operationStem(kind, n) + u("01.rar");
        return QFileInfo::exists(data(file)) ? QString() : file;
    }

    // Every question file the data folder ships, by stem.
    static QStringList operationStems()
    {
        QStringList stems;
        // The pattern takes the data folder's files starting with "3", two more characters of any
        // kind, then "01.rar"; the first four characters are the stem, listed in name order.
        for (const QString &name : QDir(dataFolder()).entryList({u("3??\?01.rar")}, QDir::Files, QDir::Name))
            stems.append(name.left(4));
        return stems;
    }

    // Static because the staged installation is shared by every test of the suite and only lives
    // between SetUpTestSuite and TearDownTestSuite.
    static std::unique_ptr<TempFolder> s_root;
    static StageResult s_result;
};

std::unique_ptr<TempFolder> SampleData::s_root;
StageResult SampleData::s_result;
} // namespace

TEST_F(SampleData, StagesWithoutError)
{
    EXPECT_TRUE(s_result.ok()) << s(s_result.errors.join(u("\n")));
    const QStringList written = s_result.written;
    // Copying the written paths into a set and comparing sizes finds any path the staging wrote
    // more than once.
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()).size(), written.size()) << "a file was staged twice";
}

TEST_F(SampleData, EveryTextFileIsCodePage936WithCrLfAndMatchesItsSource)
{
    const QString folder = sources() + u("/") + u(DataSources);
    int checked = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Paths are taken relative to the source folder so that stagedTextName can map each one to
        // its name in the data folder.
        const QString name = QDir(folder).relativeFilePath(it.next());
        const QString staged = stagedTextName(name);
        // Every source text file must map to a staged name; an empty name stops this test, since
        // there would be nothing to open.
        ASSERT_FALSE(staged.isEmpty()) << s(name);
        QFile file(data(staged));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << s(staged);
        const QByteArray bytes = file.readAll();
        QString why;
        EXPECT_TRUE(isCodePage936(bytes, &why)) << s(staged) << ": " << s(why);
        EXPECT_TRUE(hasCrLfLines(bytes, &why)) << s(staged) << ": " << s(why);
        // Comparing line lists leaves line ends aside, which hasCrLfLines checks separately on the
        // raw bytes.
        EXPECT_EQ(lines(staged), sourceLines(u(DataSources) + u("/") + name)) << s(staged);
        ++checked;
    }
    // A floor on the count keeps the test from passing when the source folder is empty or missing.
    EXPECT_GT(checked, 20);
}

// Every data-folder file the program opens by name.
TEST_F(SampleData, EveryFileTheProgramNamesIsStaged)
{
    namespace f = exampad::files;
    QList<const char *> named = {f::ProductInfo,       f::FirstRunMarker,  f::DetailMark,       f::News,
                                 f::BankVersion,       f::DataEdition,     f::Counts,           f::Intro,
                                 f::UnitList,          f::PaperList,       f::ChoiceBank,       f::TrueFalseBank,
                                 f::TypingBank,        f::HandCursor,      f::WindowIcon,       f::CloseButton,
                                 f::SplashPicture,     f::HomeBackground,  f::ExamBackground,   f::PageTabFace,
                                 f::UnitTabFace,       f::SmallButtonFace, f::ItemButtonFace,   f::EvenPaperFace,
                                 f::OddPaperFace,      f::BigButtonFace,   f::ChoiceButtonFace, f::LoginButtonFace,
                                 f::MessageBackground, f::MessageSymbol,   f::AnswerDemoMode};
    named += {f::AboutBackground, f::Logo, f::OkButtonFace, f::DownloadButtonFace, f::IgnoreButtonFace};
    named += QList<const char *>(std::begin(f::HomePagePictures), std::end(f::HomePagePictures));
    for (const char *name : f::ShortcutPictures) {
        // Shortcut entries with an empty name have no picture and are skipped.
        if (*name)
            named.append(name);
    }
    for (const char *name : std::as_const(named))
        EXPECT_TRUE(QFileInfo(data(u(name))).isFile()) << name;
    // The version file and the state folder sit in the program folder itself, not in the data
    // folder.
    EXPECT_TRUE(QFileInfo(program() + u("/") + u(f::VersionFile)).isFile());
    EXPECT_TRUE(QFileInfo(program() + u("/") + u(f::StateFolder)).isDir());
}

TEST_F(SampleData, HomeWindowFiles)
{
    // The counts line has four digits: the first two give the number of papers and the last two
    // the number of units, so "1006" means 10 papers and 6 units.
    const QString counts = firstLine(u("288891.rar")).trimmed();
    ASSERT_EQ(counts.size(), 4) << s(counts);
    EXPECT_GE(counts.left(2).toInt(), 8);
    EXPECT_GE(counts.mid(2, 2).toInt(), 1);
    EXPECT_LE(counts.mid(2, 2).toInt(), 8) << "the unit page has eight tabs";

    EXPECT_TRUE(
        QRegularExpression(u("^\\d{4}\\.\\d+\\.\\d+\\.\\d+$")).match(firstLine(u("288895.rar")).trimmed()).hasMatch());

    QFile ver(sources() + u("/install/ver.txt"));
    ASSERT_TRUE(ver.open(QIODevice::ReadOnly));
    // The edition is the fourth line of the source ver.txt, and the staged edition file must hold
    // the same number.
    const QString edition = platform::text::splitLines(QString::fromUtf8(ver.readAll())).value(3).trimmed();
    EXPECT_EQ(firstLine(u("288899.rar")).trimmed().toInt(), edition.toInt());
    EXPECT_FALSE(edition.isEmpty());

    const QString mark = firstLine(u("288886.rar")).trimmed();
    EXPECT_FALSE(mark.isEmpty());
    EXPECT_NE(mark, u(DETAIL_MARKER)) << "the sample must not switch the graders' detail on";

    EXPECT_EQ(lines(u("288896.rar")).size(), 1);
    EXPECT_FALSE(firstLine(u("288896.rar")).trimmed().isEmpty());

    // The intro must be a single line holding ◎, a Latin letter and a CJK ideograph.
    const QStringList intro = lines(u("288907.rar"));
    ASSERT_EQ(intro.size(), 1);
    EXPECT_TRUE(intro.first().contains(u("◎")));
    EXPECT_TRUE(intro.first().contains(QRegularExpression(u("[A-Za-z]"))));
    EXPECT_TRUE(intro.first().contains(QRegularExpression(u("[\\x{4E00}-\\x{9FFF}]"))));
}

TEST_F(SampleData, PaperListLayoutAndPoints)
{
    const QStringList list = lines(u("288870.rar"));
    ASSERT_GE(list.size(), 3);
    // The exam window's layout: 20 single choice, then Word, Excel,
    // PowerPoint, Windows, browser, e-mail and typing.
    EXPECT_EQ(list.at(0).trimmed(), u("AAAAAAAAAAAAAAAAAAAAWEPXNOZ"));
    // The second line gives one point symbol per exam position, so its first 27 symbols must each
    // be worth something and add up to 100.
    const QString symbols = list.at(1);
    ASSERT_GE(symbols.size(), 27);
    int total = 0;
    for (int i = 0; i < 27; ++i) {
        EXPECT_GT(pointsOf(symbols.mid(i, 1)), 0) << "position " << i + 1;
        total += pointsOf(symbols.mid(i, 1));
    }
    EXPECT_EQ(total, 100);

    // The lines after the kind and symbol lines are the papers, one per paper counted in the
    // counts file.
    const int papers = firstLine(u("288891.rar")).trimmed().left(2).toInt();
    EXPECT_EQ(list.size() - 2, papers) << "one paper line per counted paper";
}

TEST_F(SampleData, EveryPaperPositionsQuestionExists)
{
    const QStringList list = lines(u("288870.rar"));
    ASSERT_GE(list.size(), 3);
    const QString kinds = list.at(0).trimmed();
    // Paper lines start at index 2 after the kind and symbol lines; "paper - 1" therefore numbers
    // them from 1 in the messages.
    for (qsizetype paper = 2; paper < list.size(); ++paper) {
        const QString line = list.at(paper);
        // Each position takes three digits, so a layout of 27 kinds needs an 81-character paper
        // line.
        ASSERT_EQ(line.size(), 3 * kinds.size()) << "paper " << paper - 1;
        QSet<int> choices;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            bool number = false;
            // The three-digit field is the question number for the kind at that position; a field
            // that is not a number stops the paper's check.
            const int n = line.mid(3 * i, 3).toInt(&number);
            ASSERT_TRUE(number) << "paper " << paper - 1 << " position " << i + 1;
            const QString missing = missingQuestion(kinds.at(i), n);
            EXPECT_TRUE(missing.isEmpty()) << "paper " << paper - 1 << " position " << i + 1 << ": " << s(missing);
            // Only single choice numbers are tracked, as a paper may not ask the same single
            // choice question twice.
            if (kinds.at(i) == u'A') {
                EXPECT_FALSE(choices.contains(n)) << "paper " << paper - 1 << " asks single choice " << n << " twice";
                choices.insert(n);
            }
        }
    }
}

TEST_F(SampleData, EveryUnitItemsQuestionsExist)
{
    const QStringList units = lines(u("288880.rar"));
    const int counted = firstLine(u("288891.rar")).trimmed().mid(2, 2).toInt();
    // The unit file must have exactly as many lines as the last two digits of the counts line
    // give.
    ASSERT_EQ(units.size(), counted);
    QSet<QString> fileNumbers;
    for (const QString &raw : units) {
        const QString unit = raw.trimmed();
        // A unit line is the kind letter, a three-digit item count, a three-digit count of
        // questions per item, a two-digit result file number and, from column 9 on, the unit name.
        ASSERT_GE(unit.size(), 10) << s(unit);
        const QChar kind = unit.at(0);
        EXPECT_TRUE(u("ACZXWEPNO").contains(kind)) << s(unit);
        const int items = unit.mid(1, 3).toInt();
        const int perItem = unit.mid(4, 3).toInt();
        const QString fileNumber = unit.mid(7, 2);
        EXPECT_TRUE(items >= 1 && items <= 30) << s(unit);
        EXPECT_GE(perItem, 1) << s(unit);
        EXPECT_TRUE(QRegularExpression(u("^\\d\\d$")).match(fileNumber).hasMatch()) << s(unit);
        // Each unit needs its own result file number, so a number used twice is reported.
        EXPECT_FALSE(fileNumbers.contains(fileNumber)) << "result file shared: " << s(unit);
        fileNumbers.insert(fileNumber);
        EXPECT_FALSE(unit.mid(9).trimmed().isEmpty()) << s(unit);
        // Items take consecutive runs of question numbers: with 3 items of 2 questions, item 1
        // uses 1 and 2, item 2 uses 3 and 4, and item 3 uses 5 and 6.
        for (int item = 0; item < items; ++item) {
            for (int j = 1; j <= perItem; ++j) {
                const QString missing = missingQuestion(kind, item * perItem + j);
                EXPECT_TRUE(missing.isEmpty()) << s(unit) << " item " << item + 1 << ": " << s(missing);
            }
        }
    }
}

TEST_F(SampleData, SingleChoiceBank)
{
    const QStringList bank = lines(u("300100.rar"));
    // The bank must be whole five-line blocks, a stem line then four option lines, and hold at
    // least 60 questions.
    ASSERT_EQ(bank.size() % 5, 0);
    EXPECT_GE(bank.size() / 5, 60);
    for (qsizetype q = 0; q < bank.size(); q += 5) {
        const QString first = bank.at(q);
        // The stem line begins with the answer letter, and more than that letter must follow.
        EXPECT_TRUE(u("ABCD").contains(first.left(1))) << "question " << q / 5 + 1 << ": " << s(first);
        EXPECT_GT(first.trimmed().size(), 2) << "question " << q / 5 + 1;
        for (int option = 1; option <= 4; ++option) {
            const QString text = bank.at(q + option);
            // Options must be non-empty and have no spaces at either end.
            EXPECT_TRUE(!text.isEmpty() && text == text.trimmed()) << "question " << q / 5 + 1 << " option " << option;
        }
    }
}

// What a student reaches: the typing window from a typing unit, and in the
// choice questions of the units a picture on its own line, one in the line
// and a question too long for the question frame, so the scroll bar works.
TEST_F(SampleData, UnitsReachTypingPicturesAndTheScrollBar)
{
    int choiceQuestions = 0;
    bool typingUnit = false;
    for (const QString &raw : lines(u("288880.rar"))) {
        const QString unit = raw.trimmed();
        // Only the last single choice unit counts: its items times questions per item is how many
        // bank questions the units reach.
        if (unit.startsWith(u'A'))
            choiceQuestions = unit.mid(1, 3).toInt() * unit.mid(4, 3).toInt();
        typingUnit = typingUnit || unit.startsWith(u'Z');
    }
    EXPECT_TRUE(typingUnit) << "no typing unit";

    // The question frame is 6075 twips high; a line is 330 twips, the text
    // starts 210 twips down, a picture on its own line adds its height and
    // 210 twips. Counting lines only (no wrapping) gives the least height.
    constexpr double FrameHeight = 6075;
    const QStringList bank = lines(u("300100.rar"));
    QSet<QChar> placements;
    bool scrolls = false;
    const QRegularExpression marker(u("\\x{00A4}(.)([0-9A-Za-z]{6})"));
    for (int q = 0; q < choiceQuestions && 5 * q < bank.size(); ++q) {
        // Drops the answer letter at the start of the stem line.
        const QString stem = bank.at(5 * q).trimmed().mid(1);
        // For example, a stem with one ◎ and one 100-pixel picture on its own line gives 2190,
        // plus 330 for the ◎ and 330 + 1500 + 210 for the picture: 4560, which still fits the
        // 6075-twip frame.
        double height = 210 + 330 * (2 + 4); // the number line, the last line and four options
        // Each ◎ in the stem adds one line of height.
        height += 330 * stem.count(u'◎');
        // A picture marker is ¤, a placement letter, then six letters or digits naming the picture
        // file, which is opened as that name plus ".rar".
        for (auto it = marker.globalMatch(stem); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            const QImage picture(data(found.captured(2) + u(".rar")));
            ASSERT_FALSE(picture.isNull()) << "question " << q + 1 << ": " << s(found.captured(2));
            const QChar placement = found.captured(1).at(0);
            placements.insert(placement == u'N' ? u'N' : u'B');
            // Placement 'N' keeps the picture in the line and adds no height; any other letter
            // puts it on its own line, at 15 twips per pixel.
            if (placement != u'N')
                height += 330 + picture.height() * 15 + 210;
        }
        scrolls = scrolls || height > FrameHeight;
    }
    EXPECT_TRUE(placements.contains(u'N')) << "no picture in a line";
    EXPECT_TRUE(placements.contains(u'B')) << "no picture on a line of its own";
    EXPECT_TRUE(scrolls) << "no question needs the scroll bar";
}

TEST_F(SampleData, TrueFalseBank)
{
    const QStringList bank = lines(u("300103.rar"));
    EXPECT_GE(bank.size(), 30);
    for (const QString &line : bank) {
        // Each line starts with one of the letters A, T, B or F, and must hold more than that
        // letter.
        EXPECT_TRUE(u("ATBF").contains(line.left(1))) << s(line);
        // The loader adds the full stop after the statement.
        EXPECT_FALSE(line.endsWith(u("。"))) << s(line);
        EXPECT_GT(line.trimmed().size(), 2) << s(line);
    }
}

TEST_F(SampleData, TypingBank)
{
    const QStringList bank = lines(u("300099.rar"));
    EXPECT_GE(bank.size(), 12);
    for (const QString &text : bank) {
        // Typing texts must be 150 to 400 characters and have no spaces at either end.
        EXPECT_GE(text.size(), 150) << s(text);
        EXPECT_LE(text.size(), 400) << s(text);
        EXPECT_EQ(text, text.trimmed()) << "spaces at the ends cannot be seen, but must be typed";
    }
}

TEST_F(SampleData, EveryKindHasTwoOperationQuestions)
{
    const QStringList stems = operationStems();
    // Questions 1 and 2 must exist for each of these six kinds; kind 'X' needs stems "3101" and
    // "3102".
    for (const char *kind : {"X", "W", "E", "P", "N", "O"}) {
        for (int n = 1; n <= 2; ++n)
            EXPECT_TRUE(stems.contains(operationStem(u(kind).at(0), n))) << kind << " " << n;
    }
}

// Runs each script on paper: every line's target folder exists when the
// line runs, every copy source is in the data folder, nothing leaves its
// base, and the kind's own needs (work document, pages, mail) are met.
TEST_F(SampleData, EveryOperationQuestionPreparesWithoutASkippedLine)
{
    const QStringList stems = operationStems();
    ASSERT_FALSE(stems.isEmpty());
    for (const QString &stem : stems) {
        SCOPED_TRACE(s(stem));
        // The stem's second digit is a 1-based place in KindLetters, so "3205" is a 'W' question.
        const QChar kind = KindLetters.at(stem.at(1).digitValue() - 1);
        const QuestionFile question = splitQuestion(lines(stem + u("01.rar")));
        // Three separators make the four sections splitQuestion fills: script, text, points and
        // hint.
        EXPECT_EQ(question.separators, 3) << "four sections";
        EXPECT_FALSE(question.text.isEmpty());
        EXPECT_FALSE(question.hint.isEmpty());
        ASSERT_FALSE(question.script.isEmpty());

        // The set starts with the empty folder, the base, so lines without a folder may run from
        // the first line on.
        QSet<QString> folders{QString()};
        QSet<QString> programFiles;
        QMap<QString, QString> copied; // target -> data-folder source
        for (const QString &raw : question.script) {
            const QString line = raw.trimmed();
            // Blank lines are rejected because a blank line would end the script early.
            ASSERT_FALSE(line.isEmpty()) << "a blank line ends the script early";
            const ScriptLine parsed = parseScriptLine(line);
            EXPECT_TRUE(parsed.command == u"MD" || parsed.command == u"CF" || parsed.command == u"MF") << s(line);
            // Requires a '#' after the '@' in every line, even where the command uses no text.
            EXPECT_GT(line.indexOf(u'#', line.indexOf(u'@') + 1), line.indexOf(u'@')) << s(line);
            EXPECT_TRUE(isPlainName(parsed.name)) << s(line);
            const QString folder = slashes(parsed.folder);
            // A folder of "$" puts the file in the program folder: no folder may be made there,
            // and the name may not be one of the program's own files.
            if (folder == u"$") {
                EXPECT_NE(parsed.command, u"MD") << s(line);
                EXPECT_FALSE(programOwnFiles().contains(parsed.name)) << s(line);
                programFiles.insert(parsed.name);
            } else {
                // The folder must have been made by an earlier MD line, so the order of the lines
                // matters; moving an MD below its first use fails here.
                EXPECT_TRUE(folders.contains(folder)) << "the folder is not made before: " << s(line);
            }
            // For "$" lines the target becomes "$/name"; the mail check below looks up from.eml by
            // that key.
            const QString target = folder.isEmpty() ? parsed.name : folder + u("/") + parsed.name;
            if (parsed.command == u"MD")
                folders.insert(target);
            if (parsed.command == u"CF") {
                const QString source = slashes(parsed.text);
                EXPECT_TRUE(staysInside(source)) << s(line);
                EXPECT_TRUE(QFileInfo(data(source)).isFile()) << "no copy source: " << s(line);
                // Keeps which data-folder file each target was copied from, for the browser and
                // mail checks below.
                copied.insert(target, source);
            }
        }

        const ScriptLine first = parseScriptLine(question.script.first().trimmed());
        QStringList workFiles;
        for (const QString &line : question.text)
            if (line.trimmed().startsWith(WorkFileMark))
                workFiles.append(line.trimmed().mid(2));

        if (kind == u'W' || kind == u'E' || kind == u'P') {
            // The open button and the graders take the work document from
            // the first script line, the window shows the "¤M" one.
            const QString suffix = kind == u'W' ? u("odt") : kind == u'E' ? u("ods") : u("odp");
            ASSERT_EQ(workFiles.size(), 1);
            EXPECT_TRUE(isPlainName(workFiles.first()));
            // The work document must come from the first script line: a CF into the base folder,
            // with the same name and suffix as the "¤M" line, copied from a source of that suffix.
            EXPECT_EQ(first.command, u("CF"));
            EXPECT_TRUE(first.folder.isEmpty());
            EXPECT_EQ(first.name, workFiles.first());
            EXPECT_EQ(QFileInfo(first.name).suffix(), suffix);
            EXPECT_EQ(QFileInfo(first.text).suffix(), suffix);
            EXPECT_TRUE(question.text.join(u("\n")).contains(u("LibreOffice")));
        } else {
            EXPECT_TRUE(workFiles.isEmpty());
        }

        if (kind == u'N') {
            ASSERT_TRUE(question.script.first().trimmed().startsWith(BrowserPrefix));
            // After the prefix come three fields: the pages folder, the start page and the site
            // name the question text must show.
            const QStringList fields = question.script.first().trimmed().mid(BrowserPrefix.size()).split(u'|');
            ASSERT_EQ(fields.size(), 3);
            const QString pages = fields.at(0);
            EXPECT_TRUE(staysInside(pages));
            // The simulator puts "http://" and "/" round the site itself.
            EXPECT_FALSE(fields.at(2).contains(u'/')) << s(fields.at(2));
            EXPECT_TRUE(question.text.join(u("\n")).contains(fields.at(2)));
            // The pages folder must receive blank.htm, dnserror.htm, index.htm and the start page
            // by CF lines.
            for (const QString &page : {u("blank.htm"), u("dnserror.htm"), u("index.htm"), fields.at(1)})
                EXPECT_TRUE(copied.contains(pages + u("/") + page)) << s(page);
        }

        if (kind == u'O') {
            ASSERT_TRUE(programFiles.contains(u("from.eml")));
            // The mail file's data-folder source is looked up by its "$/from.eml" target, which
            // the script loop recorded.
            const QString source = copied.value(u("$/from.eml"));
            ASSERT_FALSE(source.isEmpty()) << "from.eml comes by a CF line";
            const QStringList mail = lines(source);
            // The mail file has five lines; the subject is the first, the fourth must hold an
            // address, and the fifth is the attachment or "0".
            ASSERT_EQ(mail.size(), 5) << s(source);
            EXPECT_NE(mail.at(0), u("0")) << "a subject of 0 means no mail";
            EXPECT_TRUE(mail.at(3).contains(u'@'));
            const QString attachment = mail.at(4).trimmed();
            if (attachment != u"0") {
                EXPECT_TRUE(u("12345").contains(attachment.left(1))) << s(attachment);
                const qsizetype bracket = attachment.indexOf(u'(');
                // The attachment line is a digit from 1 to 5, the name, then an optional part in
                // brackets: "2report.txt (3KB)" gives "report.txt", which must be among the files
                // placed in "$".
                const QString name = (bracket >= 2 ? attachment.mid(1, bracket - 1) : attachment.mid(1)).trimmed();
                EXPECT_TRUE(programFiles.contains(name)) << "the attachment is not placed: " << s(name);
            }
        }
    }
}

TEST_F(SampleData, WorkDocumentsAreOdfMadeByLibreOffice)
{
    // An empty OFFICE_DOCUMENTS_DIR stops the test with a message, instead of reporting every
    // document as broken.
    ASSERT_FALSE(QString::fromUtf8(OFFICE_DOCUMENTS_DIR).isEmpty())
        << "LibreOffice (soffice) was not found when the build was configured, so the work documents were not made";
    int documents = 0;
    for (const QString &stem : operationStems()) {
        const QChar kind = KindLetters.at(stem.at(1).digitValue() - 1);
        if (kind != u'W' && kind != u'E' && kind != u'P')
            continue;
        // The work document's data-folder path is the copy source of the first script line, the
        // one the earlier test ties to the "¤M" line.
        const QString source = slashes(parseScriptLine(splitQuestion(lines(stem + u("01.rar"))).script.value(0)).text);
        QFile file(data(source));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << s(source);
        EXPECT_EQ(checkOdf(file.readAll(), QFileInfo(source).suffix()), QString()) << s(source);
        ++documents;
    }
    // At least six documents: two questions each for W, E and P.
    EXPECT_GE(documents, 6);
}

TEST_F(SampleData, ManualTheSupportPageOpensIsAWordDocument)
{
    // The manual sits in the program folder, beside the data folder.
    QFile manual(program() + u("/模拟考试系统说明.doc"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // The compound-file signature of Word 97 documents.
    EXPECT_EQ(manual.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

TEST_F(SampleData, PagesLinkOnlyToFilesBesideThem)
{
    // Takes every quoted src or href value; targets starting with "http" leave the staged pages
    // and are not checked.
    const QRegularExpression reference(u("(?:src|href)=\"([^\"]+)\""));
    int pages = 0;
    for (const QString &folder : {u("web1"), u("web2")}) {
        for (const QString &page : QDir(data(folder)).entryList({u("*.htm")}, QDir::Files, QDir::Name)) {
            const QString text = lines(folder + u("/") + page).join(u("\n"));
            EXPECT_TRUE(text.contains(u("charset=gbk"))) << s(page) << ": the page is stored in code page 936";
            EXPECT_TRUE(text.contains(u("<title>"))) << s(page);
            for (auto match = reference.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                if (target.startsWith(u("http")))
                    continue;
                // A local target must be a single name that exists in the same folder as the page
                // linking to it.
                EXPECT_TRUE(isPlainName(target)) << s(page) << ": " << s(target);
                EXPECT_TRUE(QFileInfo::exists(data(folder + u("/") + target))) << s(page) << ": " << s(target);
            }
            ++pages;
        }
    }
    // At least ten pages across web1 and web2, so an empty folder cannot pass.
    EXPECT_GE(pages, 10);
}

TEST_F(SampleData, PagePicturesHaveTheirSizes)
{
    // Each picture the table lists must be staged at the width and height the table gives.
    for (const PagePicture &picture : pagePictureTable()) {
        const QImage image(data(picture.name));
        EXPECT_EQ(image.size(), picture.size) << s(picture.name);
    }
}
