// Reading what the simulators and the student saved: only regular files,
// never more than 64 MB, pictures proven by decoding them whole.
#include "exampad/grading/SavedFiles.h"

#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace exampad::grading;

namespace {

QByteArray encoded(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

TEST(SavedFile, RegularFileIsReadWithItsLength)
{
    TempFolder tmp;
    const SavedFile file = readSavedFile(tmp.write(u("a.htm"), "page"));
    EXPECT_EQ(file.status, SavedFile::Read);
    EXPECT_EQ(file.bytes, QByteArray("page"));
    EXPECT_EQ(file.length, 4);
}

TEST(SavedFile, LengthOnlyReadsNothing)
{
    TempFolder tmp;
    const SavedFile file = readSavedFile(tmp.write(u("a.rar"), "12345"), SavedRead::LengthOnly);
    EXPECT_TRUE(file.isRead());
    EXPECT_EQ(file.length, 5);
    EXPECT_TRUE(file.bytes.isEmpty());
}

TEST(SavedFile, MissingEmptyPathAndMissingFolder)
{
    TempFolder tmp;
    EXPECT_EQ(readSavedFile(tmp.file(u("none.htm"))).status, SavedFile::Missing);
    EXPECT_EQ(readSavedFile(tmp.file(u("none/a.htm"))).status, SavedFile::Missing);
    EXPECT_EQ(readSavedFile(QString()).status, SavedFile::Missing);
}

TEST(SavedFile, LinksFoldersFifosAndDevicesAreNotRead)
{
    TempFolder tmp;
    const QString real = tmp.write(u("real.htm"), "page");
    ASSERT_TRUE(QFile::link(real, tmp.file(u("link.htm"))));
    ASSERT_TRUE(QFile::link(tmp.file(u("gone.htm")), tmp.file(u("dangling.htm"))));
    tmp.makeDir(u("folder.htm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file(u("fifo.htm"))).constData(), 0600), 0);

    for (const char *name : {"link.htm", "dangling.htm", "folder.htm", "fifo.htm"}) {
        const SavedFile file = readSavedFile(tmp.file(u(name)));
        EXPECT_EQ(file.status, SavedFile::Refused) << name;
        EXPECT_TRUE(file.bytes.isEmpty()) << name;
    }
    EXPECT_EQ(readSavedFile(u("/dev/zero")).status, SavedFile::Refused);
}

TEST(SavedFile, NoMoreThanTheLimitIsRead)
{
    TempFolder tmp;
    const QString path = tmp.file(u("big.rar"));
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(SavedFileReadLimit + 10));
    big.close();
    const SavedFile file = readSavedFile(path);
    EXPECT_TRUE(file.isRead());
    EXPECT_EQ(file.length, SavedFileReadLimit + 10);
    EXPECT_EQ(file.bytes.size(), SavedFileReadLimit);
}

TEST(SavedFile, SuiteTextIsCodePage936)
{
    TempFolder tmp;
    const SavedFile file = readSavedFile(tmp.write(u("a.txt"), "\r\n\xd2\xbb\xbc\xb6\xb1\xea\xcc\xe2\r\nb"));
    EXPECT_EQ(suiteLines(file), (QStringList{QString(), u("一级标题"), u("b")}));
    EXPECT_TRUE(suiteLines(readSavedFile(tmp.file(u("none.txt")))).isEmpty());
}

struct ContainsCase
{
    const char *name;
    const char *text;
    const char *sought;
    bool contains;
};

class Contains : public ::testing::TestWithParam<ContainsCase>
{};

TEST_P(Contains, AsTheGradersSearch)
{
    EXPECT_EQ(containsText(u(GetParam().text), u(GetParam().sought)), GetParam().contains);
}

INSTANTIATE_TEST_SUITE_P(Cases, Contains,
                         ::testing::Values(ContainsCase{"inside", "甲乙丙", "乙", true},
                                           ContainsCase{"caseCounts", "Index.htm", "index", false},
                                           ContainsCase{"emptyInText", "x", "", true},
                                           ContainsCase{"emptyInEmpty", "", "", false},
                                           ContainsCase{"absent", "甲", "乙", false}),
                         CaseName());

struct PictureCase
{
    const char *name;
    const char *format;
};

class PictureFormats : public ::testing::TestWithParam<PictureCase>
{};

TEST_P(PictureFormats, DecodeToTheirPixelSize)
{
    const QByteArray bytes = encoded(QSize(7, 3), GetParam().format);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(pictureSize(bytes), QSize(7, 3));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFormats,
                         ::testing::Values(PictureCase{"png", "PNG"}, PictureCase{"bmp", "BMP"},
                                           PictureCase{"jpeg", "JPEG"}, PictureCase{"ico", "ICO"}),
                         CaseName());

// Qt writes no GIF: one pixel, made by hand.
TEST(PictureProbe, GifDecodes)
{
    static const char Gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    EXPECT_EQ(pictureSize(QByteArray(Gif, sizeof(Gif) - 1)), QSize(1, 1));
}

TEST(PictureProbe, CutOffOrForeignBytesAreNoPicture)
{
    const QByteArray png = encoded(QSize(40, 30), "PNG");
    EXPECT_EQ(pictureSize(png.left(png.size() / 2)), std::nullopt);
    EXPECT_EQ(pictureSize(QByteArray("<html></html>")), std::nullopt);
    EXPECT_EQ(pictureSize(QByteArray()), std::nullopt);
}

} // namespace
