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
constexpr double SmallPoints = 9;

// Unit practice page, in twips within the page.
constexpr double UnitTabLeft = 450;
constexpr double UnitTabTop = 1245;
constexpr double UnitTabStep = 465;
constexpr double UnitTabWidth = 2385;
constexpr double UnitTabHeight = 450;
constexpr double UnitCaptionLeft = 3480;
constexpr double UnitCaptionTop = 1440;
constexpr double UnitCaptionPoints = 14;
constexpr quint32 UnitCaptionColour = 0x925701;
constexpr double ItemLeft = 3360;
constexpr double ItemTop = 2160;
constexpr double ItemWidth = 900;
constexpr double ItemHeight = 390;
constexpr double ItemRowStep = 465;
constexpr int ItemsPerRow = 8;
constexpr double LegendLeft = 3480;
constexpr double LegendTop = 4560;
// The legend wraps before it would run off the page.
constexpr double LegendRightGap = 450;
constexpr quint32 Black = 0x000000;
constexpr quint32 White = 0xFFFFFF;

// Mock-exam page.
constexpr double PaperLeft = 450;
constexpr double PaperColumnStep = 2640;
constexpr double PaperTop = 1245;
constexpr double PaperRowStep = 465;
constexpr int PapersPerColumn = 8;
constexpr double PaperWidth = 2550;
constexpr double PaperHeight = 450;
// RGB(20, 111, 194).
constexpr quint32 PaperColour = 0xC26F14;

// Settings and support pages.
constexpr double PathLabelLeft = 3000;
constexpr double PathLabelTop = 2820;
constexpr double PathBoxLeft = 3060;
constexpr double PathBoxTop = 3240;
constexpr double PathBoxWidth = 7815;
constexpr double PathBoxHeight = 300;
constexpr double PathPoints = 10;
constexpr double ChoiceLefts[] = {960, 4200, 7440};
constexpr double ChoiceTop = 3885;
constexpr double ChoiceWidth = 2925;
constexpr double ChoiceHeight = 420;
constexpr double BigLefts[] = {5850, 8280};
constexpr double BigTop = 4620;
constexpr double BigWidth = 2070;
constexpr double BigHeight = 525;

const char *const SetCaptions[] = {"使用默认文件夹", "使用我的文档文件夹", "使用自定义文件夹", "确定设置", "取消设置"};
const char *const SupportCaptions[] = {"相关软件下载", "使用手册"};
} // namespace

void FrmFengHB::loadUnitPage()
{
    loadUnits(DataPath, ProgramFolder, UnitInfo);

    const QPixmap tabFace = dataPicture(files::UnitTabFace);
    for (int i = 0; i < int(LblUnitCap.size()); ++i) {
        mavoButton *tab = LblUnitCap.at(i);
        tab->setCaption(UnitInfo(i, UnitTitle));
        tab->setFontName(BtnFontName);
        tab->setFontSize(SmallPoints * ScaleX);
        tab->setGeometry(twipsRect(UnitTabLeft, UnitTabTop + UnitTabStep * i, UnitTabWidth, UnitTabHeight));
        tab->setForeColor(Black);
        tab->setPicture(tabFace);
        setHandCursor(tab, m_hand);
    }

    LblUnitInfo->setFont(layout::makeFont(BtnFontName, SmallPoints));
    LblUnitInfo->setText(u("绿色表示答对的题目，浅蓝色表示部分答对的题目，灰色表示没有作答或得0分的题目。"));
    LblUnitInfo->move(pxX(LegendLeft), pxY(LegendTop));
    const int room = PicTiKu->width() - LblUnitInfo->x() - pxX(LegendRightGap);
    if (QFontMetrics(LblUnitInfo->font()).horizontalAdvance(LblUnitInfo->text()) > room) {
        LblUnitInfo->setWordWrap(true);
        LblUnitInfo->resize(room, LblUnitInfo->heightForWidth(room));
    } else {
        LblUnitInfo->adjustSize();
    }
    LblUnitCaption->move(pxX(UnitCaptionLeft), pxY(UnitCaptionTop));
    LblUnitCaption->setFont(layout::makeFont(u("微软雅黑"), UnitCaptionPoints));
    setTextColour(LblUnitCaption, UnitCaptionColour);

    const QPixmap itemFace = dataPicture(files::ItemButtonFace);
    for (int i = 0; i < int(LblUnitBT.size()); ++i) {
        mavoButton *item = LblUnitBT.at(i);
        item->setCaption(u("第") + QString::number(i + 1) + u("题"));
        item->setFontName(BtnFontName);
        item->setFontSize(SmallPoints * ScaleX);
        item->setGeometry(twipsRect(ItemLeft + ItemWidth * (i % ItemsPerRow), ItemTop + ItemRowStep * (i / ItemsPerRow),
                                    ItemWidth, ItemHeight));
        item->setPicture(itemFace);
        setHandCursor(item, m_hand);
    }

    // A unit list that shrank must not leave a hidden tab selected.
    CurUnit = clampUnit(CurUnit, UnitCount);
    LblUnitCap_Click(CurUnit);
    for (int i = std::max<int>(UnitCount, 0); i < int(LblUnitCap.size()); ++i)
        LblUnitCap.at(i)->hide();
}

