// The unit practice, mock-exam, settings and support pages of the home window.
#include "exampad/home/AnswerSettings.h"
#include "exampad/home/BuildSettings.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/HomeData.h"
#include "exampad/home/PaperCaptions.h"
#include "exampad/home/PicturePage.h"
#include "exampad/home/UnitResults.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/DesktopOpening.h"
#include "exampad/shared/FormParts.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace exampad {

namespace layout = platform::layout;

namespace {
// Nine points: mavoButton font sizes multiply it by ScaleX, while LblUnitInfo's makeFont gets it
// as it stands.
constexpr double SmallPoints = 9;

// Where the pages' controls lie, in twips within their page, named after
// them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;

// clang-format off
// The unit practice page, PicTiKu.
constexpr TwipsRect  LblUnitCap0         {450,  1245, 2385, 450};  // LblUnitCap(i) stands LblUnitCapStep * i lower
// Each unit tab sits 465 twips below the one before, which leaves 15 twips under a 450-high tab.
// Tab 2, for example, has its top at 1245 + 930 = 2175.
constexpr int        LblUnitCapStep      = 465;
constexpr TwipsPoint LblUnitCaption      {3480, 1440};
constexpr TwipsRect  LblUnitBT0          {3360, 2160, 900,  390};  // a grid of LblUnitBTPerRow to a row
constexpr int        LblUnitBTColumnStep = 900;
constexpr int        LblUnitBTRowStep    = 465;
// Item j goes in column j % 8 and row j / 8. Index 9 lands at left 3360 + 900 = 4260 and top 2160
// + 465 = 2625, so the thirty buttons fill four rows and the last row holds six.
constexpr int        LblUnitBTPerRow     = 8;
constexpr TwipsPoint LblUnitInfo         {3480, 4560};
constexpr int        LblUnitInfoRightGap = 450;                    // it wraps before it would come nearer the page's edge
// The mock-exam page, PicKaCH.
constexpr TwipsRect  LblKaoCap0          {450,  1245, 2550, 450};  // columns of LblKaoCapPerColumn
// Papers run down columns of eight. Paper 9 is in column 1, row 1, at left 450 + 2640 = 3090 and
// top 1245 + 465 = 1710.
constexpr int        LblKaoCapColumnStep = 2640;
constexpr int        LblKaoCapRowStep    = 465;
constexpr int        LblKaoCapPerColumn  = 8;
// The settings page, PicSet.
constexpr TwipsPoint LblKSPath           {3000, 2820};
constexpr TwipsRect  TxtKSPath           {3060, 3240, 7815, 300};
// Entries 0 to 2 are the three folder choices and entries 3 and 4 are the confirm and cancel
// buttons; SetCaptions follows the same order.
constexpr TwipsRect  LblSet[]            {
    {960,  3885, 2925, 420},
    {4200, 3885, 2925, 420},
    {7440, 3885, 2925, 420},
    {5850, 4620, 2070, 525},
    {8280, 4620, 2070, 525},
};
// The support page, PicJiShu: its buttons where the settings page has LblSet(3) and (4).
constexpr TwipsRect  LblJiShu[]          {LblSet[3], LblSet[4]};
// clang-format on
} // namespace g

// Colours are written as 0xBBGGRR, as PaperColour's note shows: there 0xC26F14 gives red 0x14 = 20
// and blue 0xC2 = 194.
constexpr quint32 UnitCaptionColour = 0x925701;
constexpr double UnitCaptionPoints = 14;
constexpr double PathPoints = 10;
constexpr quint32 Black = 0x000000;
constexpr quint32 White = 0xFFFFFF;
// RGB(20, 111, 194).
constexpr quint32 PaperColour = 0xC26F14;

// Indexed in step with LblSet, and SupportCaptions in step with LblJiShu.
const char *const SetCaptions[] = {"使用默认文件夹", "使用我的文档文件夹", "使用自定义文件夹", "确定设置", "取消设置"};
const char *const SupportCaptions[] = {"相关软件下载", "使用手册"};
} // namespace

