/*
 * Checks that fromBgr and toBgr turn each plain &HBBGGRR value into its colour and back. It also
 * checks that values with the high bit set follow the application palette. The SystemColour
 * fixture installs a palette with a different colour in each role and restores the old palette in
 * TearDown, so later tests see it unchanged.
 */
#include "platform/layout/Colours.h"
#include "testing/TestText.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace platform::layout;

struct BgrCase
{
    const char *name;
    quint32 value;
    QColor colour;
};

class Bgr : public ::testing::TestWithParam<BgrCase>
{};

// Each case goes both ways, so the two functions must be exact inverses for opaque colours. For
// example, 0xD08500 has red 0x00 in the low byte, green 133 in the middle and blue 208 in the high
// byte.
TEST_P(Bgr, BlueIsTheHighByte)
{
    EXPECT_EQ(fromBgr(GetParam().value), GetParam().colour);
    EXPECT_EQ(toBgr(GetParam().colour), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bgr,
                         ::testing::Values(BgrCase{"titleBlue", 0xD08500, QColor(0, 133, 208)},
                                           BgrCase{"lowByteIsRed", 0x0000FF, QColor(255, 0, 0)},
                                           BgrCase{"highByteIsBlue", 0xFF0000, QColor(0, 0, 255)},
                                           BgrCase{"middleIsGreen", 0x00FF00, QColor(0, 255, 0)},
                                           BgrCase{"black", 0x000000, QColor(0, 0, 0)},
                                           BgrCase{"white", 0xFFFFFF, QColor(255, 255, 255)},
                                           BgrCase{"mixed", 0x123456, QColor(0x56, 0x34, 0x12)}),
                         CaseName());

TEST(Bgr, AlphaIsDropped)
{
    // An alpha of 0 is ignored. Red 1 lands in the low byte and blue 3 in the high byte.
    EXPECT_EQ(toBgr(QColor(1, 2, 3, 0)), 0x030201u);
}

struct SystemCase
{
    const char *name;
    quint32 value;
    QPalette::ColorRole role;
};

class SystemColour : public ::testing::TestWithParam<SystemCase>
{
protected:
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        // A distinct colour per role, so a wrong role shows.
        QPalette palette;
        // Role n in the list, counting from 1, gets (10n, 255 - 10n, 20n). The last of the eight
        // roles gets (80, 175, 160), which stays within 0-255.
        int shade = 10;
        for (const QPalette::ColorRole role :
             {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
              QPalette::HighlightedText, QPalette::Window, QPalette::WindowText}) {
            palette.setColor(role, QColor(shade, 255 - shade, shade * 2));
            shade += 10;
        }
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

TEST_P(SystemColour, FollowsThePalette)
{
    // The low byte selects the role, and the expected colour is read from the palette that SetUp
    // installed.
    EXPECT_EQ(fromBgr(GetParam().value), QGuiApplication::palette().color(GetParam().role));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemColour,
                         ::testing::Values(SystemCase{"windowBackground", 0x80000005, QPalette::Base},
                                           SystemCase{"windowText", 0x80000008, QPalette::Text},
                                           SystemCase{"buttonFace", 0x8000000F, QPalette::Button},
                                           SystemCase{"buttonText", 0x80000012, QPalette::ButtonText},
                                           SystemCase{"highlight", 0x8000000D, QPalette::Highlight},
                                           SystemCase{"highlightText", 0x8000000E, QPalette::HighlightedText},
                                           SystemCase{"unknownIsText", 0x80000001, QPalette::Text}),
                         CaseName());
