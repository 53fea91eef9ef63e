#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

class QWebEngineProfile;

// The page area: a web view held to the question's pages folder, whose links
// that ask for a new window load in place, and whose context menu offers only
// what the simulated browser does with a page (save a picture or a link's
// target, copy).
namespace browsim {

// Every request the profile's pages make, whatever made it (a frame, a
// picture, a script, a download), is refused unless it names a regular file
// of the pages folder at `root`.
class PageRequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    PageRequestGuard(QString root, QObject *parent);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QString m_root;
};

class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    BrowserPage(QWebEngineProfile *profile, QString root, QObject *parent);

    // A new window's first address, held to the same rule as a link.
    void openFromNewWindow(const QUrl &url);

signals:
    // The page stays where it is: `url` lies outside the pages folder.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // A stand-in page takes the new window's first navigation and hands it
    // to this page, so the history of this run goes on.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    bool mayOpen(const QUrl &url) const;

    QString m_root;
};

class BrowserView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit BrowserView(QWidget *parent);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace browsim
