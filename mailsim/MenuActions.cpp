/*
 * Maps picture-menu item codes and main-toolbar hotspot numbers to the command each one starts,
 * and decides whether the current selection may be forwarded or replied to. Each lookup builds the
 * text key its table uses and searches a fixed table. It returns a pointer into that table, or
 * nullptr when no row matches, which callers take as "only show the highlight". Second-level keys
 * are the opener's code followed by the slot as two digits, and hotspot keys are the hotspot
 * number as two digits.
 */
#include "mailsim/MenuActions.h"

#include "mailsim/Moddata.h"
#include "mailsim/geometry/MenuTables.h"

#include <QLatin1StringView>

#include <algorithm>
#include <span>

namespace mailsim {

namespace {
// Several codes share one command because the same action sits in more than one menu. Only the
// forward and reply rows set needsMail, so only those items wait for a selected mail.
constexpr MenuAction MainItems[] = {
    {"1701", MailCommand::SendReceive},
    {"0901", MailCommand::NewMail, NewMessage},
    {"0607", MailCommand::NewMail, ForwardMessage, true},
    {"5005", MailCommand::NewMail, ForwardMessage, true},
    {"0605", MailCommand::NewMail, ReplyMessage, true},
    {"0606", MailCommand::NewMail, ReplyMessage, true},
    {"5003", MailCommand::NewMail, ReplyMessage, true},
    {"5004", MailCommand::NewMail, ReplyMessage, true},
    {"5001", MailCommand::OpenMail},
    // 转到: the views of 邮件 今日, 日历, 联系人, 任务, 便签, 文件夹列表, 快捷方式.
    {"0401", MailCommand::View, 24},
    {"0402", MailCommand::View, 33},
    {"0403", MailCommand::View, 34},
    {"0404", MailCommand::View, 35},
    {"0405", MailCommand::View, 36},
    {"0406", MailCommand::View, 37},
    {"0407", MailCommand::View, 31},
};

// Second-level items, named opener code and slot as "MMIIJJ".
constexpr MenuAction MainSubitems[] = {
    {"050101", MailCommand::SendReceive, 0, false, true},
    {"010101", MailCommand::NewMail, NewMessage},
    {"010201", MailCommand::OpenMail},
};

// No row here sets needsMail, so these reply items carry no selection requirement in their table
// row.
constexpr MenuAction ReadingItems[] = {
    {"0101", MailCommand::NewMail, NewMessage},
    {"0001", MailCommand::NewMail, NewMessage},
    {"0006", MailCommand::NewMail, ReplyMessage},
    {"0007", MailCommand::NewMail, ReplyMessage},
};

// The main window's toolbar: new mail, the two reply buttons, forward and
// send/receive, by hotspot index as two digits.
constexpr MenuAction MainHotspots[] = {
    {"08", MailCommand::NewMail, NewMessage},
    {"13", MailCommand::NewMail, ReplyMessage, true},
    {"14", MailCommand::NewMail, ReplyMessage, true},
    {"15", MailCommand::NewMail, ForwardMessage, true},
    {"16", MailCommand::SendReceive},
};

// Linear search that returns the first matching row, so a later row with a duplicate code would
// never be found. The pointer refers to static storage and stays valid.
const MenuAction *find(std::span<const MenuAction> table, QStringView code)
{
    // Codes are ASCII digits, so a Latin-1 view compares them exactly against the UTF-16 key.
    const auto row = std::find_if(table.begin(), table.end(),
                                  [code](const MenuAction &a) { return QLatin1StringView(a.code) == code; });
    return row == table.end() ? nullptr : &*row;
}
} // namespace

const MenuAction *mainItemAction(QStringView code)
{
    return find(MainItems, code);
}

const MenuAction *mainSubitemAction(QStringView opener, int slot)
{
    // Example: opener "0501" with slot 1 gives "050101", which is send/receive with closeAfter
    // set.
    return find(MainSubitems, opener.toString() + geometry::twoDigits(slot));
}

const MenuAction *readingItemAction(QStringView code)
{
    return find(ReadingItems, code);
}

const MenuAction *mainHotspotAction(int hotspot)
{
    // Example: hotspot 15 gives "15", which is forward and needs a selected mail.
    return find(MainHotspots, geometry::twoDigits(hotspot));
}

bool canAnswer(int curMail)
{
    // Only slots 0 to 6 qualify, so NoMail (-1) and the sent slot (7) are both rejected.
    return curMail >= ReceivedSlot && curMail <= UnreadCopySlot;
}

bool canAnswer(const Moddata &store)
{
    const bool received = store.CurMail == ReceivedSlot || store.CurMail == UnreadCopySlot;
    // Slots 0 and 6 are refused until a mail has arrived. CurMail 6 with NothingReceived gives
    // false, while CurMail 3 gives true whatever the receive state.
    return canAnswer(store.CurMail) && !(received && store.NewMailState == NothingReceived);
}

} // namespace mailsim
