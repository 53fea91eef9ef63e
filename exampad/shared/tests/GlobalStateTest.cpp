/*
 * Checks the shared global tables: WorkFile is column 12 of ShiTi, ShiTi rows end at 100, and
 * UnitInfo has no row 0, each bound throwing std::out_of_range. resetGlobalState then empties
 * every written cell and zeroes CurTi.
 */
#include "exampad/shared/GlobalState.h"

#include <gtest/gtest.h>

using namespace exampad;

TEST(GlobalState, TablesHaveTheirBoundsAndReset)
{
    ShiTi(100, WorkFile) = QStringLiteral("a.doc");
    ShiTi(1, Kind) = QStringLiteral("W");
    UnitInfo(40, Results) = QStringLiteral("RBF");
    CurTi = 3;
    ProInfo[40] = QStringLiteral("last");
    EXPECT_EQ(ShiTi(100, 12), QStringLiteral("a.doc"));
    EXPECT_THROW(ShiTi(101, Kind), std::out_of_range);
    EXPECT_THROW(UnitInfo(0, 11), std::out_of_range);

    resetGlobalState();
    EXPECT_TRUE(ShiTi(100, WorkFile).isEmpty());
    EXPECT_TRUE(ShiTi(1, Kind).isEmpty());
    EXPECT_TRUE(UnitInfo(40, Results).isEmpty());
    EXPECT_EQ(CurTi, 0);
    EXPECT_TRUE(ProInfo[40].isEmpty());
}
