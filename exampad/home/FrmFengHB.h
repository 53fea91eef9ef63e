#pragma once

#include "exampad/shared/TitleDrag.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace exampad {

class ClickableLabel;
class mavoButton;
class PicturePage;

// The home window: banner, five page tabs, the level and region texts, three
// shortcuts, the page area (home, unit practice, mock exams, support,
// settings), the version and contact lines and the close button. It is built
// anew, and loaded again, every time it is shown.
class FrmFengHB : public QWidget
{
    Q_OBJECT
public:
    enum class LoadStatus {
        Ready,
        // The data folder's edition differs from the installation's: the
        // window must not be shown and nothing has been written.
        EditionMismatch,
    };

    explicit FrmFengHB(QWidget *parent = nullptr);

    LoadStatus Form_Load();
    // The edition the data folder names (valid after Form_Load).
    double dataEdition() const { return m_dataEdition; }

    void LblTop_Click(int Index);
    void LblTop1_Click(int Index);
    void LblClose_Click();
    void LblWeb_Click(int Index);
    // The about box and the update window.
    void LblVer_Click();
    void TxtDiQu_Click();
    void LblUnitCap_Click(int Index);
    void LblKaoCap_Click(int Index);
    void LblUnitBT_Click(int Index);
    // Reopens the page (and unit) the student came from, then stops.
    void Timer1_Timer();
    void LblSet_Click(int Index);
    void LblJiShu_Click(int Index);
    void printJianJie();

    // Form-level counts from the data folder.
    qint16 PaperCount = 0;
    qint16 UnitCount = 0;
    // 100 ms, started from outside to reopen the page the student came from.
    QTimer Timer1;

    // What "end the program" does; tests replace it.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layOutFrame();
    void layOutHomePage();
    void loadUnitPage();
    void loadPaperPage();
    void loadSettingsPage();
    void loadSupportPage();
    void applyAnswerFolder();
    bool askToEnd();

    QPixmap m_background;
    QCursor m_hand;
    double m_dataEdition = 0;
    std::function<void()> m_programEnd;
    TitleDrag *m_drag = new TitleDrag(this);

    QLabel *lblMove = nullptr;
    mavoButton *LblClose = nullptr;
    QLabel *LblNewInfo = nullptr;
    std::array<mavoButton *, 5> LblTop{};
    // Indexed 1 to 3, as the shortcuts are numbered.
    std::array<mavoButton *, 4> LblTop1{};
    QLabel *TxtJiBie = nullptr;
    ClickableLabel *TxtDiQu = nullptr;
    PicturePage *PicShouYe = nullptr;
    PicturePage *PicTiKu = nullptr;
    PicturePage *PicKaCH = nullptr;
    PicturePage *PicJiShu = nullptr;
    PicturePage *PicSet = nullptr;
    std::array<PicturePage *, 5> m_pages{};
    std::array<ClickableLabel *, 6> LblWeb{};
    ClickableLabel *LblVer = nullptr;
    QLabel *LblCopyRight = nullptr;

    std::array<mavoButton *, 8> LblUnitCap{};
    std::array<mavoButton *, 30> LblUnitBT{};
    QLabel *LblUnitCaption = nullptr;
    QLabel *LblUnitInfo = nullptr;

    std::array<mavoButton *, 33> LblKaoCap{};

    QLabel *LblKSPath = nullptr;
    QLineEdit *TxtKSPath = nullptr;
    std::array<mavoButton *, 5> LblSet{};
    std::array<mavoButton *, 2> LblJiShu{};
};

// Builds and loads the home window and shows it. On an edition mismatch a
// system message box names both editions, nothing is shown and the result is
// null: the caller ends the program.
FrmFengHB *showHomeWindow();
// The home window on show, if any: none while a paper or practice item runs.
FrmFengHB *homeWindow();

} // namespace exampad
