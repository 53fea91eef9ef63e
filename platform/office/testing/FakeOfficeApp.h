#pragma once

#include "platform/office/OfficeDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The office over fake documents, for grading-logic tests: a file opens as
// the document registered for its exact bytes (the graders copy files
// before opening), if it is of the kind asked for.
namespace platform::office {

class FakeOfficeApp : public OfficeApp
{
public:
    // A fake reader (FakeWordDocument, ...): every open gets a fresh copy.
    template <typename Document> void addDocument(const QByteArray &content, const Document &document)
    {
        m_documents.push_back({content, Document::Kind, [document] { return std::make_unique<Document>(document); }});
    }
    // A document of a kind that has no fake reader: it opens, tells its
    // kind and closes.
    void addDocument(const QByteArray &content, DocumentKind kind);
    // While unavailable every open fails as an office that cannot start.
    void setUnavailable(bool unavailable) { m_unavailable = unavailable; }

    OfficeOpenResult openDocument(const QString &path, DocumentKind expected) override;
    void stopOffice() override { ++m_stops; }
    void startInBackground(DocumentKind first) override
    {
        ++m_startRequests;
        m_startKinds.push_back(first);
    }

    const QStringList &openedPaths() const { return m_opened; }
    int stops() const { return m_stops; }
    int startRequests() const { return m_startRequests; }
    // The kind each start request asked to be warmed up first.
    const std::vector<DocumentKind> &startKinds() const { return m_startKinds; }

private:
    struct Registered
    {
        QByteArray content;
        DocumentKind kind;
        std::function<std::unique_ptr<OfficeDocument>()> make;
    };
    std::vector<Registered> m_documents;
    QStringList m_opened;
    int m_stops = 0;
    int m_startRequests = 0;
    std::vector<DocumentKind> m_startKinds;
    bool m_unavailable = false;
};

} // namespace platform::office