// Loads the unit table, then lays out the eight tabs and thirty item buttons. It then selects the
// clamped current unit and hides the tabs past UnitCount.
void FrmFengHB::loadUnitPage()
{
    // UnitInfo must be filled first: the tab captions below and LblUnitCap_Click both read it.
    loadUnits(DataPath, ProgramFolder, UnitInfo);

    // The tab face is read once and shared by all eight tabs.
    const QPixmap tabFace = dataPicture(files::UnitTabFace);
    for (int i = 0; i < int(LblUnitCap.size()); ++i) {
        mavoButton *tab = LblUnitCap.at(i);
        tab->setCaption(UnitInfo(i, UnitTitle));
        tab->setFontName(BtnFontName);
        tab->setFontSize(SmallPoints * ScaleX);
        tab->setGeometry(twipsRect(g::LblUnitCap0.left, g::LblUnitCap0.top + g::LblUnitCapStep * i,
                                   g::LblUnitCap0.width, g::LblUnitCap0.height));
        tab->setForeColor(Black);
        tab->setPicture(tabFace);
        setHandCursor(tab, m_hand);
    }

    LblUnitInfo->setFont(layout::makeFont(BtnFontName, SmallPoints));
    LblUnitInfo->setText(u("绿色表示答对的题目，浅蓝色表示部分答对的题目，灰色表示没有作答或得0分的题目。"));
    LblUnitInfo->move(pxX(g::LblUnitInfo.left), pxY(g::LblUnitInfo.top));
    // The room is the page width less the label's left and a 450-twip gap. Text wider than that
    // wraps at that width, with heightForWidth giving the height; shorter text stays on one line.
    const int room = PicTiKu->width() - LblUnitInfo->x() - pxX(g::LblUnitInfoRightGap);
    if (QFontMetrics(LblUnitInfo->font()).horizontalAdvance(LblUnitInfo->text()) > room) {
        LblUnitInfo->setWordWrap(true);
        LblUnitInfo->resize(room, LblUnitInfo->heightForWidth(room));
    } else {
        LblUnitInfo->adjustSize();
    }
    LblUnitCaption->move(pxX(g::LblUnitCaption.left), pxY(g::LblUnitCaption.top));
    LblUnitCaption->setFont(layout::makeFont(u("微软雅黑"), UnitCaptionPoints));
    setTextColour(LblUnitCaption, UnitCaptionColour);

    const QPixmap itemFace = dataPicture(files::ItemButtonFace);
    for (int i = 0; i < int(LblUnitBT.size()); ++i) {
        mavoButton *item = LblUnitBT.at(i);
        // Captions count from one, so index 0 reads 第1题.
        item->setCaption(u("第") + QString::number(i + 1) + u("题"));
        item->setFontName(BtnFontName);
        item->setFontSize(SmallPoints * ScaleX);
        item->setGeometry(twipsRect(g::LblUnitBT0.left + g::LblUnitBTColumnStep * (i % g::LblUnitBTPerRow),
                                    g::LblUnitBT0.top + g::LblUnitBTRowStep * (i / g::LblUnitBTPerRow),
                                    g::LblUnitBT0.width, g::LblUnitBT0.height));
        item->setPicture(itemFace);
        setHandCursor(item, m_hand);
    }

    // A unit list that shrank must not leave a hidden tab selected.
    CurUnit = clampUnit(CurUnit, UnitCount);
    // The click runs before tabs are hidden so that the caption, the disabled tab and the item
    // colours all match the clamped unit.
    LblUnitCap_Click(CurUnit);
    // Tabs from UnitCount up to the last one are hidden. A negative count counts as zero, so all
    // eight hide.
    for (int i = std::max<int>(UnitCount, 0); i < int(LblUnitCap.size()); ++i)
        LblUnitCap.at(i)->hide();
}

