// A stand-in for another program's windows, drawn with plain XCB so the
// tests control every property a window carries.
//
//   x11windowhelper [--client-list] { [window options] TITLE }...
//
// Window options apply to the next title only:
//   --pid N          _NET_WM_PID N instead of this process's (0: none)
//   --no-delete      WM_PROTOCOLS without WM_DELETE_WINDOW
//   --wm-name-only   only WM_NAME, as Latin-1 STRING
//   --framed         inside an untitled frame, the window carrying WM_STATE
//   --unmapped       never mapped
//   --unlisted       left out of the window list
// --client-list publishes _NET_CLIENT_LIST on the root window, newest
// window first, as a window manager would keep it (in its own order).
//
// Prints "ready" once every window is up, "close TITLE" for every close
// request (or "close frame of TITLE" when a frame gets it), "synced" after
// the line "sync" on standard input once all requests sent before have
// arrived, and ends at the end of its input.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Window
{
    std::string title;
    long pid = static_cast<long>(getpid());
    bool acceptsDelete = true;
    bool wmNameOnly = false;
    bool framed = false;
    bool unmapped = false;
    bool unlisted = false;
    xcb_window_t frame = XCB_WINDOW_NONE;
    xcb_window_t client = XCB_WINDOW_NONE;
};

xcb_connection_t *connection = nullptr;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) {
        std::fprintf(stderr, "x11windowhelper: cannot intern %s\n", name);
        std::exit(2);
    }
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

void setProperty(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint8_t format, uint32_t count,
                 const void *data)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, type, format, count, data);
}

void roundTrip()
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::vector<Window> parse(int argc, char **argv, bool &clientList)
{
    std::vector<Window> windows;
    Window next;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--client-list")
            clientList = true;
        else if (arg == "--pid" && i + 1 < argc)
            next.pid = std::atol(argv[++i]);
        else if (arg == "--no-delete")
            next.acceptsDelete = false;
        else if (arg == "--wm-name-only")
            next.wmNameOnly = true;
        else if (arg == "--framed")
            next.framed = true;
        else if (arg == "--unmapped")
            next.unmapped = true;
        else if (arg == "--unlisted")
            next.unlisted = true;
        else {
            next.title = arg;
            windows.push_back(next);
            next = Window{};
        }
    }
    return windows;
}

// UTF-8 to Latin-1 for the titles the tests give as legacy names.
std::string latin1(const std::string &utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size())
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        else
            out += static_cast<char>(c);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    bool clientList = false;
    std::vector<Window> windows = parse(argc, argv, clientList);

    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11windowhelper: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;

    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    const xcb_atom_t netWmPid = atom("_NET_WM_PID");
    const xcb_atom_t utf8String = atom("UTF8_STRING");
    const xcb_atom_t wmState = atom("WM_STATE");
    const xcb_atom_t wmProtocols = atom("WM_PROTOCOLS");
    const xcb_atom_t wmDeleteWindow = atom("WM_DELETE_WINDOW");
    const xcb_atom_t wmTakeFocus = atom("WM_TAKE_FOCUS");
    const xcb_atom_t netClientList = atom("_NET_CLIENT_LIST");

    std::map<xcb_window_t, std::string> names;
    for (Window &w : windows) {
        const uint32_t mask = XCB_CW_BACK_PIXEL;
        const uint32_t values[] = {screen->white_pixel};
        xcb_window_t parent = screen->root;
        if (w.framed) {
            w.frame = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, w.frame, screen->root, 10, 10, 220, 140, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
            names[w.frame] = "frame of " + w.title;
            parent = w.frame;
        }
        w.client = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, w.client, parent, w.framed ? 5 : 10, w.framed ? 20 : 10,
                          200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
        names[w.client] = w.title;

        if (w.wmNameOnly) {
            const std::string name = latin1(w.title);
            setProperty(w.client, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, static_cast<uint32_t>(name.size()),
                        name.data());
        } else {
            setProperty(w.client, netWmName, utf8String, 8, static_cast<uint32_t>(w.title.size()), w.title.data());
        }
        if (w.pid != 0) {
            const uint32_t pid = static_cast<uint32_t>(w.pid);
            setProperty(w.client, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
        }
        const xcb_atom_t protocols[] = {wmTakeFocus, wmDeleteWindow};
        setProperty(w.client, wmProtocols, XCB_ATOM_ATOM, 32, w.acceptsDelete ? 2 : 1, protocols);
        if (w.framed) {
            const uint32_t state[] = {1, XCB_WINDOW_NONE}; // NormalState, no icon window
            setProperty(w.client, wmState, wmState, 32, 2, state);
        }
        if (!w.unmapped) {
            xcb_map_window(connection, w.client);
            if (w.framed)
                xcb_map_window(connection, w.frame);
        }
    }
    if (clientList) {
        std::vector<xcb_window_t> listed;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (!it->unlisted)
                listed.push_back(it->client);
        setProperty(screen->root, netClientList, XCB_ATOM_WINDOW, 32, static_cast<uint32_t>(listed.size()),
                    listed.data());
    }
    roundTrip();
    say("ready");

    auto report = [&](xcb_generic_event_t *event) {
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == wmProtocols && message->format == 32 && message->data.data32[0] == wmDeleteWindow)
                say("close " + names[message->window]);
        }
        std::free(event);
    };

    std::string input;
    for (;;) {
        pollfd fds[] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            report(event);
        if (xcb_connection_has_error(connection))
            return 3;
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            break;
        input.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
            if (input.compare(0, end, "sync") != 0)
                continue;
            // Every event the server queued for us before answering is
            // read before the answer.
            roundTrip();
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
                report(event);
            say("synced");
        }
    }
    if (clientList)
        xcb_delete_property(connection, screen->root, netClientList);
    roundTrip();
    xcb_disconnect(connection);
    return 0;
}
