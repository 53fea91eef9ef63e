/*
 * Reads the Chinese interface of an installed office from its own files and answers whether a path
 * of shown names reaches a command. Free functions parse the menu and toolbar XML under
 * soffice.cfg, the .xcd configuration files (through walkConfiguration, which tracks the current
 * component, node path and property) and binary message catalogues. ChineseOffice's constructor
 * reads every catalogue, the zh-CN command labels and the run-time menus once. leads then re-reads
 * the menu or toolbar files on every call and matches each name of the path against shownLabel,
 * descending through sub-menus with follows.
 */
#include "OfficeInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace office_interface {

using quoted_names::Place;
using quoted_names::shownName;

namespace {

// The three modules moduleNamed can return; each pairs a menu folder with the set of its own
// labels and the document service its run-time menus name.
const std::array<Module, 3> Modules{{
    {"swriter", "WriterCommands", "com.sun.star.text.TextDocument"},
    {"scalc", "CalcCommands", "com.sun.star.sheet.SpreadsheetDocument"},
    {"simpress", "DrawImpressCommands", "com.sun.star.presentation.PresentationDocument"},
}};

// The label each place shows for a command: the first of these properties
// the command has. A menu bar shows a command's label for menus, a context
// menu its label for context menus, a toolbar button its tooltip.
struct PlaceLabels
{
    Place place;
    // Tried in order, and shownLabel takes the first non-empty one: a toolbar button without a
    // TooltipLabel falls back to PopupLabel, then ContextLabel, then Label.
    QStringList properties;
};

const QList<PlaceLabels> &placeLabels()
{
    // A function-local static, built on the first call and shared by every later shownLabel call.
    static const QList<PlaceLabels> table{
        {Place::MenuBar, {QStringLiteral("ContextLabel"), QStringLiteral("Label")}},
        {Place::ContextMenu, {QStringLiteral("PopupLabel"), QStringLiteral("ContextLabel"), QStringLiteral("Label")}},
        {Place::Toolbar,
         {QStringLiteral("TooltipLabel"), QStringLiteral("PopupLabel"), QStringLiteral("ContextLabel"),
          QStringLiteral("Label")}},
    };
    return table;
}

// The message contexts of the galleries' tooltips in the catalogue of the
// shared dialogs (svx.mo).
const QStringList GalleryTooltipContexts{QStringLiteral("RID_SVXSTR_SINGLENUM_DESCRIPTION_"),
                                         QStringLiteral("RID_SVXSTR_BULLET_DESCRIPTION_")};

// Example: root "/usr/lib/libreoffice", module swriter and part "toolbar" give
// "/usr/lib/libreoffice/share/config/soffice.cfg/modules/swriter/toolbar".
QString configPath(const QString &root, const Module &module, const QString &part)
{
    return root + QStringLiteral("/share/config/soffice.cfg/modules/") + QLatin1String(module.folder) +
           QLatin1Char('/') + part;
}

// Only *.xml files directly in the folder are listed. They are sorted so that leads tries context
// menus and toolbars in a fixed order; a missing folder gives an empty list.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// A menuitem becomes a leaf with its menu:id. A menu becomes a sub-menu entry whose children come
// from a recursive call on its menupopup child. Any other element is skipped whole.
QList<MenuEntry> readEntries(QXmlStreamReader &xml)
{
    // Reads up to the end of the element the reader is in.
    QList<MenuEntry> entries;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("menuitem")) {
            entries.append({xml.attributes().value(QStringLiteral("menu:id")).toString(), false, {}});
            // Moves past the item's end so that the next readNextStartElement finds its next
            // sibling.
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("menu")) {
            MenuEntry menu{xml.attributes().value(QStringLiteral("menu:id")).toString(), true, {}};
            // Consumes the menu's children up to its end tag. A menu without a menupopup stays a
            // sub-menu with no entries; with several, the last one wins.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("menupopup"))
                    menu.entries = readEntries(xml);
                else
                    xml.skipCurrentElement();
            }
            entries.append(menu);
        } else {
            xml.skipCurrentElement();
        }
    }
    return entries;
}

} // namespace

