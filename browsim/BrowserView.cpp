#include "browsim/BrowserView.h"

#include "browsim/BrowserMenus.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineContextMenuRequest>

namespace browsim {

namespace {
// Lives only until the new window's first navigation, which it refuses and
// passes on.
class NewWindowPage : public QWebEnginePage
{
public:
    NewWindowPage(QWebEngineProfile *profile, QWebEnginePage *target)
        : QWebEnginePage(profile, target)
        , m_target(target)
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && !m_handedOver) {
            m_handedOver = true;
            m_target->load(url);
            deleteLater();
        }
        return false;
    }

private:
    QWebEnginePage *m_target;
    bool m_handedOver = false;
};

QWebEnginePage::WebAction actionFor(PageMenuItem item)
{
    switch (item) {
    case PageMenuItem::SavePicture:
        return QWebEnginePage::DownloadImageToDisk;
    case PageMenuItem::SaveLinkTarget:
        return QWebEnginePage::DownloadLinkToDisk;
    case PageMenuItem::CopySelection:
        return QWebEnginePage::Copy;
    }
    return QWebEnginePage::NoWebAction;
}
} // namespace

BrowserPage::BrowserPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{}

QWebEnginePage *BrowserPage::createWindow(WebWindowType)
{
    return new NewWindowPage(profile(), this);
}

BrowserView::BrowserView(QWidget *parent)
    : QWebEngineView(parent)
{}

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    if (!request)
        return;
    const bool onPicture = request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    const QList<PageMenuRow> rows =
        pageMenuFor(onPicture, request->linkUrl().isValid(), !request->selectedText().isEmpty());
    if (rows.isEmpty())
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PageMenuRow &row : rows) {
        const QWebEnginePage::WebAction action = actionFor(row.item);
        menu->addAction(QString::fromUtf8(row.caption), this, [this, action] { page()->triggerAction(action); });
    }
    menu->popup(event->globalPos());
}

} // namespace browsim
