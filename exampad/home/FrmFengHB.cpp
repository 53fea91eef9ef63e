/*
 * Builds and runs the home window. It is a frameless frame with a drag band, five tab buttons,
 * shortcut buttons and five picture pages, only one of which is visible at a time. The constructor
 * just creates the widgets and connects each click to an indexed handler. Form_Load then lays them
 * out from the twip table, reads the news, version, edition and counts files, and fills the pages,
 * stopping early when the data edition differs from EditionNo. Launch handlers pass their Launch
 * to openLaunched, which closes this window only once the target window has opened. showHomeWindow
 * creates and shows the window or reports the mismatch, and homeWindow finds the visible one.
 */
#include "exampad/home/FrmFengHB.h"

#include "exampad/home/HomeData.h"
#include "exampad/home/IntroLayout.h"
#include "exampad/home/Launch.h"
#include "exampad/home/PaperCaptions.h"
#include "exampad/home/PicturePage.h"
#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/DesktopOpening.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/ProgramDefaults.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace exampad {

namespace layout = platform::layout;
namespace vb = platform::vb;
using platform::text::firstLine;

namespace {
// Where the frame's and the home page's controls lie, in twips, named after
// them; the other pages have theirs in FrmFengHBPages.cpp.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::TwipsSize;

// clang-format off
constexpr TwipsSize  Form            {15360, 9000};
// The band is as wide as the form, so it spans the whole top of the window.
constexpr TwipsRect  lblMove         {0,     0,    Form.width, 1335};  // the drag band
constexpr TwipsPoint LblNewInfo      {3600,  1590};
// For example, LblTop(2) has its left edge at 3165 + 2 × 1635 = 6435 twips.
constexpr TwipsRect  LblTop0         {3165,  1980, 1620, 615};         // LblTop(i) stands LblTopStep * i to the right
constexpr int        LblTopStep      = 1635;
// The empty first entry keeps this table indexed like the LblTop1 buttons, which start at 1.
constexpr TwipsRect  LblTop1[]       {                                 // by index; there is no LblTop1(0)
    {},
    {285,   2580, 2865, 660},
    {285,   4665, 2865, 660},
    {285,   6780, 2865, 660},
};
constexpr TwipsRect  Page            {3660,  2985, 11415, 5415};       // each of the five pages
constexpr TwipsPoint TxtJiBie        {450,   2190};
constexpr TwipsPoint TxtDiQu         {1410,  2190};
constexpr int        LblCopyRightGap = 900;                            // from its right end to the window's right edge
constexpr int        LblCopyRightTop = 8670;
constexpr int        LblVerLeft      = 240;                            // level with LblCopyRight
// Link hot spots: 0 to 3 on the home page, 4 and 5 on the window.
constexpr TwipsRect  LblWeb[]        {
    {1560,  3840, 1995, 375},
    {3600,  3840, 1455, 375},
    {1560,  4440, 1335, 375},
    {3120,  4440, 1335, 375},
    {11760, 8580, 1695, 375},
    {13320, 8580, 1455, 375},
};
// clang-format on
} // namespace g

// Link spots below this index are children of the home page, so their rectangles are in the page's
// coordinates and they hide along with it.
constexpr int PageWebSpots = 4;

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0x000000;
// This colour is read in blue-green-red order through layout::fromBgr.
constexpr quint32 IntroColour = 0x1F0704;
constexpr double NewsPoints = 9;
constexpr double LevelPoints = 14;
constexpr double BottomPoints = 10;
constexpr double IntroPoints = 10;

// Both tables are in tab order, so tab button i shows page i.
const char *const TabCaptions[] = {"首  页", "单元练习", "模拟考场", "技术支持", "系统设置"};
const char *const PageNames[] = {"PicShouYe", "PicTiKu", "PicKaCH", "PicJiShu", "PicSet"};

mavoButton *makeButton(QWidget *parent, const QString &objectName)
{
    auto *button = new mavoButton(parent);
    button->setObjectName(objectName);
    return button;
}

