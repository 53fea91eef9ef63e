/*
 * Builds and runs the browser window: picture labels with mouse-tracked hotspots over the toolbar,
 * an address box, a BrowserView on its own profile, a status label and the menu bar. The
 * constructor makes the profile first, then the controls, then lays them out and loads the blank
 * page; the destructor deletes the view before the profile. Mouse events of the pictures, labels,
 * hotspots and client all pass through eventFilter, which shows hover pictures and runs ToolAction
 * handlers. Loads flow from loadingChanged to pageLoaded, which sets the address, status and
 * title, then runs a script whose result htmlKnown turns into the final title before emitting
 * pageSettled.
 */
#include "browsim/FrmIE.h"

#include "browsim/BrowserMenus.h"
#include "browsim/BrowserView.h"
#include "browsim/Navigation.h"
#include "browsim/PageFolder.h"
#include "browsim/SaveAs.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "platform/text/Utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace browsim {

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "browsim")

namespace prompt = platform::prompt;
using platform::dialogs::DialogKind;
using platform::dialogs::FileChoice;

// The inner HTML of the first eleven elements, each after a carriage return;
// the title is cut out of it.
const char *const WebHtmlScript = "(function () {"
                                  "  var r = '';"
                                  "  try {"
                                  "    var all = document.all;"
                                  "    for (var i = 0; i < all.length && i < 11; i++) {"
                                  "      try { r += '\\r' + all[i].innerHTML; } catch (e) {}"
                                  "    }"
                                  "  } catch (e) {}"
                                  "  return r;"
                                  "})()";

const char *const DesignCaption = "网页浏览器";
const char *const SaveFailedText = "保存失败";
const char *const SourceItselfText = "不能保存到正在显示的网页文件本身，请换一个文件名或文件夹。";

// The design pictures, compiled in; two fillers share a picture each.
struct PictureRow
{
    const char *control;
    const char *resource;
};
// Only the order of creation; placeControls sets the stacking order later.
constexpr PictureRow PictureTable[] = {
    {"Image5", "Image5"}, {"Image7", "Image5"}, {"Image1", "Image1"}, {"Image2", "Image2"},
    {"Image6", "Image6"}, {"Image8", "Image6"}, {"Image3", "Image3"}, {"Image4", "Image4"},
};

// Looks up the compiled-in resource by name; a name with no resource gives a null pixmap.
QPixmap designPicture(const char *name)
{
    return QPixmap(QStringLiteral(":/browsim/%1.png").arg(QLatin1String(name)));
}

// Mouse tracking makes the label receive MouseMove without a pressed button, which eventFilter
// needs to show hovers.
QLabel *transparentLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setMouseTracking(true);
    return label;
}
} // namespace

FrmIE::FrmIE(BrowserOptions options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(std::move(options))
    , m_profile(std::make_unique<QWebEngineProfile>())
{
    setObjectName(QStringLiteral("FrmIE"));
    setWindowTitle(u(DesignCaption));
    const QString icon = m_options.programFolder + QStringLiteral("/browser.ico");
    if (QFileInfo(icon).isFile())
        setWindowIcon(QIcon(icon));

    // Off the record: nothing of a run is kept for the next.
    QWebEngineSettings *settings = m_profile->settings();
    // Pages that name no encoding are read as GBK.
    settings->setDefaultTextEncoding(QStringLiteral("GBK"));
    // Offline and inert: the pages are plain documents, so no script of
    // theirs runs or opens windows, and nothing is fetched but the files of
    // the pages folder. Local pages keep their leave to fetch local files:
    // without it the engine refuses a page its own pictures, and with it
    // every such request passes the guard, which holds it to the folder.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The root returned here is what the guard, the page, Save As and downloads all compare
    // against.
    m_pageRoot = pageFolderRoot(m_options.state.PageDir).value_or(QString());
    // The guard is parented to the window and set before any page of the profile exists.
    m_profile->setUrlRequestInterceptor(new PageRequestGuard(m_pageRoot, this));
    // Every download of the profile, from any page, goes to saveDownload.
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this, &FrmIE::saveDownload);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setMouseTracking(true);
    // The client is filtered too, so moving the pointer off a hotspot onto bare client area hides
    // the hovers.
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    // Pictures come first: the go hover and buildHotspots need Image2 as a parent.
    buildPictures();
    m_view = new BrowserView(m_client);
    m_view->setObjectName(QStringLiteral("WebBrowser"));
    // The view is the page's parent, so deleting the view in the destructor also removes the page.
    auto *page = new BrowserPage(m_profile.get(), m_pageRoot, m_view);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, &FrmIE::loadingChanged);
    connect(page, &BrowserPage::navigationRefused, this, &FrmIE::showRefused);

    m_address = new QLineEdit(m_client);
    m_address->setObjectName(QStringLiteral("Text1"));
    m_address->setFrame(false);
    m_address->setTextMargins(2, 0, 0, 0);
    m_address->setFont(platform::layout::makeFont(u("宋体"), 9));
    // Enter in the address box does what the go button does.
    connect(m_address, &QLineEdit::returnPressed, this, &FrmIE::Label6_Click);

    m_status = new QLabel(u("完成"), m_client);
    m_status->setObjectName(QStringLiteral("Label5"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(platform::layout::makeFont(u("宋体"), 9));
    // The status text lets mouse events through to what lies beneath it.
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);

    buildHotspots();
    buildMenus();

    // The design client size plus the menu bar's height gives the designed client area;
    // placeControls then lays out against the client widget's actual size.
    resize(designClientSize() + QSize(0, menuBar()->sizeHint().height()));
    placeControls();

    // A single shot: the address box is cleared once, clearAddressMs after construction.
    auto *clearTimer = new QTimer(this);
    clearTimer->setObjectName(QStringLiteral("Timer1"));
    clearTimer->setSingleShot(true);
    clearTimer->setTimerType(Qt::PreciseTimer);
    clearTimer->setInterval(m_options.clearAddressMs);
    connect(clearTimer, &QTimer::timeout, m_address, &QLineEdit::clear);
    clearTimer->start();

    // The first load goes through navigate, so it opens PageDir followed by BlankPage.
    navigate(QString::fromLatin1(BlankPage));
}