// Returns a pointer into the static array, so it stays valid for the program's life; any other
// folder gives nullptr.
const Module *moduleNamed(const QString &folder)
{
    for (const Module &module : Modules) {
        if (folder == QLatin1String(module.folder))
            return &module;
    }
    return nullptr;
}

// An unopenable file or one without a root element gives an empty list. A later XML error ends the
// read with the entries gathered so far.
QList<MenuEntry> readMenu(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    // The root (menu:menubar or menu:menupopup) holds the entries.
    if (!xml.readNextStartElement())
        return {};
    return readEntries(xml);
}

// Unlike readMenu, this scans every element at any depth, so toolbar items nested inside other
// elements count too. An item without xlink:href adds an empty string.
QStringList readToolbar(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList commands;
    QXmlStreamReader xml(&file);
    // atEnd also turns true on an XML error, so a broken file ends the loop with the commands read
    // so far.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("toolbaritem"))
            commands << xml.attributes().value(QStringLiteral("xlink:href")).toString();
    }
    return commands;
}

namespace {
// Where a configuration file (.xcd) has got to: the component's name
// ("Controller"), the path of node names and the property being read.
struct ConfigurationPlace
{
    // Set from component-data and never reset.
    QString set;
    // Pushed at each node's start and popped at its end; the last entry is the innermost node.
    QStringList nodes;
    // Kept until the next prop starts; it is not cleared when a prop ends.
    QString property;
};

// Walks a configuration file's nodes: `value` gets each <value> element,
// positioned on it, with the place it stands in; `nodeEnds` is told each
// node's end before it is left.
template <typename OnValue, typename OnNodeEnd>
void walkConfiguration(const QString &path, OnValue value, OnNodeEnd nodeEnds)
{
    QFile file(path);
    // A file that cannot be opened calls neither callback.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    ConfigurationPlace place;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            const QString oorName = xml.attributes().value(QStringLiteral("oor:name")).toString();
            if (name == QLatin1String("component-data"))
                place.set = oorName;
            else if (name == QLatin1String("node"))
                place.nodes << oorName;
            else if (name == QLatin1String("prop"))
                place.property = oorName;
            else if (name == QLatin1String("value"))
                value(place, xml);
        } else if (token == QXmlStreamReader::EndElement && name == QLatin1String("node") && !place.nodes.isEmpty()) {
            // Called before the pop, so the callback still sees the node's own name at the end of
            // the path.
            nodeEnds(place);
            place.nodes.removeLast();
        }
    }
}
} // namespace

// A zh-CN value at component X, innermost node C and property P lands at labels[X][C][P]. A later
// value for the same key replaces the earlier one; values in any other language are ignored.
QHash<QString, QHash<QString, CommandProperties>> readCommandLabels(const QString &path)
{
    QHash<QString, QHash<QString, CommandProperties>> labels;
    walkConfiguration(
        path,
        [&labels](const ConfigurationPlace &place, QXmlStreamReader &xml) {
            if (xml.attributes().value(QStringLiteral("xml:lang")) == QLatin1String("zh-CN"))
                labels[place.set][place.nodes.value(place.nodes.size() - 1)][place.property] = xml.readElementText();
        },
        [](const ConfigurationPlace &) {});
    return labels;
}

