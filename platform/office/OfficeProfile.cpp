#include "platform/office/OfficeProfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace platform::office {

namespace {
const QByteArray LastVersionKey = "ooSetupLastVersion";

// Link modes: Calc's 1 and Writer's 0 are "never"; a recalculation mode of
// 1 is "never recalculate on load".
const ProfileSetting Settings[] = {
    {"/org.openoffice.Office.Common/Security/Scripting", "MacroSecurityLevel", "3"},
    {"/org.openoffice.Office.Common/Security/Scripting", "DisableMacrosExecution", "true"},
    {"/org.openoffice.Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true"},
    {"/org.openoffice.Office.Calc/Content/Update", "Link", "1"},
    {"/org.openoffice.Office.Writer/Content/Update", "Link", "0"},
    {"/org.openoffice.Office.Calc/Formula/Load", "OOXMLRecalcMode", "1"},
    {"/org.openoffice.Office.Calc/Formula/Load", "ODFRecalcMode", "1"},
};

QByteArray itemOf(const QByteArray &path, const QByteArray &name, const QByteArray &value)
{
    return "<item oor:path=\"" + path + "\"><prop oor:name=\"" + name + "\" oor:op=\"fuse\"><value>" + value +
           "</value></prop></item>\n";
}

// The office writes one item a line; a line setting the same property is
// replaced, so a value the office kept from before never wins.
void setItem(QByteArray &content, const ProfileSetting &setting)
{
    const QByteArray head =
        "<item oor:path=\"" + QByteArray(setting.path) + "\"><prop oor:name=\"" + setting.name + "\"";
    QList<QByteArray> lines = content.split('\n');
    lines.removeIf([&](const QByteArray &line) { return line.trimmed().startsWith(head); });
    content = lines.join('\n');
    const QByteArray item = itemOf(setting.path, setting.name, setting.value);
    content.insert(content.lastIndexOf("</oor:items>"), item);
}
} // namespace

std::span<const ProfileSetting> lockedDownSettings()
{
    return Settings;
}

QString officeVersion(const QString &programFolder)
{
    QFile file(QDir(programFolder).filePath(QStringLiteral("bootstraprc")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // ProductKey=LibreOffice 7.4
    static const QRegularExpression key(QStringLiteral("^ProductKey=.*?(\\d+\\.\\d+)\\s*$"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = key.match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool seedProfile(const QString &profileFolder, const QString &version)
{
    const QString userFolder = QDir(profileFolder).filePath(QStringLiteral("user"));
    if (!QDir().mkpath(userFolder))
        return false;
    const QString path = QDir(userFolder).filePath(QStringLiteral("registrymodifications.xcu"));
    QByteArray content;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        content = existing.readAll();
        existing.close();
    }
    if (!content.contains("</oor:items>")) {
        // missing or unreadable: start it again
        content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                  "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                  "</oor:items>\n";
    }
    const QByteArray before = content;
    // Without a version the office still starts, only slowly.
    if (!version.isEmpty() && !content.contains(LastVersionKey)) {
        content.insert(content.lastIndexOf("</oor:items>"),
                       itemOf("/org.openoffice.Setup/Product", LastVersionKey, version.toUtf8()));
    }
    for (const ProfileSetting &setting : Settings)
        setItem(content, setting);
    if (content == before)
        return true;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(content);
    return out.commit();
}

QString profileUrl(const QString &profileFolder)
{
    return QString::fromLatin1(QUrl::fromLocalFile(QDir(profileFolder).absolutePath()).toEncoded());
}

} // namespace platform::office