void FrmFengHB::LblUnitCap_Click(int Index)
{
    // An index outside the eight tabs changes nothing, CurUnit included.
    if (Index < 0 || Index >= int(LblUnitCap.size()))
        return;
    CurUnit = qint16(Index);
    LblUnitCaption->setText(UnitInfo(Index, UnitTitle));
    LblUnitCaption->adjustSize();
    // Only the selected tab is disabled, so clicking it again does nothing; every other tab is
    // enabled.
    for (int i = 0; i < int(LblUnitCap.size()); ++i)
        LblUnitCap.at(i)->setEnabled(i != Index);

    // Buttons from count on are hidden. Results has one letter per item, and a short string reads
    // as F: with count 5 and letters "RB", items 3 to 5 take F's colour.
    const int count = itemCountOf(UnitInfo(Index, ItemCount));
    const QString &letters = UnitInfo(Index, Results);
    for (int j = 0; j < int(LblUnitBT.size()); ++j) {
        mavoButton *item = LblUnitBT.at(j);
        if (j >= count) {
            item->hide();
            continue;
        }
        item->show();
        // A letter that is not R, B or F reads as not done.
        item->setForeColor(resultColour(j < letters.size() ? letters.at(j) : QLatin1Char('F')));
    }
}

void FrmFengHB::loadPaperPage()
{
    const QPixmap evenFace = dataPicture(files::EvenPaperFace);
    const QPixmap oddFace = dataPicture(files::OddPaperFace);
    for (int i = 0; i < PaperButtonCount; ++i) {
        mavoButton *paper = LblKaoCap.at(i);
        // Each caption is built from that paper's own score-history file, read anew on every load.
        paper->setCaption(paperCaption(i, readScoreHistory(scoreHistoryPath(ProgramFolder, i))));
        paper->setFontName(BtnFontName);
        paper->setFontSize(SmallPoints * ScaleX);
        // The layout is column-major; the row and column use % and / the other way round from the
        // unit item grid.
        paper->setGeometry(twipsRect(g::LblKaoCap0.left + g::LblKaoCapColumnStep * (i / g::LblKaoCapPerColumn),
                                     g::LblKaoCap0.top + g::LblKaoCapRowStep * (i % g::LblKaoCapPerColumn),
                                     g::LblKaoCap0.width, g::LblKaoCap0.height));
        paper->setForeColor(PaperColour);
        // Faces alternate: even indices take one picture and odd indices the other.
        paper->setPicture(i % 2 == 0 ? evenFace : oddFace);
        setHandCursor(paper, m_hand);
    }
    for (int i = std::max<int>(PaperCount, 0); i < PaperButtonCount; ++i)
        LblKaoCap.at(i)->hide();
    // The RandomPaper button is hidden even when PaperCount would include it.
    LblKaoCap.at(RandomPaper)->hide();
}

void FrmFengHB::loadSettingsPage()
{
    // KsPath is replaced only when a stored setting is read; otherwise its current value goes into
    // answerFolderFrom.
    if (const auto stored = readAnswerSetting(ProgramFolder))
        KsPath = *stored;
    // A setting written for Windows, or none, names the default folder.
    KsPath = answerFolderFrom(KsPath, AnswerFolderChoices::current());

    LblKSPath->move(pxX(g::LblKSPath.left), pxY(g::LblKSPath.top));
    LblKSPath->setFont(layout::makeFont(BtnFontName, PathPoints));
    // The label shows the applied folder and the text box shows the same path. The box stays
    // disabled until the custom choice is made.
    LblKSPath->setText(KsPath);
    LblKSPath->adjustSize();

    static_assert(std::size(g::LblSet) == std::tuple_size_v<decltype(LblSet)>);
    const QPixmap choiceFace = dataPicture(files::ChoiceButtonFace);
    const QPixmap bigFace = dataPicture(files::BigButtonFace);
    for (int i = 0; i < int(LblSet.size()); ++i) {
        mavoButton *button = LblSet.at(i);
        button->setCaption(u(SetCaptions[i]));
        button->setFontName(BtnFontName);
        button->setForeColor(White);
        // The three choice buttons take the small scaled font and the choice face; the confirm and
        // cancel buttons use BtnFontSize and the big face.
        if (i < 3) {
            button->setFontSize(SmallPoints * ScaleX);
            button->setPicture(choiceFace);
        } else {
            button->setFontSize(BtnFontSize);
            button->setPicture(bigFace);
        }
        button->setGeometry(twipsRect(g::LblSet[i]));
        setHandCursor(button, m_hand);
    }

    TxtKSPath->setGeometry(twipsRect(g::TxtKSPath));
    TxtKSPath->setFont(layout::makeFont(BtnFontName, PathPoints));
    TxtKSPath->setText(KsPath);
    TxtKSPath->setEnabled(false);
}

