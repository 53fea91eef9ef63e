#pragma once

#include "browsim/BrowserLayout.h"
#include "browsim/ExamState.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

namespace platform::dialogs {
class FileDialogs;
}

namespace browsim {

class BrowserView;

struct BrowserOptions
{
    QString programFolder;
    ExamState state;
    // Where Home goes.
    QUrl homePage;
    // Not owned; must outlive the window.
    platform::dialogs::FileDialogs *dialogs = nullptr;
    // File > Close: the program ends at once.
    std::function<void()> quit;
    // The one-shot emptying of the address box after start.
    int clearAddressMs = 100;
};

// The simulated browser: toolbar and status-bar pictures around a web view
// that shows the question's offline pages under the question's address.
class FrmIE : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmIE(BrowserOptions options, QWidget *parent = nullptr);
    ~FrmIE() override;

    // Field of the window: the target of the last Save As ("none" before
    // the first one).
    QString SaveName = QStringLiteral("none");

    QWebEngineProfile *profile() const { return m_profile.get(); }
    BrowserView *view() const { return m_view; }

    void Label6_Click(); // go
    void goBack();
    void goForward();
    void refresh();
    void goHome();
    void mnuFileOpen_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void mnuEditCopy_Click();
    void mnuHelpAbout_Click();

signals:
    // A page is shown and its caption, address box and status line follow it.
    void pageSettled();
    // A download ended, saved or not.
    void downloadEnded(bool saved);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPictures();
    void buildHotspots();
    void buildMenus();
    void placeControls();
    void navigate(const QString &pageName);
    void runAction(ToolAction action);
    void showHover(int index);
    void hideHovers();
    void pageLoaded();
    void htmlKnown(const QString &html);
    void saveDownload(QWebEngineDownloadRequest *download);
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void showRefused(const QUrl &url);
    QString dialogFolder() const;
    void saveFailed();

    BrowserOptions m_options;
    // The pages folder with its links resolved; empty, nothing may be shown.
    QString m_pageRoot;
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWidget *m_client = nullptr;
    BrowserView *m_view = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_status = nullptr;
    QHash<QString, QLabel *> m_pictures;
    QLabel *m_hover = nullptr;
    QLabel *m_goHover = nullptr;
    QList<QPixmap> m_hoverPictures;
    // Hotspots and the extra labels: what a click on each does.
    QHash<QObject *, ToolAction> m_clickable;
    QHash<QObject *, int> m_hotspotIndex;
    // The file name the dialogs last returned, offered again next time.
    QString m_lastDialogPath;
    // Counts shown pages, so a late answer about an earlier page is dropped.
    quint64 m_pageSerial = 0;
    // The last address refused, and whether that was since the page on show
    // began to load.
    QUrl m_refusedUrl;
    bool m_refusedWhileLoading = false;
};

} // namespace browsim
