#pragma once

#include "platform/office/OfficeDocument.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// Our own private, headless office, reached through UNO. One session serves
// every document the graders open, of every kind; the office starts on the
// first open and again on the next open after it was stopped or killed.
namespace platform::office {

// Our in-office reader library: the one beside the program, else the one
// the build made.
QString defaultReaderComponent();

// Our office's address space with any real document loaded stays well
// below 2 GiB; see OfficeOptions::addressSpaceLimit.
inline constexpr qint64 DefaultAddressSpaceLimit = qint64(3) << 30;

struct OfficeOptions
{
    QString programFolder = QStringLiteral("/usr/lib/libreoffice/program");
    // The office's user profile; empty: a temporary folder of this session.
    QString profileFolder;
    // The profile is ours alone to throw away: when the office cannot start
    // on it, it is emptied and the start tried once more on a new one.
    bool remakeBrokenProfile = false;
    // Every call into the office; past it the office is killed.
    std::chrono::milliseconds callTimeLimit{20000};
    // Starting and connecting to the office.
    std::chrono::milliseconds startTimeLimit{30000};
    // The office's address space (bytes, 0: none): several times what the
    // largest real student document makes it use, so that a document that
    // expands without end (a zip bomb) ends the office within seconds
    // instead of filling the machine's memory. The office never reaches the
    // network whatever this says.
    qint64 addressSpaceLimit = DefaultAddressSpaceLimit;
    // Our reads the office runs in its own process (a library of ours it
    // loads); empty, or a file that is not there: every read is made from
    // here, request by request (the same readings, slower).
    QString readerComponent = defaultReaderComponent();
    // The warm-up after a background start takes its next step only when
    // no call has ended for this long: it never comes between the calls of
    // a grading.
    std::chrono::milliseconds warmUpPause{500};
};

class OfficeSession : public OfficeApp
{
public:
    explicit OfficeSession(OfficeOptions options = {});
    // Kills our office; documents still open become absent.
    ~OfficeSession() override;
    OfficeSession(const OfficeSession &) = delete;
    OfficeSession &operator=(const OfficeSession &) = delete;

    OfficeOpenResult openDocument(const QString &path, DocumentKind expected) override;
    void stopOffice() override;
    // Queued on the office's own thread; never waited on here.
    void startInBackground(DocumentKind first) override;

    // The limit of every later call into the office.
    void setCallTimeLimit(std::chrono::milliseconds limit);
    // Our office's process group, 0 while none runs (for diagnostics).
    qint64 officeProcessGroup() const;
    // How long the latest start took, from spawn to a working connection.
    std::chrono::milliseconds lastStartTime() const;
    // Steps the warm-up of the latest background start has taken, of
    // warmUpStepCount() (for diagnostics).
    int warmUpStepsTaken() const;
    static int warmUpStepCount();

    // Whether the office and its launcher are installed there.
    static bool isInstalled(const QString &programFolder = OfficeOptions().programFolder);

    struct Core;

private:
    std::shared_ptr<Core> m_core;
};

struct ConvertResult
{
    bool ok = false;
    QStringList outputPaths; // one per source, in order
    QString error;
};

// Converts documents with `soffice --headless --convert-to` (format "odt",
// "doc", "docx", ...) into `outputFolder`, with a profile of its own in
// `profileFolder`. Used to make documents from our flat ODF sources.
ConvertResult convertDocuments(const QStringList &sources, const QString &outputFolder, const QString &format,
                               const QString &profileFolder, const OfficeOptions &options = {});

} // namespace platform::office
