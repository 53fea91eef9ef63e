#pragma once

#include "mailsim/MailSession.h"
#include "mailsim/PictureBox.h"
#include "mailsim/WindowLayout.h"

#include <QDialog>

class QLineEdit;

namespace mailsim {

class Hotspot;

// The network-password dialog of send/receive: a picture of the dialog with
// the password field over it and two invisible buttons, OK and Cancel. Its
// title tells the password. Enter and Escape do nothing; OK and Cancel
// close it, and so does its title bar, as Cancel.
class FrmDoing : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Cancelled, WrongPassword, RightPassword };

    explicit FrmDoing(MailSession &session, QWidget *parent = nullptr);
    ~FrmDoing() override;

    // OK: the typed password against the setting, exactly.
    void Label1_Click();
    // Cancel.
    void Label2_Click();
    Outcome outcome() const { return m_outcome; }

    PictureBox *Picture1 = nullptr;
    QLineEdit *Text1 = nullptr;
    Hotspot *Label1 = nullptr;
    Hotspot *Label2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    MailSession &m_session;
    Outcome m_outcome = Outcome::Cancelled;
};

// "输入网络密码【密码为：" & the password & "】".
QString passwordDialogTitle(const QString &password);

} // namespace mailsim
