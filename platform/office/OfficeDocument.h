#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <utility>

// What every office document and the office that opens them share, whatever
// their kind. One office opens text documents, spreadsheets and
// presentations; each kind has its own reader class derived from
// OfficeDocument, which a grader gets through openAs<Reader>().
namespace platform::office {

enum class DocumentKind {
    TextDocument, // Word's documents
    Spreadsheet,  // Excel's workbooks
    Presentation, // PowerPoint's presentations
};

// "text document", "spreadsheet", "presentation" (for messages and logs).
QString documentKindName(DocumentKind kind);

class OfficeDocument
{
public:
    virtual ~OfficeDocument();

    virtual DocumentKind kind() const = 0;
    // False once the document was closed or its office stopped.
    virtual bool isOpen() const = 0;
    // Closes without saving; reads afterwards are absent.
    virtual void close() = 0;
};

enum class OpenFailure {
    None,
    FileMissing,       // no such file
    NotADocument,      // no office document at all (text, random bytes, empty)
    WrongKind,         // an office document of another kind than asked for
    OfficeUnavailable, // the office could not be started or reached
    LoadFailed,        // the office refused the file
    TimedOut,          // the office did not answer in time and was stopped
};

template <typename Document> struct OpenResult
{
    std::unique_ptr<Document> document;
    // The kind the file turned out to be; nothing when it is no office
    // document or was not looked at (missing, office unavailable).
    std::optional<DocumentKind> found;
    OpenFailure failure = OpenFailure::None;
    QString error;

    bool ok() const { return document != nullptr; }
};

using OfficeOpenResult = OpenResult<OfficeDocument>;

// Documents.Open, Workbooks.Open and Presentations.Open in one: the office
// every grader opens documents in.
class OfficeApp
{
public:
    virtual ~OfficeApp();
    // Opens hidden and read-only; macros never run, links are not updated.
    // A file of another kind than `expected` is not opened: the result
    // says WrongKind and which kind it is.
    virtual OfficeOpenResult openDocument(const QString &path, DocumentKind expected) = 0;
    // Ends our own office, as the graders' "end the application" steps do;
    // the next open starts it again. Open documents become absent.
    virtual void stopOffice() = 0;
    // Starts the office in the background when none runs, so that a later
    // open finds it ready, and warms it up for documents of kind `first`
    // before the others; returns at once, whatever the office does.
    virtual void startInBackground(DocumentKind first) { (void)first; }
};

// The result with its document as the reader `Document` (a class with a
// static `Kind`). A document of another class is closed and fails the open.
template <typename Document> OpenResult<Document> narrowed(OfficeOpenResult opened)
{
    OpenResult<Document> r{nullptr, opened.found, opened.failure, std::move(opened.error)};
    if (!opened.document)
        return r;
    if (auto *reader = dynamic_cast<Document *>(opened.document.get())) {
        opened.document.release();
        r.document.reset(reader);
        return r;
    }
    opened.document->close();
    r.failure = OpenFailure::LoadFailed;
    r.error = QStringLiteral("no reader for a ") + documentKindName(opened.document->kind());
    return r;
}

// Opens `path` as a document of the reader's kind, e.g.
// openAs<WordDocument>(app, path).
template <typename Document> OpenResult<Document> openAs(OfficeApp &app, const QString &path)
{
    return narrowed<Document>(app.openDocument(path, Document::Kind));
}

} // namespace platform::office
