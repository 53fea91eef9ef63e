/*
 * Names every picture file the windows draw and gathers them into one inventory, each with a role
 * and, where it applies, the menu, slot, opener or hotspot it belongs to. The name builders join a
 * rule set's prefix with codes from the menu tables. pictureInventory walks the shared pictures
 * first, then the main window, then the reading and compose windows. Inventory keeps the first
 * request for each name and drops later ones, so the order of the add calls decides which role and
 * fields a shared picture carries.
 */
#include "mailsim/geometry/PictureNames.h"

#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QLatin1StringView>
#include <QSet>

#include <algorithm>

namespace mailsim::geometry {

namespace {
QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}

// The codes of a "-"-separated code list.
QStringList codesOf(const char *codeList)
{
    // SkipEmptyParts drops the empty piece after a trailing "-", as in the reading window's list.
    return latin1(codeList).split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

class Inventory
{
public:
    void add(PictureRequest request)
    {
        if (m_names.contains(request.name))
            return;
        m_names.insert(request.name);
        m_requests.append(std::move(request));
    }
    void add(const char *name, PictureRole role) { add(PictureRequest{latin1(name), role}); }

    void addHighlights(const MenuPictureRules &rules, std::span<const FirstLevelRow> rows, PictureRole role)
    {
        for (const FirstLevelRow &row : rows) {
            // Items past FirstLevelSlots get no highlight picture, matching the slots a window can
            // show.
            const int count = std::min(itemCount(row.layout), FirstLevelSlots);
            for (int slot = 1; slot <= count; ++slot) {
                PictureRequest request{itemHighlightPicture(rules, itemCode(row.menu, slot)), role};
                request.menu = row.menu;
                request.slot = slot;
                add(std::move(request));
            }
        }
    }

    void addSubitemHighlights(const MenuPictureRules &rules, std::span<const SecondLevelRow> rows, PictureRole role)
    {
        for (const SecondLevelRow &row : rows) {
            const int count = std::min(itemCount(row.layout), SecondLevelSlots);
            for (int slot = 1; slot <= count; ++slot) {
                PictureRequest request{subitemHighlightPicture(rules, latin1(row.opener), slot), role};
                // With aliases on, an alias opener such as 5009 yields the same picture name as
                // its target 0502. The table lists 0502 first, so the alias row adds nothing new.
                request.opener = rules.contextAliases ? frmmain::subitemOpener(latin1(row.opener)) : latin1(row.opener);
                request.slot = slot;
                add(std::move(request));
            }
        }
    }

    void addHotspotPictures(const MenuPictureRules &rules, int hotspot, PictureRole hover, PictureRole pressed,
                            bool withMenu, PictureRole menu)
    {
        PictureRequest h{hoverPicture(rules, hotspot), hover};
        h.hotspot = hotspot;
        add(std::move(h));
        // Hover pictures are added for every hotspot passed in; pressed and menu pictures only for
        // hotspots that open a menu.
        if (!withMenu)
            return;
        PictureRequest p{pressedPicture(rules, hotspot), pressed};
        p.hotspot = hotspot;
        add(std::move(p));
        PictureRequest m{menuPicture(rules, hotspot), menu};
        m.menu = hotspot;
        add(std::move(m));
    }

    void addSubmenus(const MenuPictureRules &rules, const char *codeList, PictureRole role)
    {
        for (const QString &code : codesOf(codeList)) {
            PictureRequest request{submenuPicture(rules, code), role};
            request.opener = code;
            add(std::move(request));
        }
    }

    // Moves the list out, so call it once, after the last add.
    QList<PictureRequest> take() { return std::move(m_requests); }

private:
    QSet<QString> m_names;
    QList<PictureRequest> m_requests;
};

bool contains(std::span<const int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

QString picturePath(const QString &programFolder, QStringView name)
{
    // The parts are joined with "/" on every platform.
    return programFolder + QLatin1Char('/') + latin1(PictureFolder) + QLatin1Char('/') + name.toString() +
           latin1(PictureExtension);
}

QString attachmentIconPicture(QStringView kind)
{
    return QLatin1StringView("00700") + kind.toString();
}

QString hoverPicture(const MenuPictureRules &rules, int hotspot)
{
    // Hotspot 7 gives menuPrefix + "0788". Pressed pictures end in "99" and menu pictures in "00".
    return latin1(rules.menuPrefix) + twoDigits(hotspot) + QLatin1StringView("88");
}

QString pressedPicture(const MenuPictureRules &rules, int hotspot)
{
    return latin1(rules.menuPrefix) + twoDigits(hotspot) + QLatin1StringView("99");
}

QString menuPicture(const MenuPictureRules &rules, int menu)
{
    return latin1(rules.menuPrefix) + twoDigits(menu) + QLatin1StringView("00");
}

QString viewPicture(int hotspot)
{
    // Built exactly like a main menu picture, so if a view hotspot also had a menu, both would
    // share one file and the inventory would keep only the first request.
    return menuPicture(MainPictures, hotspot);
}

QString submenuPicture(const MenuPictureRules &rules, QStringView opener)
{
    return latin1(rules.menuPrefix) + opener.toString();
}

QString itemHighlightPicture(const MenuPictureRules &rules, QStringView code)
{
    return latin1(rules.highlightPrefix) + code.toString();
}

QString subitemHighlightPicture(const MenuPictureRules &rules, QStringView opener, int slot)
{
    const QString shared = rules.contextAliases ? frmmain::subitemOpener(opener) : opener.toString();
    // Only four-character openers get a name; anything else gives an empty string. The first
    // character is dropped: opener "0502" and slot 3 give subitemPrefix + "502" + "03".
    if (shared.size() != 4)
        return {};
    return latin1(rules.subitemPrefix) + shared.mid(1) + twoDigits(slot);
}

QList<PictureRequest> pictureInventory()
{
    Inventory all;

    all.add(MainPicture, PictureRole::MainFace);
    for (const char *name : {ProgressPicture, ProgressErrorDetails, ProgressErrorCollapsed})
        all.add(name, PictureRole::Progress);
    all.add(PasswordFace, PictureRole::PasswordFace);
    for (const char *name : {RowPlain, RowSelected, RowUnread, RowUnreadSelected})
        all.add(name, PictureRole::ListRow);
    all.add(ListBoxPicture, PictureRole::ListBox);
    all.add(YesterdayHeader, PictureRole::GroupHeader);
    for (const char *name : {InboxMark, UnreadMailMark, InboxMarkSelected, UnreadMailMarkSelected})
        all.add(name, PictureRole::UnreadMark);
    all.add(ComposeUpper, PictureRole::ComposeUpper);
    all.add(ComposeLower, PictureRole::ComposeLower);
    all.add(ReadingUpper, PictureRole::ReadingUpper);
    all.add(ReadingLower, PictureRole::ReadingLower);
    for (const char *name :
         {ReadingUpperStrip, ReadingAttachmentStrip, ComposeUpperStrip, ComposeUpperEnd, ComposeLowerStrip})
        all.add(name, PictureRole::Strip);
    // One icon per attachment kind, from 0 to AttachmentKinds - 1, named by its decimal number.
    for (int kind = 0; kind < AttachmentKinds; ++kind)
        all.add(PictureRequest{attachmentIconPicture(QString::number(kind)), PictureRole::AttachmentIcon});
    all.add(HandPointer, PictureRole::HandPointer);

    // The main window: hover pictures of every hotspot but the folder
    // entries, pressed and menu pictures of the menu hotspots, the context
    // menu, the view pictures, the submenus and both kinds of highlight.
    for (int hotspot = 0; hotspot < frmmain::HotspotCount; ++hotspot) {
        // Folder entries get no hover, pressed or menu picture.
        if (hotspot >= frmmain::FirstFolderEntry && hotspot <= frmmain::LastFolderEntry)
            continue;
        all.addHotspotPictures(MainPictures, hotspot, PictureRole::MainHover, PictureRole::MainPressed,
                               contains(frmmain::MenuHotspots, hotspot), PictureRole::MainMenu);
    }
    // The context menu has no hotspot of its own, so its picture is added here with only menu set.
    PictureRequest context{menuPicture(MainPictures, frmmain::ContextMenu), PictureRole::MainMenu};
    context.menu = frmmain::ContextMenu;
    all.add(std::move(context));
    for (int hotspot = frmmain::FirstViewHotspot; hotspot <= frmmain::LastViewHotspot; ++hotspot) {
        PictureRequest request{viewPicture(hotspot), PictureRole::MainView};
        request.hotspot = hotspot;
        all.add(std::move(request));
    }
    all.addSubmenus(MainPictures, frmmain::SubmenuCodes, PictureRole::MainSubmenu);
    all.addHighlights(MainPictures, frmmain::firstLevelRows(), PictureRole::MainItemHighlight);
    all.addSubitemHighlights(MainPictures, frmmain::secondLevelRows(), PictureRole::MainSubitemHighlight);

    // The reading and the compose window share their names: a title or
    // menu both have is one picture.
    for (const HotspotRow &row : frmopen::hotspots())
        all.addHotspotPictures(MessagePictures, row.index, PictureRole::MessageHover, PictureRole::MessagePressed,
                               contains(frmopen::TitleOrder, row.index), PictureRole::MessageMenu);
    for (const HotspotRow &row : frmnew::hotspots())
        all.addHotspotPictures(MessagePictures, row.index, PictureRole::MessageHover, PictureRole::MessagePressed,
                               contains(frmnew::MenuHotspots, row.index), PictureRole::MessageMenu);
    all.addSubmenus(MessagePictures, frmopen::SubmenuCodes, PictureRole::MessageSubmenu);
    // The compose list holds every reading-window code plus 0702, 0703 and 0704, so only those
    // three add pictures here.
    all.addSubmenus(MessagePictures, frmnew::SubmenuCodes, PictureRole::MessageSubmenu);
    all.addHighlights(MessagePictures, frmopen::firstLevelRows(), PictureRole::MessageItemHighlight);
    all.addHighlights(MessagePictures, frmnew::firstLevelRows(), PictureRole::MessageItemHighlight);
    // The compose window returns this same second-level table, so it is added once.
    all.addSubitemHighlights(MessagePictures, frmopen::secondLevelRows(), PictureRole::MessageSubitemHighlight);

    return all.take();
}

} // namespace mailsim::geometry
