#pragma once

#include <QString>

#include <functional>

// Which window opens which: the home window launches the exam and practice
// windows, and they return to the home window when they close. Each side
// only names the window it wants; main() tells this table how to open each
// one, and tests install their own.
namespace exampad::windows {

enum class Window {
    Home,        // FrmFengHB, built anew (its Timer1 reopens ReturnPage)
    Exam,        // FrmMain, the mock-exam window
    Select,      // FrmSelect, single choice and true/false
    Type,        // FrmType, typing
    Oper,        // FrmOper, operation questions
    About,       // FrmAbout, modeless: from the home window
    AboutModal,  // FrmAbout, modal over the exam window
    Update,      // FrmUpdata, shown: from the home window's region label
    UpdateCheck, // FrmUpdata, loaded hidden at start-up: it shows itself for a newer bank
};

// What a window is opened with.
struct Opening
{
    // The text for the window's LblCaption (empty for the others).
    QString caption;
    // A question window's question: its row of ShiTi; 0 for the others.
    int question = 0;
};

using Opener = std::function<void(const Opening &opening)>;

void setOpener(Window window, Opener opener);
// Forgets every opener (tests start and end with none).
void forgetOpeners();
// False when nothing is installed for the window.
bool open(Window window, const Opening &opening = {});

} // namespace exampad::windows
