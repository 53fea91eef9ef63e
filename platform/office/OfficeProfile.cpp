#include "platform/office/OfficeProfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace platform::office {

namespace {
const QByteArray LastVersionKey = "ooSetupLastVersion";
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
    if (version.isEmpty())
        return true; // nothing to seed with; the office still starts, slowly
    const QString path = QDir(userFolder).filePath(QStringLiteral("registrymodifications.xcu"));
    const QByteArray item = "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"" + LastVersionKey +
                            "\" oor:op=\"fuse\"><value>" + version.toUtf8() + "</value></prop></item>\n";
    QByteArray content;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        content = existing.readAll();
        existing.close();
        if (content.contains(LastVersionKey))
            return true;
        const qsizetype end = content.lastIndexOf("</oor:items>");
        if (end < 0)
            content.clear(); // unreadable: start it again
        else
            content.insert(end, item);
    }
    if (content.isEmpty()) {
        content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                  "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
                  item + "</oor:items>\n";
    }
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
