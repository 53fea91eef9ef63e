#pragma once

#include "mailsim/Compose.h"
#include "mailsim/MailSession.h"
#include "mailsim/PictureBox.h"
#include "mailsim/WindowLayout.h"

#include <QDialog>

#include <array>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace mailsim {

class Hotspot;
class PictureMenus;

// The compose window: a new mail, a reply or a forward, made of a picture
// of a mail editor's menu bar, toolbar and header rows with the To, CC and
// subject boxes over it, and a lower panel with the attachment row and the
// body. Its menus work; Send sends, the paper clip and two menu items
// attach a file, and the attachment line can be emptied and opened. The
// constructor is the window's load, for the mail CurMail names then.
class FrmNew : public QDialog
{
    Q_OBJECT
public:
    explicit FrmNew(MailSession &session, QWidget *parent = nullptr);
    ~FrmNew() override;

    // What the opener's NewMail puts into the window: newClass 0 new mail,
    // 1 forward, 2 reply of the mail CurMail names.
    void NewMail(int newClass, ComposeOrigin origin);

    void LblZHU_MouseMove(int index);
    void LblZHU_MouseUp(int index, Qt::MouseButton button, QPoint at);
    // Closes the menus and clears both hover pictures.
    void mosMove();
    // Send: checks the addresses, writes the sent-mail record and closes.
    void faSong();
    // The file dialog, then the file as the mail's attachment.
    void insertFile();
    // The attachment line emptied: the mail has no attachment.
    void clearAttachmentLine();
    // Double click on the attachment line or its icon.
    void openAttachmentFile();

    PictureMenus &menus() { return *m_menus; }

    // Controls, named as the window names them; hotspots by index, 0 unused.
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    std::array<PictureBox *, 4> ImgBack{};
    PictureBox *ImgMove = nullptr;
    PictureBox *ImgMove2 = nullptr;
    PictureBox *ImgFJ = nullptr;
    std::array<Hotspot *, 29> LblZHU{};
    QLineEdit *TxtTo = nullptr;
    QLineEdit *TxtCC = nullptr;
    QLineEdit *TxtSub = nullptr;
    QLineEdit *TxtFJ = nullptr;
    QPlainTextEdit *TxtBody = nullptr;

signals:
    // Send wrote the record and filled slot 7; the main list shows it.
    void mailSent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect place(const geometry::TwipsRect &rect) const;
    void applyResizeRules();
    void showAttachmentRow(bool shown);
    void runItem(const QString &code);

    MailSession &m_session;
    Moddata &m_store;
    Scale m_scale;
    PictureSource m_pictures;
    PictureMenus *m_menus = nullptr;
};

// A compose window for the mail CurMail names, filled for `newClass` as the
// window `origin` asks and shown modally without owner. When it closes,
// CurMail is again the selection it was before, whatever the window did
// with it. `afterSend` runs when the mail was sent.
void composeMail(MailSession &session, int newClass, ComposeOrigin origin, const std::function<void()> &afterSend);

} // namespace mailsim
