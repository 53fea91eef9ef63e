#pragma once

#include "exampad/home/VersionPageRequest.h"
#include "exampad/shared/TitleDrag.h"

#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

#include <functional>

class QLabel;

namespace exampad {

class mavoButton;

// The question-bank update window: it reads the version page and shows
// itself only when a newer bank is published, offering its download. Loaded
// hidden at start-up, or shown from the home window's region label. While a
// paper or practice item runs (the home window is not open) it stays hidden
// and waits for the home window to come back.
class FrmUpdata : public QDialog
{
    Q_OBJECT
public:
    enum class State {
        Checking,
        // A newer bank was found; only the buttons end this.
        Waiting,
        Unloaded,
    };

    explicit FrmUpdata(QWidget *parent = nullptr);

    // Lays the window out and sends the request; the window stays as it is
    // (hidden unless shown). An empty address ends the check at once.
    void Form_Load(const QUrl &versionPage);

    State state() const { return m_state; }
    bool isRequestBusy() const { return m_request.isBusy(); }

    // Shown, or brought forward when it is already; kept out of sight while
    // the home window is away.
    void comeForward();

    void Timer1_Timer();
    // HomeWatch's tick.
    void HomeWatch_Timer();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The close timer: after its seventh tick the check ends. Tests shorten
    // it; the request's own time limit follows it.
    QTimer Timer1;
    // Once the window is to be seen (asked for, or a newer bank found): shows
    // it while the home window is open and hides it while it is not.
    QTimer HomeWatch;

    // What "end the program" does; tests replace it.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

    static constexpr int CloseTicks = 7;

protected:
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void layOut();
    void onPage(const QString &text);
    void showNewer(const QString &text);
    void reveal();
    void unload();

    State m_state = State::Checking;
    int CloseTickCount = 0;
    // To be seen once the home window is there.
    bool m_wanted = false;
    VersionPageRequest m_request;
    std::function<void()> m_programEnd;
    QPixmap m_background;
    TitleDrag *m_drag = new TitleDrag(this);

    QLabel *lblMove = nullptr;
    QLabel *ImgLogo1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LblVer = nullptr;
    QLabel *Label1 = nullptr;
    mavoButton *Command2 = nullptr;
    mavoButton *Command3 = nullptr;
    mavoButton *Command1 = nullptr;
};

// How the update window is asked for.
enum class UpdateShow {
    // Start-up: the check runs unseen and shows the window for a newer bank.
    Hidden,
    // The region label: shown at once; a running check is brought forward.
    Shown,
};

// The loaded update window, if any.
FrmUpdata *updateWindow();
// Starts the check against the version page in `versionFolder`, or brings
// the running one forward. Null, and nothing sent, when the folder is empty
// (the check is off) or no web address.
FrmUpdata *showUpdateWindow(const QString &versionFolder, UpdateShow how);

} // namespace exampad
