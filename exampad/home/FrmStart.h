#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLockFile;

namespace exampad {

// What the student is told at start when files cannot be made in the
// program folder or its state folder; empty when they can.
QString readOnlyFolderNotice(const QString &programFolder);

// The splash window and the start of the program: it refuses a second
// instance, reads the installation, shows the splash picture and after a
// short one-shot timer hands over to the home window.
class FrmStart : public QWidget
{
    Q_OBJECT
public:
    // `showHome` shows the home window when the splash hands over.
    explicit FrmStart(std::function<void()> showHome, QWidget *parent = nullptr);

    // False when the program must end: another instance holds
    // `instanceLock`, the lock at `lockPath` cannot be made, or the
    // installation is broken; each is told first.
    bool Form_Load(QLockFile &instanceLock, const QString &lockPath);

    // Tests shorten the hand-over.
    void setHandOverInterval(int milliseconds) { Timer1.setInterval(milliseconds); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Timer1_Timer();
    void UpdataExe();

    std::function<void()> m_showHome;
    QTimer Timer1;
    bool m_oneShot = false;
    QPixmap m_picture;
};

} // namespace exampad
