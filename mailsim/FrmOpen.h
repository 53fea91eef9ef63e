#pragma once

#include "mailsim/MailSession.h"
#include "mailsim/PictureBox.h"
#include "mailsim/WindowLayout.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace mailsim {

class Hotspot;
class PictureMenus;

// The reading window: one mail in a window of its own, made of a picture of
// a mail window's menu bar, toolbar and header rows with text boxes over
// it, and a lower panel with the attachment row and the body. Its menus
// work; reply, forward and new mail open the compose window above it. It
// keeps no note of the mail it shows: its commands act on the slot CurMail
// names when they run. The constructor is the window's load, for the slot
// CurMail names then; OpenMail of the main window fills it and shows it
// modally, and only its title bar closes it.
class FrmOpen : public QDialog
{
    Q_OBJECT
public:
    explicit FrmOpen(MailSession &session, QWidget *parent = nullptr);
    ~FrmOpen() override;

    // The header lines, the attachment row (shown only when the mail has an
    // attachment kind), the body and the caption.
    void showMail(const MailSlot &mail);

    void LblZHU_MouseMove(int index);
    void LblZHU_MouseUp(int index, Qt::MouseButton button, QPoint at);
    void mosMove();
    // Reply, forward and new mail: the compose window, modal above this one.
    void NewMail(int newClass);
    // Double click on the attachment line or its icon.
    void openAttachmentFile();

    PictureMenus &menus() { return *m_menus; }

    // Controls, named as the window names them; hotspots by index, the
    // unused ones empty.
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    std::array<PictureBox *, 2> ImgBack{};
    PictureBox *ImgMove = nullptr;
    PictureBox *ImgFJ = nullptr;
    std::array<Hotspot *, 49> LblZHU{};
    QLineEdit *TxtFJR = nullptr;
    QLineEdit *TxtSJ = nullptr;
    QLineEdit *TxtTo = nullptr;
    QLineEdit *TxtCC = nullptr;
    QLineEdit *TxtSub = nullptr;
    QLineEdit *TxtFJ = nullptr;
    QPlainTextEdit *TxtBody = nullptr;

signals:
    // A compose window opened here sent its mail.
    void mailSent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect place(const geometry::TwipsRect &rect) const;
    void applyResizeRules();
    void runItem(const QString &code);

    MailSession &m_session;
    Moddata &m_store;
    Scale m_scale;
    PictureSource m_pictures;
    PictureMenus *m_menus = nullptr;
};

} // namespace mailsim
