#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The texts of the picture menus, read from the label file (menus.txt).
namespace mailart {

// Whose menus: the main window's, or the reading and compose windows',
// which share theirs.
enum class MenuFamily { Main, Message };

struct MenuLabel
{
    QString text;
    QString shortcut;
    bool disabled = false; // greyed
    bool checked = false;  // a tick
    bool chosen = false;   // a dot, one of a set
};

class MenuLabels
{
public:
    // Every line that cannot be read is reported; the rest still counts.
    static MenuLabels parse(const QString &text, QStringList *errors);
    static MenuLabels load(const QString &path, QStringList *errors);

    const MenuLabel *title(MenuFamily family, int menu) const;
    const MenuLabel *item(MenuFamily family, int menu, int slot) const;
    // Item `slot` of the submenu that item `opener` (MMII) opens.
    const MenuLabel *subitem(MenuFamily family, const QString &opener, int slot) const;

    // The keys no lookup has asked for yet, for finding stray lines.
    QStringList unused() const;

private:
    const MenuLabel *find(MenuFamily family, const QString &code) const;

    QHash<QString, MenuLabel> m_labels;
    QHash<QString, QString> m_aliases; // family key of an opener -> the menu whose items it shows
    mutable QHash<QString, bool> m_used;
};

} // namespace mailart
