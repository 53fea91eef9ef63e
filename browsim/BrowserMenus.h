#pragma once

#include <QList>

// The menu bar of the browser window as one table. Most items only look like
// a browser's; the commands name the few that do something.
namespace browsim {

enum class MenuCommand { None, Open, SaveAs, Close, Copy, About };

struct MenuRow
{
    // 0: a menu on the bar; 1: an item of the menu above it.
    int level = 1;
    const char *name;
    // "-" is a separator.
    const char *caption;
    const char *shortcut = "";
    bool enabled = true;
    bool checked = false;
    MenuCommand command = MenuCommand::None;
};

const QList<MenuRow> &menuTable();

// The context menu over a page: save a picture, save a link's target, copy
// the selection, in that order, each where it applies.
enum class PageMenuItem { SavePicture, SaveLinkTarget, CopySelection };

struct PageMenuRow
{
    PageMenuItem item;
    const char *caption;
};

QList<PageMenuRow> pageMenuFor(bool onPicture, bool onLink, bool hasSelection);

} // namespace browsim
