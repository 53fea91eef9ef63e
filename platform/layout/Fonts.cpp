#include "platform/layout/Fonts.h"

#include <QStringList>
#include <algorithm>

namespace platform::layout {

namespace {
struct Substitution
{
    const char *family; // UTF-8
    QStringList replacements;
};

// Noto CJK comes from fonts-noto-cjk, Liberation from fonts-liberation2.
const Substitution Substitutions[] = {
    // Layouts place "宋体" text by its widths: Latin letters, digits, marks
    // and the space half as wide as a Chinese character, which only the
    // monospaced CJK face keeps.
    {"宋体", {QStringLiteral("Noto Sans Mono CJK SC")}},
    {"SimSun", {QStringLiteral("Noto Sans Mono CJK SC")}},
    {"黑体", {QStringLiteral("Noto Sans CJK SC")}},
    {"SimHei", {QStringLiteral("Noto Sans CJK SC")}},
    {"微软雅黑", {QStringLiteral("Noto Sans CJK SC")}},
    {"Microsoft YaHei", {QStringLiteral("Noto Sans CJK SC")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif")}},
    {"Arial", {QStringLiteral("Liberation Sans")}},
    {"Courier New", {QStringLiteral("Liberation Mono")}},
};
} // namespace

void installFontSubstitutions()
{
    for (const Substitution &entry : Substitutions)
        QFont::insertSubstitutions(QString::fromUtf8(entry.family), entry.replacements);
}

QFont makeFont(const QString &family, double points, bool bold, bool underline)
{
    // QFont(family) would take a fixed 12 points; start from the
    // application's font so "no size" means the default size.
    QFont font;
    font.setFamily(family);
    // 96 pixels an inch over 72 points.
    if (points > 0)
        font.setPixelSize(std::max(1, qRound(points * 4 / 3)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace platform::layout
