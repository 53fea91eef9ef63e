#include "platform/layout/Colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace platform::layout {

namespace {
constexpr quint32 SystemColourFlag = 0x80000000u;

struct SystemColour
{
    quint32 index;
    QPalette::ColorRole role;
};

// The system colours our forms use; any other index reads as window text.
constexpr SystemColour SystemColours[] = {
    {0x05, QPalette::Base},            // window background
    {0x08, QPalette::Text},            // window text
    {0x0D, QPalette::Highlight},       // highlight
    {0x0E, QPalette::HighlightedText}, // highlight text
    {0x0F, QPalette::Button},          // button face
    {0x12, QPalette::ButtonText},      // button text
};

QPalette::ColorRole roleOf(quint32 index)
{
    for (const SystemColour &entry : SystemColours) {
        if (entry.index == index)
            return entry.role;
    }
    return QPalette::Text;
}
} // namespace

QColor fromBgr(quint32 value)
{
    if (value & SystemColourFlag)
        return QGuiApplication::palette().color(QPalette::Active, roleOf(value & 0xFFu));
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

quint32 toBgr(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace platform::layout
