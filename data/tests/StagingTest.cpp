#include "data/generator/Staging.h"
#include "exampad/home/CodedLine.h"
#include "platform/pictures/Picture.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    for (const char c : bytes)
        ASSERT_TRUE((c >= '0' && c <= '9') || c == '\r' || c == '\n') << "byte " << int(c);

    const platform::text::ReadResult read = platform::text::readLines(staged(GetParam().staged));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const QStringList expected = sourceLines(GetParam().source);
    ASSERT_EQ(read.lines.size(), expected.size());
    EXPECT_EQ(QByteArray(bytes).count("\r\n"), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(exampad::coded::decodeLine(read.lines.at(i)), expected.at(i)) << "line " << i + 1;
}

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
}

TEST_F(Staging, FirstRunMarkerSurvivesARebuild)
{
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    m_root.write(u("app/exdata/288892.rar"), "1\r\n");
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    EXPECT_EQ(m_root.read(u("app/exdata/288892.rar")), QByteArray("1\r\n"));
}

TEST_F(Staging, SecondRunGivesTheSameBytesAndKeepsOtherFiles)
{
    ASSERT_TRUE(stageInstall(sources(), program()).ok());
    const QMap<QString, QByteArray> first = snapshot(program());
    ASSERT_FALSE(first.isEmpty());

    const QMap<QString, QByteArray> extra{{u("ksdata/student.rar"), QByteArray("answer\r\n")},
                                          {u("exdata/state.rar"), QByteArray("1\r\n")},
                                          {u("ietest.rar"), QByteArray("x")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        m_root.write(u("app/") + it.key(), it.value());

    const StageResult again = stageInstall(sources(), program());
    ASSERT_TRUE(again.ok()) << joined(again.errors);
    QMap<QString, QByteArray> second = snapshot(program());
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
    const BrokenCase &c = GetParam();
    TempFolder source;
    TempFolder program;
    for (auto it = c.sources.begin(); it != c.sources.end(); ++it)
        source.write(u("install/") + it.key(), it.value());

    const StageResult result = stageInstall(source.path(), program.path());
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.errors.join(u("\n")).contains(u(c.errorPart))) << joined(result.errors);
    if (c.stillStaged) {
        EXPECT_FALSE(platform::pictures::loadImage(program.file(u(c.stillStaged))).isNull()) << c.stillStaged;
    }
    // Nothing lands beside the program folder.
    EXPECT_EQ(QDir(QFileInfo(program.path()).absolutePath()).entryList({u("escaped*")}), QStringList{});
}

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
