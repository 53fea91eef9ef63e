#include "data/mailgen/MenuLabels.h"

#include "mailsim/geometry/MenuTables.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace mailart {

namespace {
QString familyKey(MenuFamily family, const QString &code)
{
    return (family == MenuFamily::Main ? QStringLiteral("main:") : QStringLiteral("message:")) + code;
}

const QRegularExpression &codePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{2}([0-9]{2}(\\.[0-9]{2})?)?$"));
    return pattern;
}
} // namespace

MenuLabels MenuLabels::parse(const QString &text, QStringList *errors)
{
    MenuLabels labels;
    std::optional<MenuFamily> family;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const auto fail = [&](const QString &why) {
            errors->append(QStringLiteral("line %1: %2: %3").arg(i + 1).arg(why, line));
        };
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line == QLatin1String("[main]")) {
            family = MenuFamily::Main;
            continue;
        }
        if (line == QLatin1String("[message]")) {
            family = MenuFamily::Message;
            continue;
        }
        if (!family) {
            fail(QStringLiteral("no [main] or [message] section above"));
            continue;
        }
        if (line.contains(QLatin1Char('=')) && !line.contains(QLatin1Char('|'))) {
            const QStringList sides = line.split(QLatin1Char('='));
            const QString opener = sides.value(0).trimmed();
            const QString menu = sides.value(1).trimmed();
            if (sides.size() != 2 || opener.size() != 4 || menu.size() != 2 ||
                !codePattern().match(opener).hasMatch() || !codePattern().match(menu).hasMatch()) {
                fail(QStringLiteral("an alias reads MMII = NN"));
                continue;
            }
            labels.m_aliases.insert(familyKey(*family, opener), menu);
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('|'));
        const QString code = fields.value(0).trimmed();
        if (fields.size() < 2 || fields.size() > 4 || !codePattern().match(code).hasMatch() ||
            fields.at(1).trimmed().isEmpty()) {
            fail(QStringLiteral("a label reads code|label|shortcut|flags"));
            continue;
        }
        MenuLabel label;
        label.text = fields.at(1).trimmed();
        label.shortcut = fields.value(2).trimmed();
        const QString flags = fields.value(3).trimmed();
        for (const QChar flag : flags) {
            if (flag == QLatin1Char('d'))
                label.disabled = true;
            else if (flag == QLatin1Char('c'))
                label.checked = true;
            else if (flag == QLatin1Char('o'))
                label.chosen = true;
            else
                fail(QStringLiteral("unknown flag %1").arg(flag));
        }
        const QString key = familyKey(*family, code);
        if (labels.m_labels.contains(key)) {
            fail(QStringLiteral("given twice"));
            continue;
        }
        labels.m_labels.insert(key, label);
    }
    return labels;
}

MenuLabels MenuLabels::load(const QString &path, QStringList *errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(path + QStringLiteral(": ") + file.errorString());
        return {};
    }
    QStringList lineErrors;
    MenuLabels labels = parse(QString::fromUtf8(file.readAll()), &lineErrors);
    for (const QString &error : lineErrors)
        errors->append(path + QStringLiteral(", ") + error);
    return labels;
}

const MenuLabel *MenuLabels::find(MenuFamily family, const QString &code) const
{
    const QString key = familyKey(family, code);
    const auto found = m_labels.constFind(key);
    if (found == m_labels.cend())
        return nullptr;
    m_used.insert(key, true);
    return &found.value();
}

const MenuLabel *MenuLabels::title(MenuFamily family, int menu) const
{
    return find(family, mailsim::geometry::twoDigits(menu));
}

const MenuLabel *MenuLabels::item(MenuFamily family, int menu, int slot) const
{
    return find(family, mailsim::geometry::itemCode(menu, slot));
}

const MenuLabel *MenuLabels::subitem(MenuFamily family, const QString &opener, int slot) const
{
    const auto alias = m_aliases.constFind(familyKey(family, opener));
    if (alias != m_aliases.cend())
        return find(family, alias.value() + mailsim::geometry::twoDigits(slot));
    return find(family, opener + QLatin1Char('.') + mailsim::geometry::twoDigits(slot));
}

QStringList MenuLabels::unused() const
{
    QStringList keys;
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        if (!m_used.contains(it.key()))
            keys.append(it.key());
    keys.sort();
    return keys;
}

} // namespace mailart
