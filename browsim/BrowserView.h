#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineProfile;

// The page area: a web view whose links that ask for a new window load in
// place, and whose context menu offers only what the simulated browser
// does with a page (save a picture or a link's target, copy).
namespace browsim {

class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    BrowserPage(QWebEngineProfile *profile, QObject *parent);

protected:
    // A stand-in page takes the new window's first navigation and hands it
    // to this page, so the history of this run goes on.
    QWebEnginePage *createWindow(WebWindowType type) override;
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
