#pragma once

#include "data/mailgen/MailLook.h"
#include "data/mailgen/MenuLabels.h"
#include "mailsim/geometry/MenuTables.h"

#include <QImage>
#include <QString>

// Menu pictures: a white box with a one-pixel frame, a light gutter for
// ticks, the items on the rows their layout row gives them and a line in
// each gap between groups. A highlight is the same drawing with its item
// lit, cut out at the item's slot, so it repeats the label exactly.
namespace mailart {

struct MenuSpec
{
    MenuFamily family = MenuFamily::Main;
    mailsim::geometry::MenuLayoutRow row{"", 0};
    int slotCount = mailsim::geometry::FirstLevelSlots;
    // Where the labels come from: a first-level menu number, or the opener
    // code of a submenu.
    int menu = -1;
    QString opener;
    // The window's submenu code list: items in it get an arrow.
    const char *submenuCodes = "";
};

QImage renderMenu(const MenuSpec &spec, const MenuLabels &labels, int litSlot = 0);
// The highlight of item `slot`: its slot's size, the label in white on the
// highlight colour.
QImage renderItemHighlight(const MenuSpec &spec, const MenuLabels &labels, int slot);

// A title of a menu bar: its label centred in its hotspot, raised when
// pointed at, sunk while its menu is open.
void drawMenuTitle(QPainter &p, const QRect &box, const MenuLabels &labels, MenuFamily family, int menu,
                   ButtonLook look);

// The specs of every menu and submenu of a family, by name.
MenuSpec mainMenuSpec(int menu);
MenuSpec mainSubmenuSpec(const QString &opener);
MenuSpec messageMenuSpec(int menu);
MenuSpec messageSubmenuSpec(const QString &opener);

} // namespace mailart
