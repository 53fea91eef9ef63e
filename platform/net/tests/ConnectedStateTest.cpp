/*
 * Feeds decide hand-built interface lists that each fail one condition, plus one list where a
 * usable interface follows loopback. It also checks that an installed query replaces the system
 * answer until an empty one is installed.
 */
#include "platform/net/ConnectedState.h"

#include <gtest/gtest.h>

using namespace platform::net;

struct InterfaceCase
{
    const char *name;
    QList<InterfaceInfo> interfaces;
    bool connected;
    const char *connection;
};

class Decide : public ::testing::TestWithParam<InterfaceCase>
{};

TEST_P(Decide, Decides)
{
    const ConnectedState s = decide(GetParam().interfaces);
    EXPECT_EQ(s.connected, GetParam().connected);
    // Flags must track the outcome: Lan when connected, otherwise Offline, which is
    // ConnectedState's default.
    EXPECT_EQ(s.flags, GetParam().connected ? Flags::Lan : Flags::Offline);
    EXPECT_EQ(s.name, QString::fromUtf8(GetParam().connection));
}

namespace {
// Argument order matches InterfaceInfo's fields, so the braces fill them in that order.
InterfaceInfo iface(const char *name, bool up, bool running, bool loopback, bool address)
{
    return {QString::fromUtf8(name), up, running, loopback, address};
}
} // namespace

// Each failing case gets one condition wrong; the lan case puts lo first to show that a loopback
// interface is skipped rather than ending the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decide,
    ::testing::Values(InterfaceCase{"none", {}, false, ""},
                      InterfaceCase{"loopbackOnly", {iface("lo", true, true, true, true)}, false, ""},
                      InterfaceCase{"down", {iface("eth0", false, false, false, true)}, false, ""},
                      InterfaceCase{"upNotRunning", {iface("eth0", true, false, false, true)}, false, ""},
                      InterfaceCase{"noAddress", {iface("eth0", true, true, false, false)}, false, ""},
                      InterfaceCase{"lan",
                                    {iface("lo", true, true, true, true), iface("eth0", true, true, false, true)},
                                    true,
                                    "eth0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConnectedState, InstalledQueryReplacesTheSystem)
{
    installQuery([] { return ConnectedState{true, Flags::Lan, QStringLiteral("fake0")}; });
    EXPECT_EQ(queryConnectedState().name, QStringLiteral("fake0"));
    // Restores the system query so later tests see real interfaces; the real answer only has to
    // carry a name other than the fake one.
    installQuery({});
    const ConnectedState real = queryConnectedState();
    EXPECT_NE(real.name, QStringLiteral("fake0"));
}