FrmIE::~FrmIE()
{
    // The page must go before its profile.
    delete m_view;
    // Nulled so that resizeEvent skips placeControls once the view is gone.
    m_view = nullptr;
}

void FrmIE::buildPictures()
{
    for (const PictureRow &row : PictureTable) {
        QLabel *picture = transparentLabel(m_client, QString::fromLatin1(row.control));
        picture->setPixmap(designPicture(row.resource));
        picture->installEventFilter(this);
        m_pictures.insert(picture->objectName(), picture);
    }
    // Slot 0 stays empty, so m_hoverPictures is indexed directly by hotspot numbers 1 to 12.
    m_hoverPictures.append(QPixmap());
    for (int index = 1; index <= 12; ++index)
        m_hoverPictures.append(designPicture(QStringLiteral("IcoYuan%1").arg(index).toLatin1().constData()));

    m_hover = new QLabel(m_client);
    m_hover->setObjectName(QStringLiteral("ImgICO"));
    m_hover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hover->hide();
    // The go hover is a child of Image2, and hotspotRect(0) is in Image2's coordinates, so the
    // hover moves with Image2.
    m_goHover = new QLabel(m_pictures.value(QStringLiteral("Image2")));
    m_goHover->setObjectName(QStringLiteral("ImgICO2"));
    m_goHover->setPixmap(designPicture("ImgICO2"));
    m_goHover->setGeometry(hotspotRect(0));
    m_goHover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_goHover->hide();
}

void FrmIE::buildHotspots()
{
    QLabel *image2 = m_pictures.value(QStringLiteral("Image2"));
    // The extra labels lie under the hotspots, which take the pointer
    // wherever the two overlap.
    for (const ExtraHotspot &extra : extraHotspots()) {
        const QString name = QString::fromLatin1(extra.name);
        // Label6's rectangle is in Image2's coordinates, so it goes into Image2; the others go
        // into the client.
        QLabel *label = transparentLabel(name == u("Label6") ? image2 : m_client, name);
        label->setGeometry(extra.rect);
        label->installEventFilter(this);
        m_clickable.insert(label, extra.action);
    }
    // Hotspots 0 to 12 are made, and 13 only bounds 12. Each hotspot goes into m_clickable for its
    // action and into m_hotspotIndex for its hover.
    for (int index = 0; index <= 12; ++index) {
        QLabel *hotspot = transparentLabel(index == 0 ? image2 : m_client, QStringLiteral("LblICO_%1").arg(index));
        hotspot->setGeometry(hotspotRect(index));
        hotspot->installEventFilter(this);
        m_clickable.insert(hotspot, hotspotAction(index));
        m_hotspotIndex.insert(hotspot, index);
    }
}

