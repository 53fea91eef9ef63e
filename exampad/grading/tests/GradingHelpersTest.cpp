#include "exampad/grading/GradingHelpers.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;

enum class Target { ExistingFile, ReadOnlyFile, MissingFolder, Folder, LinkLeadingOut };

struct WritableCase
{
    const char *name;
    Target target;
    bool writable;
};

class Writable : public ::testing::TestWithParam<WritableCase>
{
protected:
    TempFolder m_folder;
};

TEST_P(Writable, ProbesByWriting)
{
    const QByteArray before("keep me\r\n");
    QString path;
    switch (GetParam().target) {
    case Target::ExistingFile:
    case Target::ReadOnlyFile:
        path = m_folder.write(QStringLiteral("a.txt"), before);
        if (GetParam().target == Target::ReadOnlyFile)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        break;
    case Target::MissingFolder:
        path = m_folder.file(QStringLiteral("missing/a.txt"));
        break;
    case Target::Folder:
        path = m_folder.makeDir(QStringLiteral("a.txt"));
        break;
    case Target::LinkLeadingOut:
        path = m_folder.file(QStringLiteral("a.txt"));
        QFile::link(m_folder.write(QStringLiteral("outside/.bashrc"), before), path);
        break;
    }
    EXPECT_EQ(IsFileWritable(path), GetParam().writable);
    if (GetParam().writable) {
        EXPECT_EQ(m_folder.read(QStringLiteral("a.txt")), platform::text::encode(u("判断可写")) + "\r\n");
    } else if (GetParam().target == Target::ReadOnlyFile) {
        EXPECT_EQ(m_folder.read(QStringLiteral("a.txt")), before);
    } else if (GetParam().target == Target::LinkLeadingOut) {
        EXPECT_EQ(m_folder.read(QStringLiteral("outside/.bashrc")), before) << "written through the link";
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    } else {
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Writable,
                         ::testing::Values(WritableCase{"existingFileIsReplaced", Target::ExistingFile, true},
                                           WritableCase{"readOnlyFileEvenForRoot", Target::ReadOnlyFile, false},
                                           WritableCase{"missingFolder", Target::MissingFolder, false},
                                           WritableCase{"folder", Target::Folder, false},
                                           WritableCase{"linkLeadingOut", Target::LinkLeadingOut, false}),
                         CaseName());

// DebugMark as the marker this build was configured with, changed a little.
enum class Mark { Same, FirstLetterUpper, TrailingBlank, Empty };

struct MarkCase
{
    const char *name;
    Mark mark;
    bool detail;
};

class DetailMode : public ::testing::TestWithParam<MarkCase>
{
protected:
    void TearDown() override { resetGlobalState(); }
};

TEST_P(DetailMode, ComparesTheMarkerExactly)
{
    const QString marker = detailMarker();
    ASSERT_FALSE(marker.isEmpty());
    switch (GetParam().mark) {
    case Mark::Same:
        DebugMark = marker;
        break;
    case Mark::FirstLetterUpper:
        DebugMark = marker.left(1).toUpper() + marker.mid(1);
        break;
    case Mark::TrailingBlank:
        DebugMark = marker + QLatin1Char(' ');
        break;
    case Mark::Empty:
        DebugMark.clear();
        break;
    }
    EXPECT_EQ(isDetailMode(), GetParam().detail);
    EXPECT_EQ(DebugDetail(u(" U12A14")), GetParam().detail ? u(" U12A14") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, DetailMode,
                         ::testing::Values(MarkCase{"marker", Mark::Same, true},
                                           MarkCase{"otherLetterCase", Mark::FirstLetterUpper, false},
                                           MarkCase{"withBlank", Mark::TrailingBlank, false},
                                           MarkCase{"empty", Mark::Empty, false}),
                         CaseName());
