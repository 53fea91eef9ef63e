#pragma once

#include "platform/office/OfficeSession.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// For tests against the real office: our flat ODF sources converted once
// into each format, each copied to a name ending in ".rar" as the graders'
// work copies are, and one office session to open them with.
namespace platform::office {

class OfficeFixtures
{
public:
    // Converts every flat ODF source ("*.fodt", "*.fods", "*.fodp") of
    // `sourceFolder` into each of `formats`; a folder holds one kind.
    explicit OfficeFixtures(const QString &sourceFolder, const QStringList &formats = defaultFormats());

    static QStringList defaultFormats();

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // "<name>-<format>.rar" made from "<name>.fod?"; empty when there is none.
    QString path(const QString &name, const QString &format) const;
    QString folder() const { return m_folder.path(); }

    OfficeSession &session() { return *m_session; }

private:
    QTemporaryDir m_folder;
    QString m_error;
    std::unique_ptr<OfficeSession> m_session;
};

// Zips the files under `partsFolder` into `zipPath`, named by their paths
// inside it: an OOXML package from parts we wrote by hand. False when the
// package cannot be written.
bool zipFolder(const QString &partsFolder, const QString &zipPath);

// The folder of real Office-made documents of one kind ("word", "excel",
// "powerpoint") beside the clone, from EXAMSUITE_SHARED_DIR; empty when
// absent. Tests read them there and never copy them into the project.
QString officeMadeFolder(const QString &kind);

} // namespace platform::office
