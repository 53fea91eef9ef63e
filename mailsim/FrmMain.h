#pragma once

#include "mailsim/MailSession.h"
#include "mailsim/PictureBox.h"
#include "mailsim/WindowLayout.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace mailsim {

class Hotspot;
class PictureMenus;
struct MenuAction;
class MailLabel;
struct IncomingMail;

// The main window: a picture of a mail client with invisible hotspots over
// its menu bar, toolbar, folders and navigation buttons, the picture menus,
// the mail list (row i shows mail slot i) and the reading pane. It is
// built from the mail store as start-up left it; its constructor is the
// window's load, which ends by selecting row 1.
class FrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit FrmMain(MailSession &session, QWidget *parent = nullptr);
    ~FrmMain() override;

    MailSession &session() { return m_session; }

    // Hotspots. A move shows the hotspot's hover picture (closing an open
    // menu first). A release of any button opens the menu of a menu title
    // or drop arrow, starts a toolbar command or switches the view; every
    // hotspot but the inert ones then ends the unread look of a mail read.
    void LblZHU_MouseMove(int index);
    void LblZHU_MouseUp(int index, Qt::MouseButton button, QPoint at);
    // Closes the menus and clears the hover picture.
    void mosMove();

    // The mail list and the reading pane. `at` is relative to the control
    // that took the release: the row, or the label on it.
    void PicShouJian_MouseUp(int index, Qt::MouseButton button, QPoint at);
    void PicShouJian_DblClick(int index);
    // The mail CurMail names, in the reading window, modal.
    void OpenMail();
    // Ends the unread look of the received mail once it has been selected.
    void isRead();
    void TxtFuJian_DblClick();

    // Row `row`'s sender, time and subject from its slot; with the weekday
    // too for the rows that show one.
    void setRowLabels(int row, bool withWeekday);
    // Restacks rows 0 to 5 and the yesterday header from their heights.
    void stackList();

    // The commands the menus and toolbar start. NewMail opens the compose
    // window for a new mail (0), a forward (1) or a reply (2) of the mail
    // CurMail names; FSJSDONING shows the progress picture and, while
    // nothing has been received, asks for the network password.
    void NewMail(int newClass);
    void FSJSDONING();
    // The progress picture's hotspots: 0 and 1 close it, 2 switches its
    // details.
    void LblP2_Click(int index);
    // Row 7 shows the mail Send left in slot 7.
    void showSentMail();

    PictureMenus &menus() { return *m_menus; }

    // Controls, named as the window names them.
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    PictureBox *ImgBack = nullptr;
    PictureBox *ImgMove = nullptr;
    PictureBox *LblFuGai = nullptr;
    std::array<Hotspot *, geometry::frmmain::HotspotCount> LblZHU{};
    std::array<PictureBox *, 3> imgWeiDu{};
    std::array<Hotspot *, 3> LblP2{};

    PictureBox *PicSHOUJBOX = nullptr;
    PictureBox *PicShouZuoTian = nullptr;
    std::array<PictureBox *, SlotCount> PicShouJian{};
    std::array<MailLabel *, SlotCount> blSJFjr{};
    std::array<MailLabel *, SlotCount> blSJSJ{};
    std::array<MailLabel *, SlotCount> blSJZT{};
    // Rows 2 to 7; the others stay empty.
    std::array<MailLabel *, SlotCount> blSJWeek{};

    PictureBox *PicMingXI = nullptr;
    QLineEdit *TxtZhuTi = nullptr;
    QLineEdit *TxtFJR = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *TxtSJR = nullptr;
    QWidget *PicChaoSong = nullptr;
    QLabel *LblChaoSong = nullptr;
    QLineEdit *TxtChaoSong = nullptr;
    QLabel *LblFujian = nullptr;
    PictureBox *ImgFJ = nullptr;
    QLineEdit *TxtFuJian = nullptr;
    QFrame *Line1 = nullptr;
    QPlainTextEdit *TxtNR = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutHotspots();
    void layOutList();
    void layOutPane();
    void layOutMarksAndProgress();
    void openTitleMenu(int hotspot);
    void switchView(const geometry::frmmain::ViewRow &view);
    void receive(const IncomingMail &mail);
    void setRowHeight(int row, int height);
    void openContextMenu(int row, QPoint at);
    void runItem(const QString &code);
    void runSubitem(const QString &opener, int slot);
    void runAction(const MenuAction &action);
    void resetRowLooks();
    void setRowColours(int row, bool selected);
    void showPaneFor(const MailSlot &mail, int slot);
    void setPaneExpanded(bool expanded);
    bool rowIsEmpty(int row) const;
    QRect place(const geometry::TwipsRect &rect) const;
    QPoint toPicture1(int row, QPoint at) const;

    MailSession &m_session;
    Moddata &m_store;
    Scale m_scale;
    PictureSource m_pictures;
    PictureMenus *m_menus = nullptr;
};

} // namespace mailsim