void FrmIE::buildMenus()
{
    QMenu *menu = nullptr;
    for (const MenuRow &row : menuTable()) {
        const QString caption = QString::fromUtf8(row.caption);
        if (row.level == 0) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(QString::fromLatin1(row.name));
            continue;
        }
        // Item rows before any level-0 row have no menu to join and are skipped.
        if (!menu)
            continue;
        if (caption == u("-")) {
            menu->addSeparator()->setObjectName(QString::fromLatin1(row.name));
            continue;
        }
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(row.name));
        // An empty shortcut string gives an empty key sequence, so such items have no shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        action->setEnabled(row.enabled);
        // Only rows marked checked become checkable, and they start checked.
        action->setCheckable(row.checked);
        action->setChecked(row.checked);
        if (row.checked) // the marks never change
            connect(action, &QAction::toggled, action, [action] { action->setChecked(true); });
        switch (row.command) {
        case MenuCommand::Open:
            connect(action, &QAction::triggered, this, &FrmIE::mnuFileOpen_Click);
            break;
        case MenuCommand::SaveAs:
            connect(action, &QAction::triggered, this, &FrmIE::mnuFileSaveAs_Click);
            break;
        case MenuCommand::Close:
            connect(action, &QAction::triggered, this, &FrmIE::mnuFileClose_Click);
            break;
        case MenuCommand::Copy:
            connect(action, &QAction::triggered, this, &FrmIE::mnuEditCopy_Click);
            break;
        case MenuCommand::About:
            connect(action, &QAction::triggered, this, &FrmIE::mnuHelpAbout_Click);
            break;
        case MenuCommand::None:
            break;
        }
    }
}

void FrmIE::placeControls()
{
    const FormLayout layout = layoutForm(m_client->size());
    const std::pair<const char *, QRect> places[] = {
        {"Image1", layout.Image1}, {"Image5", layout.Image5}, {"Image7", layout.Image7}, {"Image2", layout.Image2},
        {"Image3", layout.Image3}, {"Image6", layout.Image6}, {"Image8", layout.Image8}, {"Image4", layout.Image4},
    };
    // value() gives null for a name it does not hold, so every name here must appear in
    // PictureTable.
    for (const auto &[name, rect] : places)
        m_pictures.value(QString::fromLatin1(name))->setGeometry(rect);
    m_address->setGeometry(layout.Text1);
    m_view->setGeometry(layout.WebBrowser);
    m_status->setGeometry(layout.Label5);

    // Fillers first, the ends over them, then the raised pictures, the
    // hotspots over everything, the address box and the status text.
    for (const char *name : {"Image5", "Image7", "Image1", "Image2", "Image6", "Image8", "Image3", "Image4"})
        m_pictures.value(QString::fromLatin1(name))->raise();
    m_hover->raise();
    // Extra labels are the clickables without a hotspot index. They are raised before the
    // hotspots, so the hotspots end up above them.
    for (QObject *clickable : m_clickable.keys()) {
        if (!m_hotspotIndex.contains(clickable))
            static_cast<QWidget *>(clickable)->raise();
    }
    for (QObject *hotspot : m_hotspotIndex.keys())
        static_cast<QWidget *>(hotspot)->raise();
    m_address->raise();
    m_status->raise();
}

void FrmIE::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Skipped while m_view is null, as after the destructor has deleted the view.
    if (m_view)
        placeControls();
}

void FrmIE::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The smallest size counts the frame the window manager adds.
    const QSize frame = frameGeometry().size() - size();
    // expandedTo turns a negative frame component into 0, so the client minimum never exceeds the
    // outer minimum.
    setMinimumSize(minimumOuterSize() - frame.expandedTo(QSize(0, 0)));
}

