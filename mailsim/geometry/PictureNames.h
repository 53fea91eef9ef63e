#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The names of the mail client's pictures: files of six digits and ".rar"
// in the folder "servdata" of the program folder, read anew whenever a
// control is given one. The names are built here from the window tables,
// and the inventory lists every name a window can ask for.
namespace mailsim::geometry {

inline constexpr const char *PictureFolder = "servdata";
inline constexpr const char *PictureExtension = ".rar";

// The file of picture `name` under the program folder.
QString picturePath(const QString &programFolder, QStringView name);

// Fixed pictures.
inline constexpr const char *MainPicture = "001000";            // Picture1 of the main window
inline constexpr const char *ProgressPicture = "001001";        // send/receive under way
inline constexpr const char *ProgressErrorDetails = "001006";   // wrong password, details shown
inline constexpr const char *ProgressErrorCollapsed = "001007"; // wrong password, details hidden
inline constexpr const char *PasswordFace = "001002";           // FrmDoing's Picture1
inline constexpr const char *RowPlain = "002001";
inline constexpr const char *RowSelected = "002002";
inline constexpr const char *RowUnread = "002003";
inline constexpr const char *RowUnreadSelected = "002004";
inline constexpr const char *ListBoxPicture = "002005";
inline constexpr const char *YesterdayHeader = "002006";
inline constexpr const char *InboxMark = "002011";
inline constexpr const char *UnreadMailMark = "002012";
inline constexpr const char *InboxMarkSelected = "002013";
inline constexpr const char *UnreadMailMarkSelected = "002014"; // no window asks for it
inline constexpr const char *ComposeUpper = "003100";
inline constexpr const char *ComposeLower = "003101";
inline constexpr const char *ReadingUpper = "004100";
inline constexpr const char *ReadingLower = "004101";
inline constexpr const char *ReadingUpperStrip = "006001";
inline constexpr const char *ReadingAttachmentStrip = "006002";
inline constexpr const char *ComposeUpperStrip = "006003";
inline constexpr const char *ComposeUpperEnd = "006004";
inline constexpr const char *ComposeLowerStrip = "006005";
inline constexpr const char *HandPointer = "010015";
inline constexpr int AttachmentKinds = 6; // "0" to "5"
// "00700" & AttachKind.
QString attachmentIconPicture(QStringView kind);

// The picture families of a window with picture menus.
struct MenuPictureRules
{
    const char *menuPrefix;      // menus, hover, pressed, submenus, views
    const char *highlightPrefix; // first-level item highlights
    const char *subitemPrefix;   // second-level item highlights
    bool contextAliases;         // the main window's three context openers
};
inline constexpr MenuPictureRules MainPictures{"11", "12", "5", true};
// Shared by the reading and the compose window.
inline constexpr MenuPictureRules MessagePictures{"21", "22", "6", false};

QString hoverPicture(const MenuPictureRules &rules, int hotspot);   // prefix NN 88
QString pressedPicture(const MenuPictureRules &rules, int hotspot); // prefix NN 99
QString menuPicture(const MenuPictureRules &rules, int menu);       // prefix NN 00
QString viewPicture(int hotspot);                                   // "11" NN 00
QString submenuPicture(const MenuPictureRules &rules, QStringView opener);
QString itemHighlightPicture(const MenuPictureRules &rules, QStringView code);
// The subitem highlight of slot `slot` under the opener `opener` (MMII):
// prefix, the last digit of MM, II, the slot as two digits.
QString subitemHighlightPicture(const MenuPictureRules &rules, QStringView opener, int slot);

// What a picture is, for the generator and the completeness check.
enum class PictureRole {
    MainFace,
    Progress,
    PasswordFace,
    ListRow,
    ListBox,
    GroupHeader,
    UnreadMark,
    ComposeUpper,
    ComposeLower,
    ReadingUpper,
    ReadingLower,
    Strip,
    AttachmentIcon,
    HandPointer,
    MainHover,
    MainPressed,
    MainMenu,
    MainView,
    MainSubmenu,
    MainItemHighlight,
    MainSubitemHighlight,
    MessageHover,
    MessagePressed,
    MessageMenu,
    MessageSubmenu,
    MessageItemHighlight,
    MessageSubitemHighlight,
};

struct PictureRequest
{
    QString name;
    PictureRole role;
    int hotspot = -1; // hover, pressed, view
    int menu = -1;    // menus and item highlights
    QString opener;   // submenus and subitem highlights: the item code MMII
    int slot = 0;     // item highlights: the item's slot (1-based)
};

// Every picture the four windows can ask for, each name once, in a stable
// order.
QList<PictureRequest> pictureInventory();

} // namespace mailsim::geometry
