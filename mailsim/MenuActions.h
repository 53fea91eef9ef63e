#pragma once

#include <QStringView>

#include <optional>

// What the picture menus' items do, by item code (MMII). Items without a
// row only show their highlight.
namespace mailsim {

struct Moddata;

enum class MailCommand {
    SendReceive,
    NewMail, // with newClass: 0 new, 1 forward, 2 reply
    OpenMail,
    View, // close the menus, then release a hotspot of the main window
};

// newClass of the compose window.
inline constexpr int NewMessage = 0;
inline constexpr int ForwardMessage = 1;
inline constexpr int ReplyMessage = 2;

struct MenuAction
{
    const char *code;
    MailCommand command;
    int argument = 0; // newClass, or the hotspot of a view
    // Forward and reply need a mail of slots 0 to 6 selected; without one
    // the item does nothing and its menu stays open.
    bool needsMail = false;
    // Send/receive from the submenu closes the menus again afterwards.
    bool closeAfter = false;
};

// First-level items of the main window, the context menu's included.
const MenuAction *mainItemAction(QStringView code);
// Second-level items of the main window, by the opener's code and the slot.
const MenuAction *mainSubitemAction(QStringView opener, int slot);
// The reading window's commands; its second-level items do nothing.
const MenuAction *readingItemAction(QStringView code);
// What a toolbar hotspot of the main window starts, if anything.
const MenuAction *mainHotspotAction(int hotspot);

// Whether CurMail names a mail that can be forwarded or replied to.
bool canAnswer(int curMail);
// The same, and the mail is there: the received mail's slots hold one only
// once it has arrived.
bool canAnswer(const Moddata &store);

} // namespace mailsim