QHash<QString, QStringList> readRunTimeMenus(const QString &path)
{
    // <oor:component-data oor:name="Controller"> <node "Registered">
    // <node "PopupMenu"> <node "c6"> <prop "Command"> <value>.uno:…
    QHash<QString, QStringList> menus;
    // Shared by both callbacks: the value callback fills them within a menu's node, and the
    // node-end callback files and clears them.
    QString command;
    QString document;
    // Matches only places exactly three nodes deep, Registered/PopupMenu/<entry>. Values of deeper
    // nodes, and the ends of those nodes, are ignored.
    const auto inRegisteredMenu = [](const ConfigurationPlace &place) {
        return place.set == QLatin1String("Controller") && place.nodes.size() == 3 &&
               place.nodes.at(0) == QLatin1String("Registered") && place.nodes.at(1) == QLatin1String("PopupMenu");
    };
    walkConfiguration(
        path,
        [&](const ConfigurationPlace &place, QXmlStreamReader &xml) {
            // readElementText runs only in matching places; elsewhere the walk reads the text
            // itself.
            if (!inRegisteredMenu(place))
                return;
            const QString value = xml.readElementText();
            if (place.property == QLatin1String("Command"))
                command = value;
            else if (place.property == QLatin1String("Module"))
                document = value;
        },
        [&](const ConfigurationPlace &place) {
            // A node without a Module files an empty document, which follows reads as every
            // module's. A node without a Command is dropped. A command seen twice gathers both
            // documents.
            if (inRegisteredMenu(place) && !command.isEmpty())
                menus[command] << document;
            // Cleared at every node end, matching or not, so values never carry into the next
            // node.
            command.clear();
            document.clear();
        });
    return menus;
}

// Parses the binary catalogue. The header words are the magic at 0, the count at 8, and the tables
// of originals and translations at 12 and 16; each table holds count pairs of length then offset.
QHash<QString, QString> readCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // 20 bytes hold the five header words read below.
    if (bytes.size() < 20)
        return {};
    // A read outside the bytes gives 0 instead of reaching past the buffer, so a truncated table
    // yields empty strings.
    const auto word = [&bytes](qsizetype at, bool big) -> quint32 {
        if (at < 0 || at + 4 > bytes.size())
            return 0;
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        return big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    };
    bool big = false;
    // The byte order is whichever reading of the first word matches the magic. If neither matches,
    // the file is not read.
    if (word(0, false) != 0x950412de) {
        big = true;
        if (word(0, true) != 0x950412de)
            return {};
    }
    const quint32 count = word(8, big);
    const quint32 originals = word(12, big);
    const quint32 translations = word(16, big);
    const auto text = [&](quint32 table, quint32 i) -> QString {
        // Entry i sits at table + 8*i: i = 3 in a table at 28 reads its length at 52 and its
        // offset at 56.
        const quint32 length = word(table + 8 * qsizetype(i), big);
        const quint32 offset = word(table + 8 * qsizetype(i) + 4, big);
        // A string that would end past the file gives an empty string.
        if (qsizetype(offset) + qsizetype(length) > bytes.size())
            return {};
        return QString::fromUtf8(bytes.constData() + offset, length);
    };
    QHash<QString, QString> entries;
    // A later duplicate key replaces the earlier one, so unreadable entries collapse into a single
    // empty key.
    for (quint32 i = 0; i < count; ++i)
        entries.insert(text(originals, i), text(translations, i));
    return entries;
}

// Everything is read once, here. Without the zh_CN catalogue folder, every set and table stays
// empty and only m_root is kept.
ChineseOffice::ChineseOffice(const QString &root)
    : m_root(root)
{
    const QString catalogues = root + QStringLiteral("/program/resource/zh_CN/LC_MESSAGES");
    m_installed = QDir(catalogues).exists();
    if (!m_installed)
        return;
    QDirIterator it(catalogues, {QStringLiteral("*.mo")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QHash<QString, QString> entries = readCatalogue(path);
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            // Plural forms are split by U+0000 and added one by one: "a" U+0000 "b" adds
            // shownName("a") and shownName("b").
            for (const QString &form : entry.value().split(QChar(0)))
                m_packNames.insert(shownName(form));
            // The context is the part of the key before U+0004; a key without one is its own
            // context.
            const QString context = entry.key().section(QChar(4), 0, 0);
            // Only svx.mo entries whose context starts with one of the prefixes count. Their whole
            // translation is kept, unsplit and not passed through shownName.
            if (path.endsWith(QStringLiteral("/svx.mo")) &&
                std::any_of(GalleryTooltipContexts.begin(), GalleryTooltipContexts.end(),
                            [&](const QString &prefix) { return context.startsWith(prefix); }))
                m_galleryTooltips.insert(entry.value());
        }
    }
    m_labels = readCommandLabels(root + QStringLiteral("/share/registry/res/registry_zh-CN.xcd"));
    for (const QHash<QString, CommandProperties> &set : std::as_const(m_labels)) {
        for (const CommandProperties &properties : set) {
            // Every property of every command joins the pack's names, not just the ones a place
            // shows.
            for (const QString &label : properties)
                m_packNames.insert(shownName(label));
        }
    }
    m_runTimeMenus = readRunTimeMenus(root + QStringLiteral("/share/registry/main.xcd"));
}

