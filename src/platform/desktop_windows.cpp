#include "platform/desktop_windows.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

namespace kestrova {
namespace {

/// Window managers put each program's window into a frame of their own, one or two levels down.
constexpr int kFrameDepth = 3;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

class Desktop {
public:
    explicit Desktop(const QByteArray& display)
        : connection_(xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr)) {}
    ~Desktop() { xcb_disconnect(connection_); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool IsOpen() const { return xcb_connection_has_error(connection_) == 0; }

    std::vector<xcb_window_t> Roots() const {
        std::vector<xcb_window_t> roots;
        for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screen.rem > 0;
             xcb_screen_next(&screen)) {
            roots.push_back(screen.data->root);
        }
        return roots;
    }

    std::vector<xcb_window_t> Children(xcb_window_t window) const {
        const auto reply = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!reply) return {};
        const xcb_window_t* first = xcb_query_tree_children(reply.get());
        return {first, first + xcb_query_tree_children_length(reply.get())};
    }

    std::optional<xcb_atom_t> Atom(const char* name) const {
        const auto reply = Owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr));
        if (!reply) return std::nullopt;
        return reply->atom;
    }

    /// The window's own title, in either of the two properties that programs set.
    QStringList Titles(xcb_window_t window) const {
        QStringList titles;
        if (const auto legacy = Text(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING)) titles << QString::fromLatin1(*legacy);
        const auto name = Atom("_NET_WM_NAME");
        const auto utf8 = Atom("UTF8_STRING");
        if (name && utf8) {
            if (const auto modern = Text(window, *name, *utf8)) titles << QString::fromUtf8(*modern);
        }
        return titles;
    }

    void AskToClose(xcb_window_t window, xcb_atom_t protocols, xcb_atom_t delete_window) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = delete_window;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }

    /// Waits until the server has acted on every request: one that is still unread when the connection closes is lost.
    void Sync() const { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    std::optional<QByteArray> Text(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        constexpr std::uint32_t kLongestTitle = 1024;  // in 32-bit words
        const auto reply = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, kLongestTitle), nullptr));
        if (!reply || reply->type != type) return std::nullopt;
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t* connection_;
};

void FindTitled(const Desktop& desktop, xcb_window_t parent, const QStringList& titles, int depth,
                std::vector<xcb_window_t>& found) {
    for (const xcb_window_t window : desktop.Children(parent)) {
        const QStringList own = desktop.Titles(window);
        const bool titled =
            std::ranges::any_of(own, [&titles](const QString& title) { return titles.contains(title); });
        if (titled) {
            found.push_back(window);
        } else if (depth > 1) {
            FindTitled(desktop, window, titles, depth - 1, found);
        }
    }
}

}  // namespace

int CloseDesktopWindows(const QStringList& titles, const QByteArray& display) {
    if (titles.isEmpty() || (display.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))) return 0;
    const Desktop desktop(display);
    if (!desktop.IsOpen()) return 0;
    const auto protocols = desktop.Atom("WM_PROTOCOLS");
    const auto delete_window = desktop.Atom("WM_DELETE_WINDOW");
    if (!protocols || !delete_window) return 0;
    std::vector<xcb_window_t> found;
    for (const xcb_window_t root : desktop.Roots()) FindTitled(desktop, root, titles, kFrameDepth, found);
    for (const xcb_window_t window : found) desktop.AskToClose(window, *protocols, *delete_window);
    desktop.Sync();
    return static_cast<int>(found.size());
}

}  // namespace kestrova
