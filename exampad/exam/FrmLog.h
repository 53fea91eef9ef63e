#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

namespace exampad {

class mavoButton;

// The exam login: an exam number (any text that is not blank) unlocks the
// exam window, which then prepares the answer folders and closes this
// dialog. The student number is asked for and not used.
class FrmLog : public QDialog
{
    Q_OBJECT
public:
    explicit FrmLog(QWidget *parent = nullptr);

    void Command1_Click();
    void Command2_Click();

    // True once an exam number was accepted; later clicks on "登录考试" do
    // nothing.
    bool loggedIn() const { return m_loggedIn; }

signals:
    // The trimmed exam number, once.
    void loginAccepted(const QString &examNumber);

private:
    void Form_Load();

    QLabel *Label1 = nullptr;
    QLineEdit *TxtKH = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TxtXjh = nullptr;
    mavoButton *Command1 = nullptr;
    mavoButton *Command2 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Label3 = nullptr;
    bool m_loggedIn = false;
};

} // namespace exampad
