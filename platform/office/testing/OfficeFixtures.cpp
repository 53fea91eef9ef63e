/*
 * Builds the fixtures for tests against a real office. The constructor collects a folder's flat
 * ODF sources, converts them into each requested format inside its temporary folder, copies every
 * result to a "<name>-<format>.rar" file, and only then starts one office session on a profile of
 * its own. The first failure sets m_error and returns with no session, so ok() has to be checked
 * before session() is used. path() finds those copies, and zipFolder() packs hand-written parts
 * through the zip writer.
 */
#include "platform/office/testing/OfficeFixtures.h"
#include "platform/office/testing/ZipPackage.h"

#include <QDirIterator>

#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace platform::office {

QStringList OfficeFixtures::defaultFormats()
{
    return {QStringLiteral("odt"), QStringLiteral("doc"), QStringLiteral("docx")};
}

OfficeFixtures::OfficeFixtures(const QString &sourceFolder, const QStringList &formats)
{
    // This is checked before anything is converted, so a machine without the office gets this
    // error and never gets a session.
    if (!OfficeSession::isInstalled()) {
        m_error = QStringLiteral("LibreOffice is not installed");
        return;
    }
    const QDir sources(sourceFolder);
    QStringList sourceFiles;
    const QStringList flat = {QStringLiteral("*.fodt"), QStringLiteral("*.fods"), QStringLiteral("*.fodp")};
    for (const QString &name : sources.entryList(flat, QDir::Files))
        sourceFiles << sources.filePath(name);
    if (sourceFiles.isEmpty()) {
        m_error = QStringLiteral("no flat ODF sources in ") + sourceFolder;
        return;
    }
    // The conversions write into m_folder, so its temporary directory removes them together with
    // the fixtures. The converter's profile is kept apart from the "profile" folder the session
    // uses later.
    const QString converted = m_folder.filePath(QStringLiteral("converted"));
    QDir().mkpath(converted);
    for (const QString &format : formats) {
        QElapsedTimer timer;
        timer.start();
        const ConvertResult r =
            convertDocuments(sourceFiles, converted, format, m_folder.filePath(QStringLiteral("convert-profile")));
        if (!r.ok) {
            m_error = r.error;
            return;
        }
        qInfo("converted %lld fixtures to %s in %lld ms", qlonglong(sourceFiles.size()), qPrintable(format),
              qlonglong(timer.elapsed()));
        // completeBaseName drops only the last suffix, so "report.odt" for "doc" becomes
        // "report-doc.rar". If a target of that name already exists, the copy fails and
        // construction stops.
        for (const QString &out : r.outputPaths) {
            const QString rar = m_folder.filePath(QFileInfo(out).completeBaseName() + QLatin1Char('-') + format +
                                                  QStringLiteral(".rar"));
            if (!QFile::copy(out, rar)) {
                m_error = QStringLiteral("cannot copy ") + out;
                return;
            }
        }
    }
    OfficeOptions options;
    options.profileFolder = m_folder.filePath(QStringLiteral("profile"));
    m_session = std::make_unique<OfficeSession>(options);
}

QString OfficeFixtures::path(const QString &name, const QString &format) const
{
    const QString p = m_folder.filePath(name + QLatin1Char('-') + format + QStringLiteral(".rar"));
    // A missing file gives an empty string rather than a path, which is how callers tell that no
    // such fixture was made.
    return QFileInfo::exists(p) ? p : QString();
}

QString officeMadeFolder(const QString &kind)
{
    const QString shared = qEnvironmentVariable("EXAMSUITE_SHARED_DIR");
    if (shared.isEmpty())
        return QString();
    const QString folder = QDir(shared).filePath(QStringLiteral("testdata/office-made/") + kind);
    return QFileInfo(folder).isDir() ? folder : QString();
}

bool zipFolder(const QString &partsFolder, const QString &zipPath)
{
    QList<zip::Part> parts;
    QDirIterator files(partsFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Entry names are relative to partsFolder: "<folder>/xl/workbook.xml" becomes
        // "xl/workbook.xml". Hidden files are included, and one unreadable file fails the whole
        // package before anything is written.
        parts.append({QDir(partsFolder).relativeFilePath(path), file.readAll()});
    }
    return zip::writePackage(zipPath, parts);
}

} // namespace platform::office
