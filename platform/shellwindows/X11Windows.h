#pragma once

#include "platform/shellwindows/ShellWindows.h"

#include <QList>
#include <cstdint>

struct xcb_connection_t;

namespace platform::shellwindows {

// The top-level windows of an X11 display, seen through the application's
// own connection to it. Use from the GUI thread.
class X11Windows
{
public:
    struct Client
    {
        std::uint32_t id = 0;
        TopLevelWindow window;
    };

    // Takes the running application's X11 connection, if it has one.
    X11Windows();

    bool isAvailable() const { return m_connection != nullptr; }

    // The client windows users see as windows: the window manager's list
    // when there is one, else what hangs below the root windows, bottom
    // first.
    QList<Client> topLevelClients() const;

    // Asks the client to close through the window-manager protocol, if it
    // takes part in it. Returns whether the request was delivered.
    bool requestClose(const Client &client) const;

private:
    xcb_connection_t *m_connection = nullptr;
};

} // namespace platform::shellwindows