// The home window gives way only when the launched window is there: a
// refused launch says why, and a window nobody opens leaves it standing.
void openLaunched(FrmFengHB *home, const Launch &launch)
{
    // A refused launch shows its message and leaves the home window open.
    if (!launch.ok) {
        ShowMsg(launch.message, 3, QString::fromUtf8("考试系统提示"));
        return;
    }
    // A notice is shown, but the launch still goes ahead.
    if (!launch.notice.isEmpty())
        ShowMsg(launch.notice, 3, QString::fromUtf8("考试系统提示"));
    // The home window closes only after the target window has opened; if none opens, it stays.
    if (!windows::open(launch.window, {launch.caption, launch.question})) {
        qCWarning(lcHome).noquote() << QStringLiteral("no window to open for the launched set");
        return;
    }
    // This close is not spontaneous, so closeEvent lets it through without asking, and
    // WA_DeleteOnClose then deletes the window.
    home->close();
}
} // namespace

FrmFengHB::FrmFengHB(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_programEnd([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("FrmFengHB"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Timer1_Timer stops the timer on its first tick, so each start gives one return to the saved
    // page about 100 ms later.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &FrmFengHB::Timer1_Timer);

    // Made in z-order: the drag band lies under everything else.
    lblMove = addTitleBand(this, m_drag);
    LblNewInfo = plainLabel(this, QStringLiteral("LblNewInfo"));
    for (int i = 0; i < int(LblTop.size()); ++i) {
        LblTop.at(i) = makeButton(this, indexedName("LblTop", i));
        connect(LblTop.at(i), &mavoButton::Click, this, [this, i] { LblTop_Click(i); });
    }
    // LblTop1 starts at 1, so slot 0 stays null.
    for (int i = 1; i < int(LblTop1.size()); ++i) {
        LblTop1.at(i) = makeButton(this, indexedName("LblTop1", i));
        connect(LblTop1.at(i), &mavoButton::Click, this, [this, i] { LblTop1_Click(i); });
    }
    TxtJiBie = plainLabel(this, QStringLiteral("TxtJiBie"));
    TxtDiQu = new ClickableLabel(this);
    TxtDiQu->setObjectName(QStringLiteral("TxtDiQu"));
    connect(TxtDiQu, &ClickableLabel::clicked, this, &FrmFengHB::TxtDiQu_Click);

    for (int i = 0; i < int(m_pages.size()); ++i) {
        auto *page = new PicturePage(this);
        page->setObjectName(QLatin1String(PageNames[i]));
        m_pages.at(i) = page;
    }
    // These names refer to the same widgets as m_pages, in tab order.
    PicShouYe = m_pages[0];
    PicTiKu = m_pages[1];
    PicKaCH = m_pages[2];
    PicJiShu = m_pages[3];
    PicSet = m_pages[4];

    LblVer = new ClickableLabel(this);
    LblVer->setObjectName(QStringLiteral("LblVer"));
    connect(LblVer, &ClickableLabel::clicked, this, &FrmFengHB::LblVer_Click);
    LblCopyRight = plainLabel(this, QStringLiteral("LblCopyRight"));
    for (int i = 0; i < int(LblWeb.size()); ++i) {
        // The first PageWebSpots spots go on the home page, and the rest go on the window itself.
        auto *spot = new ClickableLabel(i < PageWebSpots ? static_cast<QWidget *>(PicShouYe) : this);
        spot->setObjectName(indexedName("LblWeb", i));
        connect(spot, &ClickableLabel::clicked, this, [this, i] { LblWeb_Click(i); });
        LblWeb.at(i) = spot;
    }

    // Unit practice page.
    for (int i = 0; i < int(LblUnitCap.size()); ++i) {
        LblUnitCap.at(i) = makeButton(PicTiKu, indexedName("LblUnitCap", i));
        connect(LblUnitCap.at(i), &mavoButton::Click, this, [this, i] { LblUnitCap_Click(i); });
    }
    for (int i = 0; i < int(LblUnitBT.size()); ++i) {
        LblUnitBT.at(i) = makeButton(PicTiKu, indexedName("LblUnitBT", i));
        connect(LblUnitBT.at(i), &mavoButton::Click, this, [this, i] { LblUnitBT_Click(i); });
    }
    LblUnitCaption = plainLabel(PicTiKu, QStringLiteral("LblUnitCaption"));
    LblUnitInfo = plainLabel(PicTiKu, QStringLiteral("LblUnitInfo"));

    // Mock-exam page.
    for (int i = 0; i < int(LblKaoCap.size()); ++i) {
        LblKaoCap.at(i) = makeButton(PicKaCH, indexedName("LblKaoCap", i));
        connect(LblKaoCap.at(i), &mavoButton::Click, this, [this, i] { LblKaoCap_Click(i); });
    }

    // Settings and support pages.
    LblKSPath = plainLabel(PicSet, QStringLiteral("LblKSPath"));
    TxtKSPath = new QLineEdit(PicSet);
    TxtKSPath->setObjectName(QStringLiteral("TxtKSPath"));
    for (int i = 0; i < int(LblSet.size()); ++i) {
        LblSet.at(i) = makeButton(PicSet, indexedName("LblSet", i));
        connect(LblSet.at(i), &mavoButton::Click, this, [this, i] { LblSet_Click(i); });
    }
    for (int i = 0; i < int(LblJiShu.size()); ++i) {
        LblJiShu.at(i) = makeButton(PicJiShu, indexedName("LblJiShu", i));
        connect(LblJiShu.at(i), &mavoButton::Click, this, [this, i] { LblJiShu_Click(i); });
    }

    // Last, so the close button lies above the drag band.
    LblClose = addCloseButton(this);
    connect(LblClose, &mavoButton::Click, this, &FrmFengHB::LblClose_Click);
}

FrmFengHB::LoadStatus FrmFengHB::Form_Load()
{
    applyProgramDefaults();
    setFixedSize(pxX(g::Form.width), pxY(g::Form.height));
    centreOnScreen(this);
    m_background = dataPicture(files::HomeBackground);
    // m_hand must be set before layOutFrame, which gives it to every tab and shortcut.
    m_hand = handCursor();
    setWindowTitle(u("晴川中学信息技术考试练习系统"));
    setWindowIcon(QIcon(dataPicture(files::WindowIcon)));

    layOutFrame();
    LblNewInfo->setText(firstLine(dataFile(files::News), dataFolderRules()).value_or(QString()));
    LblNewInfo->adjustSize();

    // The trimmed version also feeds regionText for TxtDiQu below.
    const QString version = vb::trim(firstLine(dataFile(files::BankVersion), dataFolderRules()).value_or(QString()));
    LblVer->setText(versionCaption(version));
    LblVer->adjustSize();

    // Before anything is written: a differing edition ends the program.
    m_dataEdition = exampad::dataEdition(firstLine(dataFile(files::DataEdition), dataFolderRules()));
    if (m_dataEdition != double(EditionNo))
        return LoadStatus::EditionMismatch;

    // A missing counts file gives parseCounts an empty string. The counts are stored in the
    // globals before the page loaders run.
    const HomeCounts counts = parseCounts(firstLine(dataFile(files::Counts), dataFolderRules()).value_or(QString()));
    PaperCount = counts.papers;
    UnitCount = counts.units;

    loadUnitPage();
    loadPaperPage();
    loadSettingsPage();

    TxtJiBie->setFont(layout::makeFont(BtnFontName, LevelPoints, true));
    setTextColour(TxtJiBie, White);
    TxtJiBie->setText(vb::trim(ProInfo[22]));
    TxtJiBie->move(pxX(g::TxtJiBie.left), pxY(g::TxtJiBie.top));
    TxtJiBie->adjustSize();
    TxtDiQu->setFont(layout::makeFont(BtnFontName, LevelPoints, true));
    setTextColour(TxtDiQu, Black);
    TxtDiQu->setText(regionText(ProInfo[23], version));
    TxtDiQu->move(pxX(g::TxtDiQu.left), pxY(g::TxtDiQu.top));
    TxtDiQu->adjustSize();

    // layOutHomePage comes last among the layout steps, so the link spots are raised above
    // everything already on the home page.
    loadSupportPage();
    layOutHomePage();
    printJianJie();
    return LoadStatus::Ready;
}

void FrmFengHB::layOutFrame()
{
    placeCloseButton(LblClose, g::Form.width);
    lblMove->setGeometry(twipsRect(g::lblMove));
    lblMove->clear();

    LblNewInfo->move(pxX(g::LblNewInfo.left), pxY(g::LblNewInfo.top));
    LblNewInfo->setFont(layout::makeFont(BtnFontName, NewsPoints));
    setTextColour(LblNewInfo, quint32(ThemeColor));

    const QPixmap tabFace = dataPicture(files::PageTabFace);
    for (int i = 0; i < int(LblTop.size()); ++i) {
        mavoButton *tab = LblTop.at(i);
        tab->setCaption(u(TabCaptions[i]));
        tab->setFontName(BtnFontName);
        tab->setFontSize(BtnFontSize);
        tab->setForeColor(White);
        tab->setGeometry(
            twipsRect(g::LblTop0.left + g::LblTopStep * i, g::LblTop0.top, g::LblTop0.width, g::LblTop0.height));
        tab->setPicture(tabFace);
        setHandCursor(tab, m_hand);
    }
    // The compile fails if the geometry table and the button array ever differ in length.
    static_assert(std::size(g::LblTop1) == std::tuple_size_v<decltype(LblTop1)>);
    for (int i = 1; i < int(LblTop1.size()); ++i) {
        mavoButton *shortcut = LblTop1.at(i);
        shortcut->setGeometry(twipsRect(g::LblTop1[i]));
        setHandCursor(shortcut, m_hand);
        shortcut->setPicture(dataPicture(files::ShortcutPictures[i]));
    }
    for (int i = 0; i < int(m_pages.size()); ++i) {
        PicturePage *page = m_pages.at(i);
        page->setGeometry(twipsRect(g::Page));
        page->setPicture(dataPicture(files::HomePagePictures[i]));
        // Every page starts hidden, and only the home page is shown again.
        page->hide();
    }
    PicShouYe->show();

    const QFont bottom = layout::makeFont(BtnFontName, BottomPoints);
    LblCopyRight->setFont(bottom);
    setTextColour(LblCopyRight, White);
    LblCopyRight->setText(copyrightText(ProInfo));
    LblCopyRight->adjustSize();
    // The label is right-aligned: x is the window width minus the label width minus 900 twips
    // scaled.
    LblCopyRight->move(width() - LblCopyRight->width() - pxX(g::LblCopyRightGap), pxY(g::LblCopyRightTop));
    LblVer->setFont(bottom);
    setTextColour(LblVer, White);
    LblVer->move(pxX(g::LblVerLeft), LblCopyRight->y());
}

void FrmFengHB::layOutHomePage()
{
    static_assert(std::size(g::LblWeb) == std::tuple_size_v<decltype(LblWeb)>);
    for (int i = 0; i < int(LblWeb.size()); ++i) {
        QLabel *spot = LblWeb.at(i);
        // Clearing the text makes each spot an invisible hot area over the page picture, and raise
        // keeps it above the other widgets.
        spot->clear();
        spot->setCursor(m_hand);
        spot->setGeometry(twipsRect(g::LblWeb[i]));
        spot->raise();
    }
}

void FrmFengHB::printJianJie()
{
    const auto text = firstLine(dataFile(files::Intro), dataFolderRules());
    // With no intro file, the home page gets no drawn text.
    if (!text)
        return;
    PicShouYe->setDrawnText(layoutIntro(*text, introGeometry(ScaleX, ScaleY)),
                            layout::makeFont(BtnFontName, IntroPoints), layout::fromBgr(IntroColour));
}

void FrmFengHB::LblTop_Click(int Index)
{
    // An index outside the tabs is ignored. The chosen tab is disabled, so it cannot be clicked
    // again while its page shows.
    if (Index < 0 || Index >= int(LblTop.size()))
        return;
    for (int i = 0; i < int(LblTop.size()); ++i)
        LblTop.at(i)->setEnabled(i != Index);
    for (int i = 0; i < int(m_pages.size()); ++i)
        m_pages.at(i)->setVisible(i == Index);
}

void FrmFengHB::LblTop1_Click(int Index)
{
    // Shortcuts 1 and 2 switch to the tabs of the same index, and 3 launches a random mock paper.
    // Any other index does nothing.
    switch (Index) {
    case 1:
    case 2:
        LblTop_Click(Index);
        break;
    case 3:
        LblKaoCap_Click(RandomPaper);
        break;
    default:
        break;
    }
}

bool FrmFengHB::askToEnd()
{
    // Only a reply of 1 counts as agreement; any other reply keeps the program running.
    return ShowMsg(u("确实要退出考试系统吗？"), 2, u("考试系统提示")) == 1;
}

void FrmFengHB::LblClose_Click()
{
    if (askToEnd())
        m_programEnd();
}

void FrmFengHB::LblWeb_Click(int Index)
{
    const int entry = webLinkEntry(Index);
    // A negative entry means the spot has no ProInfo link.
    if (entry < 0)
        return;
    // Only web links: a data line naming a program or file is not run.
    openLinkForStudent(ProInfo[entry]);
}

void FrmFengHB::LblVer_Click()
{
    windows::open(windows::Window::About);
}

void FrmFengHB::TxtDiQu_Click()
{
    windows::open(windows::Window::Update);
}

void FrmFengHB::LblKaoCap_Click(int Index)
{
    // The index is narrowed to qint16, and PaperCount limits what launchMockPaper accepts.
    openLaunched(this, launchMockPaper(qint16(Index), PaperCount));
}

void FrmFengHB::LblUnitBT_Click(int Index)
{
    openLaunched(this, launchPracticeItem(qint16(Index)));
}

void FrmFengHB::Timer1_Timer()
{
    // Switches back to the saved page, and on the unit practice page it also reselects the current
    // unit.
    LblTop_Click(ReturnPage);
    if (ReturnPage == UnitPracticePage)
        LblUnitCap_Click(CurUnit);
    Timer1.stop();
}

void FrmFengHB::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The theme colour is filled first, so it is all that shows when the background picture is
    // missing.
    painter.fillRect(rect(), layout::fromBgr(quint32(ThemeColor)));
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

// A close from the window manager is the close button's question; the
// program's own close (a launch unloading the window) goes through.
void FrmFengHB::closeEvent(QCloseEvent *event)
{
    // The program's own close() is not spontaneous and passes without a question.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    if (!askToEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    // The event is accepted before the program is ended.
    m_programEnd();
}

FrmFengHB *showHomeWindow()
{
    auto *home = new FrmFengHB;
    if (home->Form_Load() == FrmFengHB::LoadStatus::EditionMismatch) {
        // The edition is read before delete, because the message needs it afterwards.
        const double found = home->dataEdition();
        delete home;
        platform::prompt::systemBox(u("题库数据的版本号（%1）与本程序的版本号（%2）不一致，无法使用这份题库。"
                                      "请安装与本程序配套的题库。程序将退出。")
                                        .arg(vb::shortestDecimal(found), QString::number(EditionNo)),
                                    u("考试系统提示"), platform::prompt::Icon::Critical, platform::prompt::Buttons::Ok);
        // A null result means no home window exists.
        return nullptr;
    }
    home->show();
    return home;
}

FrmFengHB *homeWindow()
{
    // Returns the first visible FrmFengHB among the top-level widgets. Hidden ones are skipped,
    // and null is returned when there is none.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<FrmFengHB *>(widget); home && home->isVisible())
            return home;
    }
    return nullptr;
}

} // namespace exampad
