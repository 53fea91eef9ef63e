/*
 * Checks the picture-naming helpers and the inventory of pictures the windows request. The first
 * test ties each helper to sample six-character names and to the archive path built from a program
 * folder. The other tests take pictureInventory() as a whole: it must hold 541 distinct six-digit
 * names, a fixed count per PictureRole, a given set of names that must and must not appear, and
 * the fields each role needs. countByRole and listed are the two helpers these inventory checks
 * share.
 */
#include "mailsim/geometry/PictureNames.h"
#include "testing/TestText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace mailsim::geometry;

namespace {
// Tallies inventory entries per role. A role with no entries gets no key at all, which is why the
// count test looks keys up with count() before at().
std::map<PictureRole, int> countByRole(const QList<PictureRequest> &all)
{
    std::map<PictureRole, int> counts;
    for (const PictureRequest &request : all)
        ++counts[request.role];
    return counts;
}

// Linear search for one name. It converts the C string with u() so the comparison is between
// QStrings, and it serves both the must-have and the must-not-have lists.
bool listed(const QList<PictureRequest> &all, const char *name)
{
    return std::any_of(all.begin(), all.end(), [name](const PictureRequest &r) { return r.name == u(name); });
}
} // namespace

TEST(PictureNames, NamesAreBuiltAsTheWindowsBuildThem)
{
    // As these expectations show, a name is a two-digit family prefix (11 for MainPictures, 21 for
    // MessagePictures), then the zero-padded index, then a two-digit tail fixed per picture kind.
    // Index 9 gives 11-09-88 and index 0 gives 11-00-88.
    EXPECT_EQ(hoverPicture(MainPictures, 9), u("110988"));
    EXPECT_EQ(hoverPicture(MainPictures, 0), u("110088"));
    EXPECT_EQ(pressedPicture(MainPictures, 17), u("111799"));
    EXPECT_EQ(menuPicture(MainPictures, 50), u("115000"));
    EXPECT_EQ(viewPicture(24), u("112400"));
    EXPECT_EQ(submenuPicture(MainPictures, u("5006")), u("115006"));
    EXPECT_EQ(itemHighlightPicture(MainPictures, u("0101")), u("120101"));
    // Sub-item highlights put the slot in the last two digits, zero-padded: slot 12 ends in 12 and
    // slot 1 ends in 01.
    EXPECT_EQ(subitemHighlightPicture(MainPictures, u("0105"), 12), u("510512"));
    EXPECT_EQ(subitemHighlightPicture(MainPictures, u("1701"), 1), u("570101"));
    // The context menu's openers borrow the menu-bar submenus' highlights.
    EXPECT_EQ(subitemHighlightPicture(MainPictures, u("5006"), 3), u("560303"));
    EXPECT_EQ(subitemHighlightPicture(MainPictures, u("5009"), 4), u("550204"));
    EXPECT_EQ(subitemHighlightPicture(MainPictures, u("5011"), 6), u("560406"));
    EXPECT_EQ(hoverPicture(MessagePictures, 48), u("214888"));
    EXPECT_EQ(pressedPicture(MessagePictures, 0), u("210099"));
    EXPECT_EQ(submenuPicture(MessagePictures, u("0303")), u("210303"));
    EXPECT_EQ(itemHighlightPicture(MessagePictures, u("1201")), u("221201"));
    EXPECT_EQ(subitemHighlightPicture(MessagePictures, u("0303"), 21), u("630321"));
    EXPECT_EQ(subitemHighlightPicture(MessagePictures, u("5006"), 1), u("600601")) << "no aliases here";
    EXPECT_EQ(attachmentIconPicture(u("3")), u("007003"));
    // The archive path is the folder, then /servdata/, then the name, then a .rar extension, as
    // the expected string shows.
    EXPECT_EQ(picturePath(u("/opt/exam"), u("001000")), u("/opt/exam/servdata/001000.rar"));
}

TEST(PictureInventory, ListsEveryPictureOnceAsSixDigits)
{
    const QList<PictureRequest> all = pictureInventory();
    // 541 is exactly the sum of the per-role counts in FamiliesHaveTheirCounts: 31 for the
    // single-family roles, 314 for the main menu families and 196 for the message ones. Together
    // the two tests leave no room for an unlisted role.
    EXPECT_EQ(all.size(), 541);
    QSet<QString> names;
    // The pattern is anchored at both ends, so a name passes only if it is exactly six ASCII
    // digits, not if it merely contains them.
    const QRegularExpression sixDigits(u("^[0-9]{6}$"));
    for (const PictureRequest &request : all) {
        EXPECT_TRUE(sixDigits.match(request.name).hasMatch()) << request.name.toStdString();
        // The check runs before the insert, so the second occurrence of any name fails and is
        // printed.
        EXPECT_FALSE(names.contains(request.name)) << request.name.toStdString();
        names.insert(request.name);
    }
}

