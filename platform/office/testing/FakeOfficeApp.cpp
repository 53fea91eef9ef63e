/*
 * Opens files as the fake documents registered for their exact bytes, and supplies a minimal
 * document for kinds that have no fake reader. Each open records the path, then checks in turn
 * that the file can be read, that the office is available, and that some registration's content
 * equals the whole file.
 */
#include "platform/office/testing/FakeOfficeApp.h"

#include <QFile>

namespace platform::office {

namespace {

class FakePlainDocument : public OfficeDocument
{
public:
    // Has only a kind and an open flag; closing it is the one change it supports.
    explicit FakePlainDocument(DocumentKind kind)
        : m_kind(kind)
    {}
    DocumentKind kind() const override { return m_kind; }
    bool isOpen() const override { return !m_closed; }
    void close() override { m_closed = true; }

private:
    DocumentKind m_kind;
    bool m_closed = false;
};

} // namespace

void FakeOfficeApp::addDocument(const QByteArray &content, DocumentKind kind)
{
    m_documents.push_back({content, kind, [kind] { return std::make_unique<FakePlainDocument>(kind); }});
}

OfficeOpenResult FakeOfficeApp::openDocument(const QString &path, DocumentKind expected)
{
    m_opened.append(path);
    OfficeOpenResult result;
    QFile file(path);
    // The file is read before the availability check, so a missing file reports FileMissing even
    // while the office is set unavailable.
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = OpenFailure::FileMissing;
        result.error = QStringLiteral("no such file: ") + path;
        return result;
    }
    if (m_unavailable) {
        result.failure = OpenFailure::OfficeUnavailable;
        result.error = QStringLiteral("the office is unavailable");
        return result;
    }
    const QByteArray content = file.readAll();
    // The first registration whose bytes match decides; its kind goes into found even when it is
    // the wrong kind, and a matching open calls make, so each open gets its own document.
    for (const Registered &registered : m_documents) {
        if (registered.content != content)
            continue;
        result.found = registered.kind;
        if (registered.kind != expected) {
            result.failure = OpenFailure::WrongKind;
            result.error =
                QStringLiteral("a %1, not a %2").arg(documentKindName(registered.kind), documentKindName(expected));
            return result;
        }
        result.document = registered.make();
        return result;
    }
    result.failure = OpenFailure::NotADocument;
    result.error = QStringLiteral("not a document: ") + path;
    return result;
}

} // namespace platform::office