// For a scalc command ".uno:X?a=1" that has no entry under that exact name, the lookup tries
// CalcCommands, then GenericCommands, for ".uno:X". With no entry at all, the properties are empty
// and an empty name comes back.
QString ChineseOffice::shownLabel(const Module &module, Place place, const QString &command) const
{
    // The module's own entry for a command replaces the generic one; a
    // command with arguments has its own entry, or that of its name.
    const QHash<QString, CommandProperties> &own = m_labels.value(QLatin1String(module.commands));
    const QHash<QString, CommandProperties> &generic = m_labels.value(QStringLiteral("GenericCommands"));
    // A command without '?' is its own bare name.
    const QString bare = command.section(QLatin1Char('?'), 0, 0);
    const CommandProperties properties = own.contains(command)       ? own.value(command)
                                         : generic.contains(command) ? generic.value(command)
                                         : own.contains(bare)        ? own.value(bare)
                                                                     : generic.value(bare);
    for (const PlaceLabels &labels : placeLabels()) {
        if (labels.place != place)
            continue;
        for (const QString &property : labels.properties) {
            if (!properties.value(property).isEmpty())
                return shownName(properties.value(property));
        }
    }
    return {};
}

// An empty path is reached at once. An entry whose label matches the first name succeeds if the
// path ends there or its sub-menu leads on through the rest. A matching entry without a sub-menu,
// filled at run time for every module or for this module's document, takes the rest unchecked.
// Otherwise the next entries with the same label are tried.
bool ChineseOffice::follows(const Module &module, Place place, const QList<MenuEntry> &entries,
                            const QStringList &path) const
{
    if (path.isEmpty())
        return true;
    for (const MenuEntry &entry : entries) {
        if (shownLabel(module, place, entry.command) != path.first())
            continue;
        if (path.size() == 1 || (entry.subMenu && follows(module, place, entry.entries, path.mid(1))))
            return true;
        // Checked only after the sub-menu route fails, and only for entries without a static
        // sub-menu.
        const QStringList filledBy = m_runTimeMenus.value(entry.command);
        if (!entry.subMenu && (filledBy.contains(QString()) || filledBy.contains(QLatin1String(module.document))))
            return true;
    }
    return false;
}

// Nothing is cached: every call re-reads and re-parses the module's files. A toolbar path must be
// a single name, matched against buttons of any toolbar file through the toolbar's label order.
bool ChineseOffice::leads(const Module &module, Place place, const QStringList &path) const
{
    switch (place) {
    case Place::MenuBar:
        return follows(module, place, readMenu(configPath(m_root, module, QStringLiteral("menubar/menubar.xml"))),
                       path);
    case Place::ContextMenu: {
        const QStringList files = filesIn(configPath(m_root, module, QStringLiteral("popupmenu")));
        return std::any_of(files.begin(), files.end(),
                           [&](const QString &file) { return follows(module, place, readMenu(file), path); });
    }
    case Place::Toolbar: {
        if (path.size() != 1)
            return false;
        const QStringList files = filesIn(configPath(m_root, module, QStringLiteral("toolbar")));
        return std::any_of(files.begin(), files.end(), [&](const QString &file) {
            const QStringList commands = readToolbar(file);
            return std::any_of(commands.begin(), commands.end(), [&](const QString &command) {
                return shownLabel(module, place, command) == path.first();
            });
        });
    }
    }
    // Reached only for a Place value outside the three cases.
    return false;
}

} // namespace office_interface
