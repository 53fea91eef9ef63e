#include "platform/office/OfficeDocument.h"

namespace platform::office {

OfficeDocument::~OfficeDocument() = default;
OfficeApp::~OfficeApp() = default;

QString documentKindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::TextDocument:
        return QStringLiteral("text document");
    case DocumentKind::Spreadsheet:
        return QStringLiteral("spreadsheet");
    case DocumentKind::Presentation:
        break;
    }
    return QStringLiteral("presentation");
}

} // namespace platform::office