TEST(PictureInventory, FamiliesHaveTheirCounts)
{
    const std::map<PictureRole, int> counts = countByRole(pictureInventory());
    const std::pair<PictureRole, int> expected[] = {
        {PictureRole::MainFace, 1},
        {PictureRole::Progress, 3},
        {PictureRole::PasswordFace, 1},
        {PictureRole::ListRow, 4},
        {PictureRole::ListBox, 1},
        {PictureRole::GroupHeader, 1},
        {PictureRole::UnreadMark, 4},
        {PictureRole::ComposeUpper, 1},
        {PictureRole::ComposeLower, 1},
        {PictureRole::ReadingUpper, 1},
        {PictureRole::ReadingLower, 1},
        {PictureRole::Strip, 5},
        {PictureRole::AttachmentIcon, 6},
        {PictureRole::HandPointer, 1},
        {PictureRole::MainHover, 27},
        {PictureRole::MainPressed, 9},
        {PictureRole::MainMenu, 10},
        {PictureRole::MainView, 18},
        {PictureRole::MainSubmenu, 19},
        {PictureRole::MainItemHighlight, 116},
        {PictureRole::MainSubitemHighlight, 115},
        {PictureRole::MessageHover, 47},
        {PictureRole::MessagePressed, 12},
        {PictureRole::MessageMenu, 12},
        {PictureRole::MessageSubmenu, 11},
        {PictureRole::MessageItemHighlight, 81},
        {PictureRole::MessageSubitemHighlight, 33},
    };
    // A role absent from the tally counts as 0, so a missing family reports 0 against its expected
    // count instead of throwing from at().
    for (const auto &[role, count] : expected)
        EXPECT_EQ(counts.count(role) ? counts.at(role) : 0, count) << int(role);
}

TEST(PictureInventory, HoldsTheNamesEachWindowAsksFor)
{
    const QList<PictureRequest> all = pictureInventory();
    // Samples from each family in both windows, including range ends such as 510116, 121713 and
    // 560310. The second loop requires the names one past those ends (510117, 121714, 560311) to
    // be absent.
    for (const char *name :
         {"001000", "002014", "007005", "010015", "110088", "111988", "113188", "113788", "110999", "111799",
          "111700", "115000", "112000", "113700", "110101", "115011", "120101", "125014", "121713", "510101",
          "510116", "560310", "550204", "210088", "212888", "213188", "214888", "210099", "212199", "212100",
          "210106", "210704", "220011", "222105", "610603", "610809", "630321"})
        EXPECT_TRUE(listed(all, name)) << name;
    // No hover for folder entries, no picture for parked reading hotspots
    // and no highlight past a menu's last item.
    for (const char *name : {"112088", "113088", "212988", "213088", "120115", "121714", "510117", "560311"})
        EXPECT_FALSE(listed(all, name)) << name;
}

TEST(PictureInventory, RequestsCarryWhatDrawsThem)
{
    for (const PictureRequest &request : pictureInventory()) {
        // Only the menu-family roles have fields checked; every other role falls to default and
        // passes whatever it holds. Hotspot and menu must be set (non-negative), slots start at 1,
        // and openers must be four characters, matching the four-digit opener strings the name
        // helpers take.
        switch (request.role) {
        case PictureRole::MainHover:
        case PictureRole::MainPressed:
        case PictureRole::MainView:
        case PictureRole::MessageHover:
        case PictureRole::MessagePressed:
            EXPECT_GE(request.hotspot, 0) << request.name.toStdString();
            break;
        case PictureRole::MainMenu:
        case PictureRole::MessageMenu:
            EXPECT_GE(request.menu, 0) << request.name.toStdString();
            break;
        case PictureRole::MainItemHighlight:
        case PictureRole::MessageItemHighlight:
            EXPECT_GE(request.menu, 0) << request.name.toStdString();
            EXPECT_GE(request.slot, 1) << request.name.toStdString();
            break;
        case PictureRole::MainSubmenu:
        case PictureRole::MessageSubmenu:
            EXPECT_EQ(request.opener.size(), 4) << request.name.toStdString();
            break;
        case PictureRole::MainSubitemHighlight:
        case PictureRole::MessageSubitemHighlight:
            EXPECT_EQ(request.opener.size(), 4) << request.name.toStdString();
            EXPECT_GE(request.slot, 1) << request.name.toStdString();
            break;
        default:
            break;
        }
    }
}