bool FrmIE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Taken here, or the move would reach the surface below and hide
        // what it just showed.
        const auto hotspot = m_hotspotIndex.constFind(watched);
        if (hotspot != m_hotspotIndex.constEnd())
            showHover(*hotspot);
        // A move over any clickable is taken here, so a shown hover stays while the pointer is
        // over an extra label. A move over a picture or the client falls through and hides both
        // hovers.
        if (m_clickable.contains(watched))
            return true;
        hideHovers();
    } else if (event->type() == QEvent::Leave && m_hotspotIndex.contains(watched)) {
        hideHovers();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto clickable = m_clickable.constFind(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A click counts only if the left button is released inside the widget that got the press,
        // so pressing a hotspot and dragging off it does nothing.
        if (clickable != m_clickable.constEnd() && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint())) {
            runAction(*clickable);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmIE::showHover(int index)
{
    if (index == 0) {
        m_goHover->show();
        m_hover->hide();
        return;
    }
    const QRect hotspot = hotspotRect(index);
    // value() gives a null pixmap for an index without a picture.
    m_hover->setPixmap(m_hoverPictures.value(index));
    // The hover starts at the hotspot's corner but is sized by hoverSize, so it can be larger than
    // the hotspot. Only one of the two hovers is ever shown at a time.
    m_hover->setGeometry(QRect(hotspot.topLeft(), hoverSize(index)));
    m_hover->show();
    m_goHover->hide();
}

void FrmIE::hideHovers()
{
    m_hover->hide();
    m_goHover->hide();
}

void FrmIE::runAction(ToolAction action)
{
    switch (action) {
    case ToolAction::Go:
        Label6_Click();
        break;
    case ToolAction::Back:
        goBack();
        break;
    case ToolAction::Forward:
        goForward();
        break;
    case ToolAction::Refresh:
        refresh();
        break;
    case ToolAction::Home:
        goHome();
        break;
    case ToolAction::None:
        break;
    }
}

void FrmIE::navigate(const QString &pageName)
{
    // PageDir ends in its separator, so the page name is appended directly.
    m_view->load(QUrl::fromLocalFile(m_options.state.PageDir + pageName));
}

void FrmIE::Label6_Click()
{
    // goPage turns the typed address and the exam state into a page name of the folder.
    navigate(goPage(m_address->text(), m_options.state));
}

// At either end of the history these do nothing.
void FrmIE::goBack()
{
    m_view->page()->triggerAction(QWebEnginePage::Back);
}

void FrmIE::goForward()
{
    m_view->page()->triggerAction(QWebEnginePage::Forward);
}

void FrmIE::refresh()
{
    m_view->page()->triggerAction(QWebEnginePage::Reload);
}

void FrmIE::goHome()
{
    // An invalid home page leaves the page as it is.
    if (m_options.homePage.isValid())
        m_view->load(m_options.homePage);
}

void FrmIE::pageLoaded()
{
    const QString location = locationName(m_view->url());
    // addressAfterPage gets the page's location, the current text and the site's address;
    // statusForAddress may leave the status untouched.
    m_address->setText(addressAfterPage(location, m_address->text(), m_options.state.SiteAddress));
    if (const std::optional<QString> status = statusForAddress(m_address->text()))
        m_status->setText(*status);
    // A page that asked to leave while it loaded (a refresh to elsewhere)
    // still says it could not.
    if (m_refusedWhileLoading)
        m_status->setText(u(RefusedPageStatus));
    setWindowTitle(location);

    // Each load increments m_pageSerial. A script result arriving after a newer load, or after the
    // window is gone, is dropped.
    const quint64 serial = ++m_pageSerial;
    QPointer<FrmIE> self(this);
    // The pages' own scripts are off; ours runs in a world of its own.
    m_view->page()->runJavaScript(
        QString::fromLatin1(WebHtmlScript), QWebEngineScript::ApplicationWorld, [self, serial](const QVariant &result) {
            if (!self || serial != self->m_pageSerial)
                return;
            // A result that is not a string falls back to defaultPageHtml.
            self->htmlKnown(result.typeId() == QMetaType::QString ? result.toString() : defaultPageHtml());
        });
}

void FrmIE::htmlKnown(const QString &html)
{
    // The title taken from the HTML replaces the location that pageLoaded set, and clearsAddress
    // compares this title with the address. pageSettled comes last, once the title and address are
    // final.
    setWindowTitle(captionForHtml(html));
    if (clearsAddress(windowTitle(), m_address->text()))
        m_address->clear();
    emit pageSettled();
}

// The user's home folder, or the folder the dialogs last chose.
QString FrmIE::dialogFolder() const
{
    if (m_lastDialogPath.isEmpty())
        return QDir::homePath();
    return QFileInfo(m_lastDialogPath).absolutePath();
}

void FrmIE::mnuFileOpen_Click()
{
    // Without dialogs the menu item does nothing.
    if (!m_options.dialogs)
        return;
    const FileChoice choice =
        m_options.dialogs->ask({DialogKind::Open, u("打开"), saveFilter(), 1, dialogFolder(), m_lastDialogPath}, this);
    // The choice is not used: the simulated browser opens nothing.
    if (!choice.cancelled())
        m_lastDialogPath = choice.path;
}

void FrmIE::mnuFileSaveAs_Click()
{
    // SaveName reads "none" when the dialog is missing or cancelled. It holds the raw chosen path
    // when saveTargetFor rejects the choice, and the target file once the choice is accepted.
    SaveName = QStringLiteral("none");
    if (!m_options.dialogs)
        return;
    const FileChoice choice = m_options.dialogs->ask(
        {DialogKind::Save, u("另存为"), saveFilter(), 1, dialogFolder(), m_lastDialogPath}, this);
    if (choice.cancelled())
        return;
    m_lastDialogPath = choice.path;
    SaveName = choice.path;
    const std::optional<SaveTarget> target = saveTargetFor(choice.path, choice.filterIndex);
    if (!target)
        return;
    SaveName = target->file;

    const QUrl shown = m_view->url();
    // Only a file of the pages folder can be saved; any other page on show counts as a failure.
    if (!isPageFile(shown, m_pageRoot)) {
        qCWarning(lcBrowser).noquote() << "Save As: the shown page is no file of the pages folder:" << shown.toString();
        saveFailed();
        return;
    }
    // The picture prefix is read from the program folder again at every save.
    const SaveOutcome outcome = savePage(shown.toLocalFile(), *target, readPicturePrefix(m_options.programFolder));
    switch (outcome.status) {
    case SaveStatus::Saved:
        break;
    case SaveStatus::SourceItself:
        prompt::systemBox(u(SourceItselfText), u(DesignCaption), prompt::Icon::Warning, prompt::Buttons::Ok, this);
        break;
    case SaveStatus::Failed:
        qCWarning(lcBrowser).noquote() << "Save As:" << outcome.error;
        saveFailed();
        break;
    }
}

void FrmIE::saveFailed()
{
    prompt::systemBox(u(SaveFailedText), u(DesignCaption), prompt::Icon::Warning, prompt::Buttons::Ok, this);
}

void FrmIE::mnuFileClose_Click()
{
    // With no quit callback, Close does nothing.
    if (m_options.quit)
        m_options.quit();
}

void FrmIE::mnuEditCopy_Click()
{
    // toPlainText answers later in the callback; a page with no text leaves the clipboard as it
    // was.
    m_view->page()->toPlainText([](const QString &text) {
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
}

void FrmIE::mnuHelpAbout_Click()
{
    prompt::systemBox(u(DesignCaption), u("关于"), prompt::Icon::Information, prompt::Buttons::Ok, this);
}

void FrmIE::loadingChanged(const QWebEngineLoadingInfo &info)
{
    // The engine reports a refused navigation as a load of its own, started
    // and stopped; the page on show has not changed.
    if (!m_refusedUrl.isEmpty() && info.url() == m_refusedUrl) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_refusedUrl.clear();
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A new load starts with no refusal recorded. A refusal during the load sets the flag
        // again, so pageLoaded keeps the refused status.
        m_refusedWhileLoading = false;
        return;
    }
    // Every status other than started, whether succeeded, stopped or failed, runs pageLoaded.
    pageLoaded();
}

void FrmIE::showRefused(const QUrl &url)
{
    m_refusedUrl = url;
    m_refusedWhileLoading = true;
    m_status->setText(u(RefusedPageStatus));
}

void FrmIE::saveDownload(QWebEngineDownloadRequest *download)
{
    // What a page offers for saving is a file of the pages folder; a made-up
    // file (data or blob) or anything from elsewhere is not saved.
    if (!isPageFile(download->url(), m_pageRoot)) {
        qCWarning(lcBrowser).noquote() << "download refused, outside the pages folder:" << download->url().toString();
        download->cancel();
        // Shown like a refused navigation, and downloadEnded(false) reports it.
        showRefused(download->url());
        emit downloadEnded(false);
        return;
    }
    const QString name = download->downloadFileName();
    const QString suffix = QFileInfo(name).suffix();
    QString filter = u("所有文件(*.*)|*");
    if (!suffix.isEmpty())
        filter = suffix + u(" 文件(*.") + suffix + u(")|*.") + suffix + u("|") + filter;
    const FileChoice choice =
        m_options.dialogs
            ? m_options.dialogs->ask(
                  {DialogKind::Save, u("另存为"), filter, 1, dialogFolder(), QDir(dialogFolder()).filePath(name)}, this)
            : FileChoice{};
    if (choice.cancelled()) {
        download->cancel();
        return;
    }
    const QFileInfo target(choice.path);
    // The download is redirected to the folder and name chosen in the dialog, overriding the
    // engine's own choice.
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    // Runs when the download finishes and reports success only for DownloadCompleted; an
    // interrupted or cancelled download shows the failure box.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        if (!download->isFinished())
            return;
        const bool saved = download->state() == QWebEngineDownloadRequest::DownloadCompleted;
        if (!saved) {
            qCWarning(lcBrowser).noquote() << "download:" << download->interruptReasonString();
            saveFailed();
        }
        emit downloadEnded(saved);
    });
    // Accepted only after the target and the connection are set, so the end of the download cannot
    // be missed.
    download->accept();
}

} // namespace browsim
