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

// `caption` is the text for the window's LblCaption (empty for the others).
using Opener = std::function<void(const QString &caption)>;

void setOpener(Window window, Opener opener);
// Forgets every opener (tests start and end with none).
void forgetOpeners();
// False when nothing is installed for the window.
bool open(Window window, const QString &caption = {});

} // namespace exampad::windows
