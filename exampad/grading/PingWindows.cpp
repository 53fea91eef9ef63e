#include "exampad/grading/PingWindows.h"

#include "exampad/grading/ArchiveListing.h"
#include "exampad/grading/GradingContract.h"
#include "exampad/grading/StudentFiles.h"
#include "exampad/grading/Usershares.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QSysInfo>

namespace exampad {

namespace grading {

namespace {
using platform::vb::mid;
using platform::vb::trim;

const QChar Backslash = QLatin1Char('\\');

// `name` inside the data folder path `folder` ("" for the question folder).
QString under(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + Backslash + name;
}

// ‹dir›: the sub-folder with its backslash, as the messages show it.
QString dirPart(const WindowsPoint &p)
{
    return p.subFolder.isEmpty() ? QString() : p.subFolder + Backslash;
}

// ‹target›: where a move or copy goes.
QString targetPart(const WindowsPoint &p)
{
    return p.extraText.isEmpty() ? QString() : p.extraText + Backslash;
}

StudentPath item(const WindowsPoint &p)
{
    return findInFolder(p.folder, under(p.subFolder, p.itemName));
}

StudentPath itemFolder(const WindowsPoint &p)
{
    return findInFolder(p.folder, p.subFolder);
}

StudentPath targetFolder(const WindowsPoint &p)
{
    return findInFolder(p.folder, p.extraText);
}

StudentPath targetItem(const WindowsPoint &p)
{
    return findInFolder(p.folder, under(p.extraText, p.itemName));
}

StudentPath renamedItem(const WindowsPoint &p)
{
    return findInFolder(p.folder, under(p.subFolder, p.extraText));
}

// No longer there; a path that would leave the folder is never "gone".
bool fileGone(const StudentPath &path)
{
    return path.contained && !path.isFile();
}

bool folderGone(const StudentPath &path)
{
    return path.contained && !path.isFolder();
}

bool noContentRequired(const QString &extra)
{
    return extra.isEmpty() || extra == QStringLiteral("无内容");
}

PointResult passIf(bool passes, const QString &message)
{
    return passes ? PointResult::passed() : PointResult::failed(message);
}

PointResult fileWithFirstLine(const WindowsPoint &p)
{
    const StudentPath file = item(p);
    if (!file.isFile())
        return PointResult::failed(QStringLiteral("  没有找到文件") + dirPart(p) + p.itemName +
                                   QStringLiteral("，考生没有建立或文件内容有误。"));
    const QString expected = trim(p.extraText);
    if (noContentRequired(expected))
        return PointResult::passed();
    const TextMatch match = matchTextFile(file.path, TextOrigin::Student, [&expected](const QString &text) {
        return trim(platform::text::splitLines(text).value(0)) == expected;
    });
    if (match.matched)
        return PointResult::passed(match.note);
    return PointResult::failedWithoutPenalty(QStringLiteral(" 题目要求建立文件") + dirPart(p) + p.itemName +
                                                 QStringLiteral("，考生文件内容有误。"),
                                             match.note);
}

// Every line without its characters up to the blank, joined and trimmed.
QString packedText(const QStringList &lines)
{
    QString packed;
    for (const QString &line : lines) {
        for (const QChar c : line) {
            if (c.unicode() > 32)
                packed.append(c);
        }
    }
    return trim(packed);
}

PointResult fileContainingText(const WindowsPoint &p)
{
    const QString prefix = QStringLiteral("  题目要求建立文件") + dirPart(p) + p.itemName;
    const StudentPath file = item(p);
    if (!file.isFile())
        return PointResult::failed(prefix + QStringLiteral("，考生没有建立或文件内容有误。"));
    const QString expected = trim(p.extraText);
    if (noContentRequired(expected))
        return PointResult::passed();
    const TextMatch match = matchTextFile(file.path, TextOrigin::Student, [&expected](const QString &text) {
        return packedText(platform::text::splitLines(text)).contains(expected);
    });
    if (match.matched)
        return PointResult::passed(match.note);
    return PointResult::failedWithoutPenalty(prefix + QStringLiteral("，考生文件内容有误。"), match.note);
}

PointResult folderMade(const WindowsPoint &p)
{
    return passIf(item(p).isFolder(), QStringLiteral("  题目要求建立文件夹") + dirPart(p) + p.itemName +
                                          QStringLiteral("，考生没有建立。"));
}

PointResult fileRenamed(const WindowsPoint &p)
{
    const StudentPath renamed = renamedItem(p);
    return passIf(fileGone(item(p)) && renamed.isFile(), QStringLiteral("  题目要求重命名文件") + dirPart(p) +
                                                             p.itemName + QStringLiteral("为") + p.extraText +
                                                             QStringLiteral("，考生没有重命名。"));
}

PointResult folderRenamed(const WindowsPoint &p)
{
    const StudentPath renamed = renamedItem(p);
    return passIf(folderGone(item(p)) && renamed.isFolder(), QStringLiteral("  题目要求重命名文件夹") + dirPart(p) +
                                                                 p.itemName + QStringLiteral("为") + p.extraText +
                                                                 QStringLiteral("，考生没有重命名。"));
}

PointResult fileMoved(const WindowsPoint &p)
{
    return passIf(fileGone(item(p)) && targetFolder(p).isFolder() && targetItem(p).isFile(),
                  QStringLiteral("  题目要求移动文件") + dirPart(p) + p.itemName + QStringLiteral("到") +
                      targetPart(p) + QStringLiteral("，考生移动有误。"));
}

PointResult folderMoved(const WindowsPoint &p)
{
    return passIf(folderGone(item(p)) && targetFolder(p).isFolder() && targetItem(p).isFolder(),
                  QStringLiteral("  题目要求移动文件夹") + dirPart(p) + p.itemName + QStringLiteral("到") +
                      targetPart(p) + QStringLiteral("，考生移动有误。"));
}

PointResult fileDeleted(const WindowsPoint &p)
{
    return passIf(fileGone(item(p)) && itemFolder(p).isFolder(),
                  QStringLiteral("  题目要求删除文件") + p.itemName + QStringLiteral("，考生删除有误。"));
}

PointResult folderDeleted(const WindowsPoint &p)
{
    return passIf(folderGone(item(p)) && itemFolder(p).isFolder(),
                  QStringLiteral("  题目要求删除文件夹") + p.itemName + QStringLiteral("，考生删除有误。"));
}

PointResult fileCopied(const WindowsPoint &p)
{
    return passIf(item(p).isFile() && targetItem(p).isFile(), QStringLiteral("  题目要求复制文件") + dirPart(p) +
                                                                  p.itemName + QStringLiteral("到") + targetPart(p) +
                                                                  QStringLiteral("，考生没有复制。"));
}

PointResult folderCopied(const WindowsPoint &p)
{
    return passIf(item(p).isFolder() && targetItem(p).isFolder(),
                  QStringLiteral("  题目要求复制文件夹") + dirPart(p) + p.itemName + QStringLiteral("到") +
                      targetPart(p) + QStringLiteral("，考生没有复制。"));
}

enum class Kind { File, Folder };

bool isKind(const StudentPath &path, Kind kind)
{
    return kind == Kind::File ? path.isFile() : path.isFolder();
}

PointResult madeReadOnly(const WindowsPoint &p, Kind kind)
{
    const QString noun = kind == Kind::File ? QStringLiteral("文件") : QStringLiteral("文件夹");
    const QString prefix =
        QStringLiteral("  题目要求将") + noun + dirPart(p) + p.itemName + QStringLiteral("属性改为只读，");
    const StudentPath path = item(p);
    if (!isKind(path, kind))
        return PointResult::failed(prefix + QStringLiteral("没有找到该") + noun + QStringLiteral("。"));
    return passIf(isReadOnly(path.path),
                  prefix + QStringLiteral("该") + noun + QStringLiteral("不是只读") + noun + QStringLiteral("。"));
}

PointResult fileReadOnly(const WindowsPoint &p)
{
    return madeReadOnly(p, Kind::File);
}

PointResult folderReadOnly(const WindowsPoint &p)
{
    return madeReadOnly(p, Kind::Folder);
}

// The item's own name with a dot in front, as a file manager hides it.
QString dotName(const QString &itemName)
{
    const QString name = platform::paths::fromData(itemName);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return name.left(slash + 1) + QLatin1Char('.') + name.mid(slash + 1);
}

// Hidden is either the name with a leading dot, or the name listed in the
// folder's ".hidden".
PointResult madeHidden(const WindowsPoint &p, Kind kind)
{
    const QString noun = kind == Kind::File ? QStringLiteral("文件") : QStringLiteral("文件夹");
    const QString prefix =
        QStringLiteral("  题目要求将") + noun + dirPart(p) + p.itemName + QStringLiteral("属性改为隐藏，");
    const StudentPath path = item(p);
    if (isKind(path, kind) && isHidden(path.path))
        return PointResult::passed();
    if (isKind(findInFolder(p.folder, under(p.subFolder, dotName(p.itemName))), kind))
        return PointResult::passed();
    if (isKind(path, kind))
        return PointResult::failed(prefix + QStringLiteral("该") + noun + QStringLiteral("不是隐藏") + noun +
                                   QStringLiteral("。"));
    return PointResult::failed(prefix + QStringLiteral("没有找到该") + noun + QStringLiteral("。"));
}

PointResult fileHidden(const WindowsPoint &p)
{
    return madeHidden(p, Kind::File);
}

PointResult folderHidden(const WindowsPoint &p)
{
    return madeHidden(p, Kind::Folder);
}

// The file the share makes reachable, when the share lies in the question
// folder; the share's own definition says what others may do with it.
PointResult shared(const WindowsPoint &p, ShareAccess wanted)
{
    const QString shownPath = QStringLiteral("smb://") + QSysInfo::machineHostName() + QLatin1Char('/') + p.extraText +
                              QLatin1Char('/') + platform::paths::fromData(p.itemName);
    const PointResult notShared = PointResult::failed(QStringLiteral("  题目要求将文件夹") + dirPart(p) +
                                                      QStringLiteral("共享，考生没有共享。") + shownPath);
    const UsershareQuery query = lookUpUsershare(trim(p.extraText));
    if (query.status == UsershareQuery::Unavailable) {
        qCInfo(lcGrading).noquote() << QStringLiteral("grading: no Samba usershares:") << query.error;
        return PointResult::notCheckable(QStringLiteral("本机没有可用的 Samba 用户共享，未检查共享"));
    }
    if (query.status != UsershareQuery::Found || p.folder.isEmpty())
        return notShared;
    const QString folder = QDir(p.folder).absolutePath();
    if (!QDir::isAbsolutePath(query.share.path) || !platform::paths::isInside(folder, query.share.path))
        return notShared;
    const StudentPath file = findInFolder(query.share.path, p.itemName);
    if (!file.isFile() || !platform::paths::isInside(folder, file.path))
        return notShared;
    return passIf(query.share.everyone == wanted,
                  QStringLiteral("  文件夹") + dirPart(p) + QStringLiteral("共享改写错误。"));
}

PointResult sharedReadOnly(const WindowsPoint &p)
{
    return shared(p, ShareAccess::ReadOnly);
}

PointResult sharedWritable(const WindowsPoint &p)
{
    return shared(p, ShareAccess::Full);
}

// The names, split at '/', occur one after the other in the entry's path.
bool entryHolds(const QString &entry, const QStringList &names)
{
    QStringList parts = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = windowsNameKey(part);
    for (qsizetype start = 0; start + names.size() <= parts.size(); ++start) {
        if (parts.mid(start, names.size()) == names)
            return true;
    }
    return false;
}

PointResult archiveHolds(const WindowsPoint &p)
{
    const QString prefix = QStringLiteral("  题目要求创建压缩文件") + p.itemName;
    const StudentPath file = item(p);
    if (!file.isFile())
        return PointResult::failed(prefix + QStringLiteral("，考生没有创建。"));
    const PointResult wrong =
        PointResult::failed(prefix + QStringLiteral("，考生创建文件有误。") + p.extraText + QStringLiteral("-"));
    const ArchiveListing listing = listArchive(file.path);
    if (!listing.ok || listing.entries.isEmpty())
        return wrong;
    QStringList names = platform::paths::fromData(trim(p.extraText)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return PointResult::passed();
    for (QString &name : names)
        name = windowsNameKey(name);
    for (const QString &entry : listing.entries) {
        if (entryHolds(entry, names))
            return PointResult::passed();
    }
    return wrong;
}

constexpr Check<WindowsPoint> WindowsChecks[] = {
    {u"MF", fileWithFirstLine}, {u"ME", fileContainingText}, {u"MD", folderMade},   {u"RE", fileRenamed},
    {u"RM", folderRenamed},     {u"MO", fileMoved},          {u"MM", folderMoved},  {u"DE", fileDeleted},
    {u"RD", folderDeleted},     {u"CF", fileCopied},         {u"CO", folderCopied}, {u"OR", fileReadOnly},
    {u"OM", folderReadOnly},    {u"HF", fileHidden},         {u"HM", folderHidden}, {u"SA", sharedReadOnly},
    {u"SB", sharedWritable},    {u"YS", archiveHolds},
};
} // namespace

WindowsPoint windowsPoint(const QString &line, const QString &folder)
{
    WindowsPoint point;
    point.folder = folder;
    point.checkCode = mid(line, 3, 2);
    const qsizetype at = platform::vb::inStr(line, u"@");
    QString rest;
    if (at == 0) {
        rest = mid(line, 5);
    } else {
        if (at > 5)
            point.subFolder = mid(line, 5, at - 5);
        rest = mid(line, at + 1);
    }
    const qsizetype hash = platform::vb::inStr(rest, u"#");
    if (hash == 0) {
        point.itemName = rest;
    } else {
        point.itemName = platform::vb::left(rest, hash - 1);
        point.extraText = mid(rest, hash + 1);
    }
    return point;
}

void gradeWindowsRow(QuestionRow &row, const GradingContext &context)
{
    const QString folder = platform::paths::fromData(row.folder);
    const Grader grader{QStringLiteral("WindowsXP"), [&folder](const PointHead &head) {
                            const WindowsPoint point = windowsPoint(head.line, folder);
                            return runCheck<WindowsPoint>(WindowsChecks, point.checkCode, point,
                                                          PointResult::failedWithoutPenalty(noSuchRequirement()));
                        }};
    gradeRow(row, context, grader);
}

} // namespace grading
} // namespace exampad
