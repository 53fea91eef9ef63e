#include "platform/shellwindows/X11Windows.h"

#include <QDebug>
#include <QGuiApplication>
#include <QtGui/qtguiglobal.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform::shellwindows {

#if QT_CONFIG(xcb)

namespace {

struct FreeWithC
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeWithC>;

// Longest title read, in 32-bit units; longer titles are cut, which only
// matters if the folder's name sits beyond the first 4 KiB.
constexpr std::uint32_t TitleLength = 1024;
// Most windows read from the window manager's list.
constexpr std::uint32_t ClientListLength = 1 << 16;
// How far below a root window's child a client window may sit: reparenting
// window managers put one or two frames around it.
constexpr int FrameDepth = 3;

struct Atoms
{
    xcb_atom_t netClientList = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow = XCB_ATOM_NONE;
};

// Looks the names up in one round trip. A name the server has never seen
// stays XCB_ATOM_NONE: no window can carry it.
Atoms internAtoms(xcb_connection_t *c)
{
    static constexpr std::array<const char *, 7> names = {"_NET_CLIENT_LIST", "_NET_WM_NAME", "_NET_WM_PID",
                                                          "UTF8_STRING",      "WM_STATE",     "WM_PROTOCOLS",
                                                          "WM_DELETE_WINDOW"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> found{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {found[0], found[1], found[2], found[3], found[4], found[5], found[6]};
}

// Checked requests: a window that vanished meanwhile gives an empty reply
// here instead of an error in the application's event stream.
Reply<xcb_get_property_reply_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                         std::uint32_t length)
{
    if (name == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, length), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return reply;
}

QList<xcb_window_t> windowList(const xcb_get_property_reply_t &reply)
{
    QList<xcb_window_t> windows;
    if (reply.type != XCB_ATOM_WINDOW || reply.format != 32)
        return windows;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(&reply));
    const int count = xcb_get_property_value_length(&reply) / 4;
    for (int i = 0; i < count; ++i)
        windows.append(ids[i]);
    return windows;
}

QList<xcb_window_t> children(xcb_connection_t *c, xcb_window_t window)
{
    QList<xcb_window_t> list;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return list;
    const xcb_window_t *ids = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i)
        list.append(ids[i]);
    return list;
}

QString titleText(const xcb_get_property_reply_t &reply, xcb_atom_t utf8String)
{
    if (reply.format != 8)
        return {};
    const char *text = static_cast<const char *>(xcb_get_property_value(&reply));
    int length = xcb_get_property_value_length(&reply);
    while (length > 0 && text[length - 1] == '\0')
        --length;
    if (utf8String != XCB_ATOM_NONE && reply.type == utf8String)
        return QString::fromUtf8(text, length);
    // STRING is Latin-1; compound text agrees with it on plain letters.
    return QString::fromLatin1(text, length);
}

QString title(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window)
{
    if (const auto name = property(c, window, atoms.netWmName, TitleLength)) {
        const QString text = titleText(*name, atoms.utf8String);
        if (!text.isEmpty())
            return text;
    }
    if (const auto name = property(c, window, XCB_ATOM_WM_NAME, TitleLength))
        return titleText(*name, atoms.utf8String);
    return {};
}

qint64 processId(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window)
{
    const auto pid = property(c, window, atoms.netWmPid, 1);
    if (!pid || pid->type != XCB_ATOM_CARDINAL || pid->format != 32 || xcb_get_property_value_length(pid.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(pid.get()));
}

bool isViewable(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

struct Found
{
    xcb_window_t window = XCB_WINDOW_NONE;
    bool managed = false; // carries WM_STATE: a window manager looks after it
};

// The client window at or below `window`: the first carrying WM_STATE or a
// title, depth first.
Found clientBelow(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window, int depth)
{
    if (property(c, window, atoms.wmState, 1))
        return {window, true};
    if (!title(c, atoms, window).isEmpty())
        return {window, false};
    if (depth >= FrameDepth)
        return {};
    for (const xcb_window_t child : children(c, window)) {
        const Found found = clientBelow(c, atoms, child, depth + 1);
        if (found.window != XCB_WINDOW_NONE)
            return found;
    }
    return {};
}

QList<xcb_window_t> rootWindows(xcb_connection_t *c)
{
    QList<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it))
        roots.append(it.data->root);
    return roots;
}

QList<xcb_window_t> clientWindows(xcb_connection_t *c, const Atoms &atoms)
{
    QList<xcb_window_t> clients;
    for (const xcb_window_t root : rootWindows(c)) {
        if (const auto list = property(c, root, atoms.netClientList, ClientListLength)) {
            clients.append(windowList(*list));
            continue;
        }
        // No window manager keeps a list: every child of the root window is
        // a frame or a window of its own. Without a window manager only a
        // mapped one is shown; a managed one counts even while iconified.
        for (const xcb_window_t top : children(c, root)) {
            const Found found = clientBelow(c, atoms, top, 0);
            if (found.window != XCB_WINDOW_NONE && (found.managed || isViewable(c, top)))
                clients.append(found.window);
        }
    }
    return clients;
}

bool listsProtocol(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window, xcb_atom_t protocol)
{
    if (protocol == XCB_ATOM_NONE)
        return false;
    const auto protocols = property(c, window, atoms.wmProtocols, 64);
    if (!protocols || protocols->type != XCB_ATOM_ATOM || protocols->format != 32)
        return false;
    const auto *listed = static_cast<const xcb_atom_t *>(xcb_get_property_value(protocols.get()));
    const int count = xcb_get_property_value_length(protocols.get()) / 4;
    return std::find(listed, listed + count, protocol) != listed + count;
}

} // namespace

X11Windows::X11Windows()
{
    // The offscreen and Wayland platforms have no shared window list to
    // look in, whatever libraries they happen to load.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        m_connection = x11->connection();
}

QList<X11Windows::Client> X11Windows::topLevelClients() const
{
    QList<Client> clients;
    if (!m_connection)
        return clients;
    const Atoms atoms = internAtoms(m_connection);
    for (const xcb_window_t window : clientWindows(m_connection, atoms))
        clients.append({window, {title(m_connection, atoms, window), processId(m_connection, atoms, window)}});
    return clients;
}

bool X11Windows::requestClose(const Client &client) const
{
    if (!m_connection)
        return false;
    const Atoms atoms = internAtoms(m_connection);
    if (!listsProtocol(m_connection, atoms, client.id, atoms.wmDeleteWindow)) {
        qInfo().noquote()
            << QStringLiteral("shellwindows: window \"%1\" takes no close request; left open").arg(client.window.title);
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client.id;
    message.type = atoms.wmProtocols;
    message.data.data32[0] = atoms.wmDeleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    static_assert(sizeof message == 32, "X11 events are 32 bytes long");
    Reply<xcb_generic_error_t> error(
        xcb_request_check(m_connection, xcb_send_event_checked(m_connection, 0, client.id, XCB_EVENT_MASK_NO_EVENT,
                                                               reinterpret_cast<const char *>(&message))));
    if (error) {
        qInfo().noquote() << QStringLiteral("shellwindows: window \"%1\" is gone").arg(client.window.title);
        return false;
    }
    return true;
}

#else

X11Windows::X11Windows() = default;

QList<X11Windows::Client> X11Windows::topLevelClients() const
{
    return {};
}

bool X11Windows::requestClose(const Client &) const
{
    return false;
}

#endif

} // namespace platform::shellwindows
