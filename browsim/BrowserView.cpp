/*
 * Holds the web view to the pages folder at three points. The profile's request interceptor blocks
 * every request outside the folder. BrowserPage refuses navigations it may not open. A page asking
 * for a new window gets a short-lived page that hands its first address back. The view's context
 * menu comes from pageMenuFor, and its items trigger the engine's own web actions.
 */
#include "browsim/BrowserView.h"

#include "browsim/BrowserMenus.h"
#include "browsim/PageFolder.h"

#include <QContextMenuEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QWebEngineContextMenuRequest>

namespace browsim {

namespace {
Q_LOGGING_CATEGORY(lcGuard, "browsim")

// Lives only until the new window's first navigation, which it refuses and
// passes on.
class NewWindowPage : public QWebEnginePage
{
public:
    NewWindowPage(QWebEngineProfile *profile, BrowserPage *target)
        : QWebEnginePage(profile, target)
        , m_target(target)
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Only the first main-frame request is handed over; m_handedOver stops a second one before
        // deleteLater takes effect. Every request is refused, so this page never shows anything
        // itself.
        if (isMainFrame && !m_handedOver) {
            m_handedOver = true;
            m_target->openFromNewWindow(url);
            deleteLater();
        }
        return false;
    }

private:
    BrowserPage *m_target;
    bool m_handedOver = false;
};

// The return after the switch gives NoWebAction for a value outside the enum.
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

PageRequestGuard::PageRequestGuard(QString root, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_root(std::move(root))
{}

void PageRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // isPageFile decides. Anything else is logged with its resource type and blocked.
    if (isPageFile(info.requestUrl(), m_root))
        return;
    qCWarning(lcGuard).noquote() << "request refused, outside the pages folder:" << info.requestUrl().toString()
                                 << "type" << info.resourceType();
    info.block(true);
}

BrowserPage::BrowserPage(QWebEngineProfile *profile, QString root, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_root(std::move(root))
{}

bool BrowserPage::mayOpen(const QUrl &url) const
{
    return isPageFile(url, m_root) || isEmptyPage(url);
}

void BrowserPage::openFromNewWindow(const QUrl &url)
{
    if (!mayOpen(url)) {
        qCWarning(lcGuard).noquote() << "new window refused, outside the pages folder:" << url.toString();
        emit navigationRefused(url);
        return;
    }
    // Loaded into this page, so the new window's address joins this page's history like a followed
    // link.
    load(url);
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (mayOpen(url))
        return true;
    qCWarning(lcGuard).noquote() << "navigation refused, outside the pages folder:" << url.toString() << "type" << type
                                 << (isMainFrame ? "main frame" : "frame");
    // Only a refused main-frame navigation is signalled; a refused subframe is only logged.
    if (isMainFrame)
        emit navigationRefused(url);
    return false;
}

QWebEnginePage *BrowserPage::createWindow(WebWindowType)
{
    // A new page for each request; it deletes itself after handing over its first address.
    return new NewWindowPage(profile(), this);
}

BrowserView::BrowserView(QWidget *parent)
    : QWebEngineView(parent)
{}

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    // Describes what lies under the pointer; without it no menu appears.
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    if (!request)
        return;
    const bool onPicture = request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    const QList<PageMenuRow> rows =
        pageMenuFor(onPicture, request->linkUrl().isValid(), !request->selectedText().isEmpty());
    // Nothing applies, so no menu is shown rather than an empty one.
    if (rows.isEmpty())
        return;
    auto *menu = new QMenu(this);
    // A new menu is made for each right-click and freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PageMenuRow &row : rows) {
        const QWebEnginePage::WebAction action = actionFor(row.item);
        // The view is the connection's context object, so the connection ends with the view.
        menu->addAction(QString::fromUtf8(row.caption), this, [this, action] { page()->triggerAction(action); });
    }
    menu->popup(event->globalPos());
}

} // namespace browsim
