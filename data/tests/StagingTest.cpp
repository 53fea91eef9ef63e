/*
 * Checks stageInstall, which turns a source tree into an installed program folder, and its naming
 * rules stagedTextName and officeDocumentName. The Staging fixture stages the real sources from
 * DATA_SOURCE_DIR into an app folder inside a temporary folder. SmallSources writes a tiny source
 * tree of its own, so each test controls exactly which files exist. Results are compared as bytes,
 * as decoded lines or as folder snapshots. Rebuilds must keep files changed or added after the
 * first run, and broken inputs must fail with an error naming the file while the rest is still
 * staged.
 */
#include "data/generator/Staging.h"
#include "platform/pictures/Picture.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace datagen;

namespace {
QString sources()
{
    return u(DATA_SOURCE_DIR);
}

QStringList sourceLines(const char *name)
{
    QFile file(sources() + u("/install/") + u(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return platform::text::splitLines(QString::fromUtf8(file.readAll()));
}

// Every file under a folder, by relative path.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Recurses into subfolders and includes hidden files; keys are relative to the folder, and
    // QMap keeps them sorted, so two snapshots' key lists compare in order.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

std::string joined(const QStringList &lines)
{
    return lines.join(u("\n")).toStdString();
}
} // namespace

class Staging : public ::testing::Test
{
protected:
    // The program folder is app inside the temporary root; staged joins a relative path onto it.
    QString program() const { return m_root.file(u("app")); }
    QString staged(const char *relative) const { return program() + QLatin1Char('/') + u(relative); }

    TempFolder m_root;
};

struct CodedCase
{
    const char *name;
    const char *source;
    const char *staged;
};

class CodedFiles : public Staging, public ::testing::WithParamInterface<CodedCase>
{};

TEST_P(CodedFiles, DecodeBackToTheSourcesLineForLine)
{
    const StageResult result = stageInstall(sources(), program());
    ASSERT_TRUE(result.ok()) << joined(result.errors);

    QFile raw(staged(GetParam().staged));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // A coded file must end in CRLF and hold nothing but digits and line breaks, so no source text
    // shows through.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    for (const char c : bytes)
        ASSERT_TRUE((c >= '0' && c <= '9') || c == '\r' || c == '\n') << "byte " << int(c);

    const platform::text::ReadResult read = platform::text::readLines(staged(GetParam().staged));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const QStringList expected = sourceLines(GetParam().source);
    ASSERT_EQ(read.lines.size(), expected.size());
    // One CRLF per source line, so the staged file has neither a missing final break nor an extra
    // blank line.
    EXPECT_EQ(QByteArray(bytes).count("\r\n"), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(platform::text::coded::decodeLine(read.lines.at(i)), expected.at(i)) << "line " << i + 1;
}

// ver.txt keeps its name when staged, while product.txt lands in the data folder as 288901.rar.
INSTANTIATE_TEST_SUITE_P(Installation, CodedFiles,
                         ::testing::Values(CodedCase{"ver", "ver.txt", "ver.txt"},
                                           CodedCase{"product", "product.txt", "exdata/288901.rar"}),
                         CaseName());

TEST_F(Staging, DataFolderIsNamedByLine3OfVer)
{
    EXPECT_EQ(dataFolderName(sources()), sourceLines("ver.txt").value(2).trimmed());
    EXPECT_EQ(dataFolderName(sources()), u("exdata"));
}

TEST_F(Staging, FirstRunMarkerAndExamFolder)
{
    const StageResult result = stageInstall(sources(), program());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(m_root.read(u("app/exdata/288892.rar")), QByteArray("0\r\n"));
    EXPECT_EQ(platform::text::readLines(staged("exdata/288892.rar")).lines, QStringList{u("0")});
    EXPECT_TRUE(QFileInfo(staged("ksdata")).isDir());
    EXPECT_EQ(m_root.read(u("app/ksdata/288898.rar")), QByteArray("none\r\n"));
}

TEST_F(Staging, FirstRunMarkerSurvivesARebuild)
{
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    // A rebuild must not put back the 0 from the first staging once the marker has been changed.
    m_root.write(u("app/exdata/288892.rar"), "1\r\n");
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    EXPECT_EQ(m_root.read(u("app/exdata/288892.rar")), QByteArray("1\r\n"));
}

TEST_F(Staging, ClientIdentifierSurvivesARebuild)
{
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    m_root.write(u("app/ksdata/288898.rar"), "school-7\r\n");
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    EXPECT_EQ(m_root.read(u("app/ksdata/288898.rar")), QByteArray("school-7\r\n"));
}

TEST_F(Staging, SecondRunGivesTheSameBytesAndKeepsOtherFiles)
{
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    const QMap<QString, QByteArray> first = snapshot(program());
    ASSERT_FALSE(first.isEmpty());

    // Files staging never makes, in both data folders and at the program root; a rebuild must
    // leave them as written.
    const QMap<QString, QByteArray> extra{{u("ksdata/student.rar"), QByteArray("answer\r\n")},
                                          {u("exdata/state.rar"), QByteArray("1\r\n")},
                                          {u("ietest.rar"), QByteArray("x")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        m_root.write(u("app/") + it.key(), it.value());

    const StageResult again = stageInstall(sources(), program());
    ASSERT_TRUE(again.ok()) << joined(again.errors);
    QMap<QString, QByteArray> second = snapshot(program());
    // take removes each extra from the second snapshot, so what remains must match the first run
    // key for key and byte for byte.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        EXPECT_EQ(second.take(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(second.keys(), first.keys());
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_EQ(second.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(Staging, EveryStagedFileIsReported)
{
    const StageResult result = stageInstall(sources(), program());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    QStringList reported;
    // Reported paths are made relative and both lists sorted, so the check fails on any file
    // written but not reported, or reported but not on disk.
    for (const QString &path : result.written)
        reported.append(QDir(program()).relativeFilePath(path));
    QStringList onDisk = snapshot(program()).keys();
    reported.sort();
    onDisk.sort();
    EXPECT_EQ(reported, onDisk);
}

// A broken source set: each case still stages what it can.
struct BrokenCase
{
    const char *name;
    QMap<QString, QByteArray> sources;
    const char *errorPart;
    const char *stillStaged; // nullptr: nothing in a data folder
};

class BrokenSources : public ::testing::TestWithParam<BrokenCase>
{};

TEST_P(BrokenSources, FailingStepIsReportedAndTheRestStaged)
{
    // Each case writes only its listed files under install/ in an empty source folder, so a
    // missing file is one the map leaves out.
    const BrokenCase &c = GetParam();
    TempFolder source;
    TempFolder program;
    for (auto it = c.sources.begin(); it != c.sources.end(); ++it)
        source.write(u("install/") + it.key(), it.value());

    const StageResult result = stageInstall(source.path(), program.path());
    // The run must fail and name the failing step in its errors; where a picture is listed, it
    // must still have been staged as a loadable image.
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.errors.join(u("\n")).contains(u(c.errorPart))) << joined(result.errors);
    if (c.stillStaged) {
        EXPECT_FALSE(platform::pictures::loadImage(program.file(u(c.stillStaged))).isNull()) << c.stillStaged;
    }
    // Nothing lands beside the program folder.
    EXPECT_EQ(QDir(QFileInfo(program.path()).absolutePath()).entryList({u("escaped*")}), QStringList{});
}

// Five CRLF lines whose third, exdata, names the data folder.
const QByteArray GoodVer("Module\r\n2026\r\nexdata\r\n12\r\nA\r\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSources,
    ::testing::Values(BrokenCase{"noSources", {}, "ver.txt", nullptr},
                      BrokenCase{"productMissing", {{u("ver.txt"), GoodVer}}, "product.txt", "exdata/l20069.rar"},
                      BrokenCase{"productLineOutsideCodePage",
                                 {{u("ver.txt"), GoodVer}, {u("product.txt"), QByteArray("ok\n\xED\x95\x9C\n")}},
                                 "product.txt: line 2",
                                 "exdata/9l0059.rar"},
                      BrokenCase{"dataFolderLeavesProgramFolder",
                                 {{u("ver.txt"), "Module\n\n../escaped\n"}, {u("product.txt"), "x\n"}},
                                 "line 3",
                                 nullptr},
                      BrokenCase{"verTooShort", {{u("ver.txt"), "Module\n"}}, "line 3", nullptr}),
    CaseName());

struct NameCase
{
    const char *name;
    const char *source;
    const char *staged; // "" when no rule takes the file
};

class TextNames : public ::testing::TestWithParam<NameCase>
{};

TEST_P(TextNames, OneRuleForEveryTextSource)
{
    // A lower-case .txt source is staged as .rar in the same subfolder and an .htm page keeps its
    // name; the upper-case suffix, markdown and backup names map to empty.
    EXPECT_EQ(stagedTextName(u(GetParam().source)), u(GetParam().staged));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextNames,
                         ::testing::Values(NameCase{"bank", "300100.txt", "300100.rar"},
                                           NameCase{"inSubFolder", "mail/from1.txt", "mail/from1.rar"},
                                           NameCase{"pageKeepsItsName", "web1/index.htm", "web1/index.htm"},
                                           NameCase{"upperCaseSuffix", "A.TXT", ""},
                                           NameCase{"markdown", "notes.md", ""},
                                           NameCase{"editorBackup", "300100.txt~", ""}),
                         CaseName());

class OfficeNames : public ::testing::TestWithParam<NameCase>
{};

TEST_P(OfficeNames, FlatSourceGivesItsDocument)
{
    // Only the flat .fodt, .fods and .fodp suffixes map, to .odt, .ods and .odp; a name that is
    // nothing but the suffix maps to empty.
    EXPECT_EQ(officeDocumentName(u(GetParam().source)), u(GetParam().staged));
}

INSTANTIATE_TEST_SUITE_P(Cases, OfficeNames,
                         ::testing::Values(NameCase{"text", "3201.fodt", "3201.odt"},
                                           NameCase{"spreadsheet", "3301.fods", "3301.ods"},
                                           NameCase{"presentation", "3401.fodp", "3401.odp"},
                                           NameCase{"alreadyOdf", "3201.odt", ""}, NameCase{"drawing", "a.fodg", ""},
                                           NameCase{"suffixOnly", ".fodt", ""}),
                         CaseName());

// A small source tree of our own: the installation files and what a case adds.
class SmallSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sources.write(u("install/ver.txt"), GoodVer);
        m_sources.write(u("install/product.txt"), "x\n");
        m_sources.write(u("install/iepath.txt"), "\xE5\x9B\xBE/\n");
    }
    StageResult stage(const QString &office = {}) const
    {
        return stageInstall(m_sources.path(), m_program.path(), office);
    }
    QByteArray staged(const char *relative) const { return m_program.read(u("exdata/") + u(relative)); }

    TempFolder m_sources;
    TempFolder m_program;
};

TEST_F(SmallSources, TextBecomesCodePage936WithCrLf)
{
    // CRLF, a lone CR and an unterminated last line all come out as CRLF: ab\r\nx\rlast becomes
    // ab\r\nx\r\nlast\r\n, while the UTF-8 text is re-encoded in code page 936.
    m_sources.write(u("exdata/300099.txt"), "\xE4\xB8\xAD\xE6\x96\x87 ab\r\nx\rlast");
    m_sources.write(u("exdata/web1/index.htm"), "<p>\xE7\xBD\x91</p>\n");
    const StageResult result = stage();
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(staged("300099.rar"), QByteArray("\xD6\xD0\xCE\xC4 ab\r\nx\r\nlast\r\n"));
    EXPECT_EQ(staged("web1/index.htm"), QByteArray("<p>\xCD\xF8</p>\r\n"));
}

TEST_F(SmallSources, BrowserFilesLieBesideThePrograms)
{
    // A data file is written so that, once iepath.txt is removed, its error is the only one.
    m_sources.write(u("exdata/288895.txt"), "2026.0.0.1\n");
    ASSERT_TRUE(stage().ok());
    // iepath.txt is staged at the program root, not under exdata, converted like the text files
    // and ending in CRLF; a 32 by 32 browser.ico is written beside it.
    EXPECT_EQ(m_program.read(u("iepath.txt")), QByteArray("\xCD\xBC/\r\n"));
    const QImage icon = platform::pictures::loadImage(m_program.file(u("browser.ico")));
    EXPECT_EQ(icon.size(), QSize(32, 32));

    QFile::remove(m_sources.file(u("install/iepath.txt")));
    const StageResult result = stage();
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_TRUE(result.errors.first().contains(u("iepath.txt")));
}

TEST_F(SmallSources, UnchangedFilesKeepTheirTimeStamps)
{
    m_sources.write(u("exdata/288895.txt"), "2026.0.0.1\n");
    ASSERT_TRUE(stage().ok());
    const QString target = m_program.file(u("exdata/288895.rar"));
    // The old time is set three days back through a handle closed at the end of the block, before
    // staging again.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(stage().ok());
    // Compared in whole seconds, so sub-second precision of the file system cannot fail the check.
    EXPECT_EQ(QFileInfo(target).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

struct BrokenTextCase
{
    const char *name;
    const char *file;
    QByteArray bytes;
    const char *errorPart;
};

class BrokenText : public SmallSources, public ::testing::WithParamInterface<BrokenTextCase>
{};

TEST_P(BrokenText, IsReportedAndTheOtherFilesStaged)
{
    m_sources.write(u("exdata/") + u(GetParam().file), GetParam().bytes);
    // A good data file beside the broken one must still be staged as 12 with CRLF.
    m_sources.write(u("exdata/288899.txt"), "12\n");
    const StageResult result = stage();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.errors.join(u("\n")).contains(u(GetParam().errorPart))) << joined(result.errors);
    EXPECT_EQ(staged("288899.rar"), QByteArray("12\r\n"));
}

// Each case names the file and the fault: a character outside the code page by line and code
// point, bytes that are not UTF-8, and a suffix no rule takes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenText,
    ::testing::Values(BrokenTextCase{"outsideCodePage", "300103.txt", "Tok\nT\xED\x95\x9C\n",
                                     "300103.txt: line 2 has U+D55C"},
                      BrokenTextCase{"notUtf8", "300100.txt", "A\xFF\xFE\n", "300100.txt: the file is not UTF-8"},
                      BrokenTextCase{"noRule", "notes.md", "# notes\n", "notes.md: no staging rule"}),
    CaseName());

TEST_F(SmallSources, MissingTextFolderIsReported)
{
    // SmallSources writes no exdata file, so the data folder is absent and the error names it.
    const StageResult result = stage();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.errors.join(u("\n")).contains(u("exdata: the folder of the text data is missing")))
        << joined(result.errors);
}

TEST_F(SmallSources, WorkDocumentsAreStagedFromWhereLibreOfficeMadeThem)
{
    // The flat sources under office/ decide which documents are wanted; the made files in the
    // folder passed to stage are copied into exdata/office, and README is not staged.
    m_sources.write(u("exdata/288899.txt"), "12\n");
    m_sources.write(u("office/3201.fodt"), "<flat/>");
    m_sources.write(u("office/3301.fods"), "<flat/>");
    m_sources.write(u("office/README"), "not a source");
    TempFolder made;
    made.write(u("3201.odt"), "PK odt");
    made.write(u("3301.ods"), "PK ods");

    const StageResult result = stage(made.path());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(staged("office/3201.odt"), QByteArray("PK odt"));
    EXPECT_EQ(staged("office/3301.ods"), QByteArray("PK ods"));
    // The folder holds exactly the two documents, so nothing else from office/ is staged.
    EXPECT_EQ(QDir(m_program.file(u("exdata/office"))).entryList(QDir::Files),
              (QStringList{u("3201.odt"), u("3301.ods")}));
}

TEST_F(SmallSources, WorkDocumentLibreOfficeDidNotMakeIsReported)
{
    m_sources.write(u("exdata/288899.txt"), "12\n");
    m_sources.write(u("office/3201.fodt"), "<flat/>");
    m_sources.write(u("office/3401.fodp"), "<flat/>");
    TempFolder made;
    made.write(u("3201.odt"), "PK odt");

    // 3401.fodp has no 3401.odp in the made folder, so that step fails while 3201.odt is still
    // staged.
    const StageResult result = stage(made.path());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.errors.join(u("\n")).contains(u("3401.odp: LibreOffice did not make it")))
        << joined(result.errors);
    EXPECT_EQ(staged("office/3201.odt"), QByteArray("PK odt"));
}

TEST_F(SmallSources, WithoutLibreOfficeNoWorkDocumentIsStaged)
{
    m_sources.write(u("exdata/288899.txt"), "12\n");
    m_sources.write(u("office/3201.fodt"), "<flat/>");
    // With no folder of made documents, the flat sources cause no error and exdata/office is not
    // created.
    const StageResult result = stage();
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("exdata/office"))));
}
