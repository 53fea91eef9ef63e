#pragma once

// The Chinese interface of the installed LibreOffice, read from its own
// files: the strings of its language pack, and where its menu bars, context
// menus and toolbars put each command, under the label that pack gives it.

#include "testing/QuotedNames.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace office_interface {

// A module of the office: its folder of menus and toolbars
// (share/config/soffice.cfg/modules/<folder>), the configuration set of its
// own command labels, and the document service its run-time menus name.
struct Module
{
    const char *folder;   // "swriter"
    const char *commands; // "WriterCommands"
    const char *document; // "com.sun.star.text.TextDocument"
};

// The module of the office a folder names ("swriter", "scalc", "simpress"),
// or nullptr.
const Module *moduleNamed(const QString &folder);

// An entry of a menu: the command it runs and, for a sub-menu, its entries.
struct MenuEntry
{
    QString command;
    bool subMenu = false;
    QList<MenuEntry> entries;
};

// The entries of a menu file (menubar.xml, a popupmenu/*.xml), in order.
QList<MenuEntry> readMenu(const QString &path);

// The commands of a toolbar file (toolbar/*.xml), in order.
QStringList readToolbar(const QString &path);

// The zh-CN properties ("Label", "ContextLabel", "PopupLabel",
// "TooltipLabel") of every command of a language pack's configuration
// (registry_zh-CN.xcd), by command set ("GenericCommands") and command.
using CommandProperties = QHash<QString, QString>;
QHash<QString, QHash<QString, CommandProperties>> readCommandLabels(const QString &path);

// The commands whose sub-menu the office fills while it runs (a page style
// for each of Writer's headers), from the office's configuration
// (main.xcd), as "command" → the document services that fill it (empty:
// every module's).
QHash<QString, QStringList> readRunTimeMenus(const QString &path);

// The entries of a GNU message catalogue (.mo): its key (a context, then
// U+0004 and the original) to its translation (plural forms apart, split
// by U+0000).
QHash<QString, QString> readCatalogue(const QString &path);

class ChineseOffice
{
public:
    // Reads the office installed at `root` ("/usr/lib/libreoffice").
    explicit ChineseOffice(const QString &root);

    // Whether the Chinese language pack is installed there.
    bool installed() const { return m_installed; }

    // Every string of the language pack, as its menus, boxes and buttons
    // show it (quoted_names::shownName).
    const QSet<QString> &packNames() const { return m_packNames; }

    // The tooltips of the tiles of the numbering and bullet galleries: they
    // follow the tile's position, not what the tile draws, so the tile a
    // tooltip names differs from one language to another.
    const QSet<QString> &galleryTooltips() const { return m_galleryTooltips; }

    // Whether the student finds `path` in `module` at `place`: from the
    // menu bar's menu named path[0] on through its sub-menus, from the top
    // of one of its context menus, or (one name) as the tooltip of a
    // button of one of its toolbars. A path going on past an entry whose
    // sub-menu the office fills while it runs ends there.
    bool leads(const Module &module, quoted_names::Place place, const QStringList &path) const;

private:
    QString shownLabel(const Module &module, quoted_names::Place place, const QString &command) const;
    bool follows(const Module &module, quoted_names::Place place, const QList<MenuEntry> &entries,
                 const QStringList &path) const;

    QString m_root;
    bool m_installed = false;
    QSet<QString> m_packNames;
    QSet<QString> m_galleryTooltips;
    QHash<QString, QHash<QString, CommandProperties>> m_labels;
    QHash<QString, QStringList> m_runTimeMenus;
};

} // namespace office_interface
