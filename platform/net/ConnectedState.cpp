/*
 * Answers whether the machine is connected by reading the interface list from QNetworkInterface
 * and looking for a usable interface, unless a query function has been installed, which then
 * answers instead.
 */
#include "platform/net/ConnectedState.h"

#include <QNetworkInterface>

namespace platform::net {

namespace {
Query &installed()
{
    // A function-local static, created on first use and kept for the whole process; an empty
    // std::function means nothing is installed.
    static Query query;
    return query;
}
} // namespace

ConnectedState decide(const QList<InterfaceInfo> &interfaces)
{
    for (const InterfaceInfo &i : interfaces) {
        // The first interface in list order that passes all four checks wins, so a machine with
        // only loopback stays offline.
        if (i.up && i.running && !i.loopback && i.hasAddress)
            return {true, Flags::Lan, i.name};
    }
    return {};
}

QList<InterfaceInfo> systemInterfaces()
{
    QList<InterfaceInfo> result;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        result.append({i.name(), flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsRunning),
                       flags.testFlag(QNetworkInterface::IsLoopBack), !i.addressEntries().isEmpty()});
    }
    return result;
}

ConnectedState queryConnectedState()
{
    // An empty std::function tests false, so installing {} falls back to the system interfaces.
    if (installed())
        return installed()();
    return decide(systemInterfaces());
}

void installQuery(Query query)
{
    installed() = std::move(query);
}

} // namespace platform::net