void FrmFengHB::LblSet_Click(int Index)
{
    // Every click starts by locking the text box. Choices 0 and 1 only fill it, and nothing is
    // kept until choice 3 applies it; choice 4 puts KsPath back and returns to FrontPage.
    TxtKSPath->setEnabled(false);
    const AnswerFolderChoices choices = AnswerFolderChoices::current();
    switch (Index) {
    case 0:
        TxtKSPath->setText(choices.defaultFolder());
        break;
    case 1:
        TxtKSPath->setText(choices.documentsFolder());
        break;
    case 2:
        TxtKSPath->setEnabled(true);
        TxtKSPath->setFocus();
        break;
    case 3:
        applyAnswerFolder();
        break;
    case 4:
        TxtKSPath->setText(KsPath);
        LblTop_Click(FrontPage);
        break;
    default:
        break;
    }
}

void FrmFengHB::applyAnswerFolder()
{
    const QString title = u("更改考生文件夹");
    // One guard serves both the refusal check and the apply, so both see the same state.
    const AnswerFolderGuard guard;
    // Refused before the question: nobody is asked to confirm what cannot be done.
    if (const std::optional<QString> refusal = answerFolderRefusal(TxtKSPath->text(), guard)) {
        ShowMsg(*refusal, 3, title);
        return;
    }
    // Only an answer of 1 from the confirmation goes on; any other answer leaves everything as it
    // was.
    if (ShowMsg(applyConfirmation(TxtKSPath->text()), 2, title) != 1)
        return;
    // The namespace qualification calls the free function rather than this member of the same
    // name.
    const ApplyOutcome outcome = exampad::applyAnswerFolder(TxtKSPath->text(), answerSettingFile(ProgramFolder), guard);
    if (!outcome.changed) {
        ShowMsg(outcome.message, 3, title);
        return;
    }
    // KsPath and its label change only when the folder really changed; the text box keeps what was
    // typed either way.
    KsPath = outcome.folder;
    LblKSPath->setText(KsPath);
    LblKSPath->adjustSize();
}

void FrmFengHB::loadSupportPage()
{
    // Ties the layout table to the button array, so adding a button without a place fails to
    // compile.
    static_assert(std::size(g::LblJiShu) == std::tuple_size_v<decltype(LblJiShu)>);
    const QPixmap face = dataPicture(files::BigButtonFace);
    for (int i = 0; i < int(LblJiShu.size()); ++i) {
        mavoButton *button = LblJiShu.at(i);
        button->setCaption(u(SupportCaptions[i]));
        button->setFontName(BtnFontName);
        button->setFontSize(BtnFontSize);
        button->setForeColor(White);
        button->setGeometry(twipsRect(g::LblJiShu[i]));
        button->setPicture(face);
        setHandCursor(button, m_hand);
    }
}

void FrmFengHB::LblJiShu_Click(int Index)
{
    // Index 0 opens the software page; any other index opens the manual in the program folder.
    if (Index == 0)
        openLinkForStudent(softwarePageAddress());
    else
        openDocumentForStudent(ProgramFolder + QLatin1Char('/') + u(files::Manual));
}

} // namespace exampad
