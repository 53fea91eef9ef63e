#pragma once

#include <QList>
#include <QString>

#include <functional>

// Whether the machine has a network connection, answered from the local
// interfaces alone: no traffic is sent.
namespace platform::net {

namespace Flags {
constexpr quint32 Lan = 0x02;
constexpr quint32 Offline = 0x20;
} // namespace Flags

struct ConnectedState
{
    bool connected = false;
    quint32 flags = Flags::Offline;
    QString name; // the interface that counts as the connection
};

// What the decision needs to know of one interface.
struct InterfaceInfo
{
    QString name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
};

// Connected when some interface is up, running, not loopback and has an address.
ConnectedState decide(const QList<InterfaceInfo> &interfaces);

// The system's interfaces.
QList<InterfaceInfo> systemInterfaces();

using Query = std::function<ConnectedState()>;
// The query in use (the system's unless a test installed another).
ConnectedState queryConnectedState();
void installQuery(Query query); // an empty function restores the system's

} // namespace platform::net
