#include "exampad/grading/PingInternet.h"

#include "exampad/grading/BrowserSettings.h"
#include "exampad/grading/SavedFiles.h"
#include "exampad/grading/StudentFiles.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/RegistryHelpers.h"
#include "platform/paths/DataPath.h"
#include "platform/vb/VbText.h"

#include <QVariant>

namespace exampad {

namespace grading {

namespace {
using platform::vb::inStr;
using platform::vb::left;
using platform::vb::mid;
using platform::vb::trim;

// One point with what its checks need besides its line.
struct BrowserPoint
{
    BrowserLine line;
    QString folder;     // the answer folder
    QString dataFolder; // where reference files lie
    QString separator;
};

const QString FileWord = QStringLiteral("文件");

QString contentWrong(const BrowserPoint &p)
{
    return FileWord + p.line.field1 + QStringLiteral("内容有误。");
}

PointResult passIf(bool passes, const QString &message)
{
    return passes ? PointResult::passed() : PointResult::failed(message);
}

StudentPath target(const BrowserPoint &p)
{
    return findInFolder(p.folder, p.line.field1);
}

// The folder a complete page's pictures go to: the page's name without its
// four-letter extension, and "_files". The browser writes it in lower case,
// so it is found without regard to case.
bool pictureFolderExists(const BrowserPoint &p)
{
    if (p.line.field1.size() < 4)
        return false;
    return findInFolder(p.folder, left(p.line.field1, p.line.field1.size() - 4) + QStringLiteral("_files")).isFolder();
}

SavedFile readTarget(const BrowserPoint &p, SavedRead what = SavedRead::Contents)
{
    const StudentPath path = target(p);
    return path.contained ? readSavedFile(path.path, what) : SavedFile{SavedFile::Refused, 0, {}};
}

// The file's lines, each trimmed, joined without separators.
QString joinedText(const SavedFile &file)
{
    QString text;
    for (const QString &line : suiteLines(file))
        text += trim(line);
    return text;
}

// The browser's text export begins with an empty line: the first line that
// holds anything is the page's first.
PointResult firstLineIs(const BrowserPoint &p)
{
    const SavedFile file = readTarget(p);
    if (file.status == SavedFile::Refused)
        return PointResult::failed(contentWrong(p));
    QString first;
    for (const QString &line : suiteLines(file)) {
        first = trim(line);
        if (!first.isEmpty())
            break;
    }
    return passIf(first == p.line.field2, contentWrong(p));
}

enum class Pictures { Absent, Saved };

PointResult savedPage(const BrowserPoint &p, Pictures pictures)
{
    const QString text = joinedText(readTarget(p));
    const QString wrong = contentWrong(p);
    QStringList lines{wrong + QLatin1Char('1')};
    const QString parts[] = {p.line.field2, p.line.field3, p.line.field4, p.line.rest};
    bool whole = true;
    for (int i = 0; i < 4; ++i) {
        if (!containsText(text, parts[i])) {
            lines.append(wrong + QString::number(i + 2));
            whole = false;
        }
    }
    const bool folder = pictureFolderExists(p);
    if (pictures == Pictures::Absent && folder)
        lines.append(QStringLiteral("网页文件包含了图片。"));
    if (pictures == Pictures::Saved && !folder)
        lines.append(QStringLiteral("网页没有保存图片。"));
    if (whole && folder == (pictures == Pictures::Saved))
        return PointResult::passed();
    return PointResult::failed(lines.join(p.separator));
}

PointResult htmlOnlyPage(const BrowserPoint &p)
{
    return savedPage(p, Pictures::Absent);
}

PointResult completePage(const BrowserPoint &p)
{
    return savedPage(p, Pictures::Saved);
}

PointResult textWithout(const BrowserPoint &p)
{
    const QString text = joinedText(readTarget(p));
    return passIf(containsText(text, p.line.field2) && !containsText(text, p.line.field3), contentWrong(p));
}

// The reference a picture or linked file is compared with: field 2 in the
// data folder. A reference that is missing or unusable is a fault of the
// data, which must not cost the student the point.
struct Reference
{
    SavedFile file;
    QString path;
};

Reference reference(const BrowserPoint &p, SavedRead what)
{
    const StudentPath path = findInFolder(p.dataFolder, p.line.field2);
    if (!path.contained)
        return {{SavedFile::Refused, 0, {}}, p.line.field2};
    return {readSavedFile(path.path, what), path.path};
}

PointResult referenceUnusable(const BrowserPoint &p, const QString &path)
{
    qCWarning(lcGrading).noquote()
        << QStringLiteral("browser grader: reference file missing or unusable, point %1 passes:").arg(p.line.code)
        << path;
    return PointResult::notCheckable(QStringLiteral("参考文件无法使用：") + p.line.field2);
}

PointResult samePicture(const BrowserPoint &p)
{
    const SavedFile saved = readTarget(p);
    const std::optional<QSize> savedSize =
        saved.isRead() && saved.length <= SavedFileReadLimit ? pictureSize(saved.bytes) : std::nullopt;
    if (!savedSize)
        return PointResult::failed(contentWrong(p));
    const Reference ref = reference(p, SavedRead::Contents);
    const std::optional<QSize> refSize = ref.file.isRead() ? pictureSize(ref.file.bytes) : std::nullopt;
    if (!refSize)
        return referenceUnusable(p, ref.path);
    return passIf(*savedSize == *refSize && saved.length == ref.file.length, contentWrong(p));
}

PointResult sameLength(const BrowserPoint &p)
{
    const SavedFile saved = readTarget(p, SavedRead::LengthOnly);
    if (!saved.isRead())
        return PointResult::failed(contentWrong(p));
    const Reference ref = reference(p, SavedRead::LengthOnly);
    if (!ref.file.isRead())
        return referenceUnusable(p, ref.path);
    return passIf(saved.length == ref.file.length, contentWrong(p));
}

// A saved document may grow a little on the way; an empty one is a save
// that failed.
PointResult documentLength(const BrowserPoint &p)
{
    const SavedFile saved = readTarget(p, SavedRead::LengthOnly);
    if (!saved.isRead() || saved.length == 0)
        return PointResult::failed(contentWrong(p));
    const Reference ref = reference(p, SavedRead::LengthOnly);
    if (!ref.file.isRead() || ref.file.length == 0)
        return referenceUnusable(p, ref.path);
    const double growth = double(saved.length - ref.file.length) / double(ref.file.length);
    return passIf(growth < 0.1, contentWrong(p));
}

// A registry value as text, lower-cased (a number as its decimal text); ""
// when it cannot be read.
QString registryText(const QString &key, const QString &name)
{
    QVariant value;
    if (RegReadValue(HKEY_CURRENT_USER, key, name, value) != 0)
        return {};
    return value.toString().toLower();
}

PointResult browserSetting(const BrowserPoint &p)
{
    seedBrowserSettings(defaultFavoritesFolder());
    return passIf(containsText(registryText(browserSettingsKey(), p.line.field1), p.line.field2),
                  QStringLiteral("Internet选项 设置有误。"));
}

PointResult favorite(const BrowserPoint &p)
{
    seedBrowserSettings(defaultFavoritesFolder());
    QVariant value;
    QString favorites;
    if (RegReadValue(HKEY_CURRENT_USER, shellFoldersKey(), favoritesValueName(), value) == 0)
        favorites = value.toString();
    const QString shown = favorites + QLatin1Char('/') + platform::paths::fromData(p.line.field2);
    return passIf(findInFolder(favorites, p.line.field2).isFile(), QStringLiteral("收藏夹 设置有误。") + shown);
}

constexpr Check<BrowserPoint> BrowserChecks[] = {
    {u"TXT", firstLineIs},    {u"HTM", htmlOnlyPage},   {u"HTP", completePage},
    {u"TXQ", textWithout},    {u"PIC", samePicture},    {u"RAR", sameLength},
    {u"DOC", documentLength}, {u"REG", browserSetting}, {u"SHC", favorite},
};

// A browser line names no sub-question, so the notice has none either.
PointResult unknownCode()
{
    return PointResult::failed(QStringLiteral("第小题") + noSuchRequirement());
}

PointResult gradeBrowserPoint(const BrowserPoint &p)
{
    if (p.line.field1.contains(QLatin1Char('.')) && !target(p).isFile())
        return PointResult::failed(QStringLiteral("没有找到文件。 ") + p.line.field1);
    return runCheck<BrowserPoint>(BrowserChecks, p.line.code, p, unknownCode());
}

const QStringList BrowserImages{QStringLiteral("webbrowser.exe"), QStringLiteral("browsim.exe")};

void endBrowsers(const GradingContext &context)
{
    if (!context.endProcesses)
        return;
    for (const QString &image : BrowserImages)
        context.endProcesses(image);
}
} // namespace

BrowserLine browserLine(const QString &line)
{
    // Positions of the first five "|", 0 for those the line lacks.
    qsizetype bars[5] = {};
    qsizetype from = 1;
    for (qsizetype &bar : bars) {
        bar = inStr(from, line, u"|");
        if (bar == 0)
            break;
        from = bar + 1;
    }
    // The text after bar i up to bar i + 1 (to the end without it); "" when
    // bar i is missing.
    const auto between = [&](int i) -> QString {
        if (bars[i] == 0)
            return {};
        return i + 1 < 5 && bars[i + 1] != 0 ? mid(line, bars[i] + 1, bars[i + 1] - bars[i] - 1)
                                             : mid(line, bars[i] + 1);
    };
    BrowserLine fields;
    fields.code = mid(line, 1, 3);
    if (bars[0] != 0)
        fields.field1 = bars[1] != 0 ? mid(line, 5, bars[1] - bars[0] - 1) : mid(line, 5);
    fields.field2 = between(1);
    fields.field3 = between(2);
    fields.field4 = between(3);
    if (bars[4] != 0)
        fields.rest = mid(line, bars[4] + 1);
    return fields;
}

PointHead browserPointHead(int number, const QString &line)
{
    PointHead head;
    head.number = number;
    head.line = line;
    head.weight = 1;
    head.penalty = 0;
    return head;
}

void gradeInternetRow(QuestionRow &row, const GradingContext &context)
{
    endBrowsers(context);
    const QString folder = platform::paths::fromData(row.folder);
    const Grader grader{QStringLiteral("Internet网页"),
                        [&](const PointHead &head) {
                            return gradeBrowserPoint(
                                BrowserPoint{browserLine(head.line), folder, context.dataFolder, context.separator});
                        },
                        browserPointHead};
    gradeRow(row, context, grader);
    endBrowsers(context);
}

} // namespace grading
} // namespace exampad