void FrmFengHB::LblUnitCap_Click(int Index)
{
    if (Index < 0 || Index >= int(LblUnitCap.size()))
        return;
    CurUnit = qint16(Index);
    LblUnitCaption->setText(UnitInfo(Index, UnitTitle));
    LblUnitCaption->adjustSize();
    for (int i = 0; i < int(LblUnitCap.size()); ++i)
        LblUnitCap.at(i)->setEnabled(i != Index);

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
        paper->setCaption(paperCaption(i, readScoreHistory(scoreHistoryPath(ProgramFolder, i))));
        paper->setFontName(BtnFontName);
        paper->setFontSize(SmallPoints * ScaleX);
        paper->setGeometry(twipsRect(PaperLeft + PaperColumnStep * (i / PapersPerColumn),
                                     PaperTop + PaperRowStep * (i % PapersPerColumn), PaperWidth, PaperHeight));
        paper->setForeColor(PaperColour);
        paper->setPicture(i % 2 == 0 ? evenFace : oddFace);
        setHandCursor(paper, m_hand);
    }
    for (int i = std::max<int>(PaperCount, 0); i < PaperButtonCount; ++i)
        LblKaoCap.at(i)->hide();
    LblKaoCap.at(RandomPaper)->hide();
}

void FrmFengHB::loadSettingsPage()
{
    if (const auto stored = readAnswerSetting(ProgramFolder))
        KsPath = *stored;
    // A setting written for Windows, or none, names the default folder.
    KsPath = answerFolderFrom(KsPath, AnswerFolderChoices::current());

    LblKSPath->move(pxX(PathLabelLeft), pxY(PathLabelTop));
    LblKSPath->setFont(layout::makeFont(BtnFontName, PathPoints));
    LblKSPath->setText(KsPath);
    LblKSPath->adjustSize();

    const QPixmap choiceFace = dataPicture(files::ChoiceButtonFace);
    const QPixmap bigFace = dataPicture(files::BigButtonFace);
    for (int i = 0; i < int(LblSet.size()); ++i) {
        mavoButton *button = LblSet.at(i);
        button->setCaption(u(SetCaptions[i]));
        button->setFontName(BtnFontName);
        button->setForeColor(White);
        if (i < 3) {
            button->setFontSize(SmallPoints * ScaleX);
            button->setPicture(choiceFace);
            button->setGeometry(twipsRect(ChoiceLefts[i], ChoiceTop, ChoiceWidth, ChoiceHeight));
        } else {
            button->setFontSize(BtnFontSize);
            button->setPicture(bigFace);
            button->setGeometry(twipsRect(BigLefts[i - 3], BigTop, BigWidth, BigHeight));
        }
        setHandCursor(button, m_hand);
    }

    TxtKSPath->setGeometry(twipsRect(PathBoxLeft, PathBoxTop, PathBoxWidth, PathBoxHeight));
    TxtKSPath->setFont(layout::makeFont(BtnFontName, PathPoints));
    TxtKSPath->setText(KsPath);
    TxtKSPath->setEnabled(false);
}

void FrmFengHB::LblSet_Click(int Index)
{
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
    const AnswerFolderGuard guard;
    // Refused before the question: nobody is asked to confirm what cannot be done.
    if (const std::optional<QString> refusal = answerFolderRefusal(TxtKSPath->text(), guard)) {
        ShowMsg(*refusal, 3, title);
        return;
    }
    if (ShowMsg(applyConfirmation(TxtKSPath->text()), 2, title) != 1)
        return;
    const ApplyOutcome outcome = exampad::applyAnswerFolder(TxtKSPath->text(), answerSettingFile(ProgramFolder), guard);
    if (!outcome.changed) {
        ShowMsg(outcome.message, 3, title);
        return;
    }
    KsPath = outcome.folder;
    LblKSPath->setText(KsPath);
    LblKSPath->adjustSize();
}

void FrmFengHB::loadSupportPage()
{
    const QPixmap face = dataPicture(files::BigButtonFace);
    for (int i = 0; i < int(LblJiShu.size()); ++i) {
        mavoButton *button = LblJiShu.at(i);
        button->setCaption(u(SupportCaptions[i]));
        button->setFontName(BtnFontName);
        button->setFontSize(BtnFontSize);
        button->setForeColor(White);
        button->setGeometry(twipsRect(BigLefts[i], BigTop, BigWidth, BigHeight));
        button->setPicture(face);
        setHandCursor(button, m_hand);
    }
}

void FrmFengHB::LblJiShu_Click(int Index)
{
    if (Index == 0)
        openLinkForStudent(softwarePageAddress());
    else
        openDocumentForStudent(ProgramFolder + QLatin1Char('/') + u(files::Manual));
}

} // namespace exampad
