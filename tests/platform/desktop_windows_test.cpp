/*
 * Starts a private X server, creates titled windows on it through a client of its own, and checks
 * which of them CloseDesktopWindows asks to close. The function under test gets just the display's
 * name, so its requests arrive at the fixture's client as events. AskedToClose collects these. The
 * atoms must be known before the first Window call, which announces the close protocol with them.
 */
#include "platform/desktop_windows.h"

#include <QStandardPaths>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

/// A display of the test's own, and a client on it that owns windows with titles.
class DesktopWindowsTest : public testing::Test {
protected:
    // With -displayfd 1 the server prints its display number once it is ready, so "99" and a line
    // feed become ":99". The wait also ends when the server dies, so a failed start does not use
    // up the whole time. With -noreset the server keeps its state when its last client leaves.
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"}));
        ASSERT_TRUE(WaitUntil([this] { return server_.Output().contains('\n') || !server_.IsRunning(); }));
        display_ = ":" + server_.Output().trimmed();
        client_ = xcb_connect(display_.constData(), nullptr);
        // xcb_connect returns a connection object even when it fails, so the error has to be asked
        // for.
        ASSERT_EQ(xcb_connection_has_error(client_), 0);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(client_)).data->root;
        protocols_ = Atom("WM_PROTOCOLS");
        delete_window_ = Atom("WM_DELETE_WINDOW");
    }
    // This also runs after a skipped or failed SetUp, when there may be no connection yet.
    void TearDown() override {
        if (client_) xcb_disconnect(client_);
    }

    // The 0 after the connection has the server create the name if it is new. The reply belongs to
    // the caller and is freed here.
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            client_, xcb_intern_atom(client_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    // An empty title sets no WM_NAME at all, as on a bare frame. The window is never mapped, so it
    // has to be found without being visible.
    xcb_window_t Window(xcb_window_t parent, const QByteArray& title) {
        const xcb_window_t window = xcb_generate_id(client_);
        xcb_create_window(client_, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (!title.isEmpty()) {
            xcb_change_property(client_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                static_cast<std::uint32_t>(title.size()), title.constData());
        }
        xcb_change_property(client_, XCB_PROP_MODE_REPLACE, window, protocols_, XCB_ATOM_ATOM, 32, 1, &delete_window_);
        // Without the flush the requests could stay in this client's buffer, and the other client
        // would not find the window.
        xcb_flush(client_);
        return window;
    }

    /// The windows that were asked to close, as their owner hears of it.
    /// Waits a moment for the messages of the other client.
    std::vector<xcb_window_t> AskedToClose(std::size_t expected) {
        std::vector<xcb_window_t> asked;
        WaitUntil(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(client_)) {
                    // The top bit marks an event sent by another client, as these are: 33 arrives
                    // as 161, and the mask makes it 33 again.
                    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                        if (message->type == protocols_ && message->data.data32[0] == delete_window_)
                            asked.push_back(message->window);
                    }
                    std::free(event);
                }
                // The queue is emptied before the count is compared. If too few messages come, the
                // wait runs out and the shorter list goes to the caller, whose comparison then
                // fails.
                return asked.size() >= expected;
            },
            std::chrono::seconds(3));
        return asked;
    }

    SpawnedProgram server_;
    QByteArray display_;
    xcb_connection_t* client_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = 0;
    xcb_atom_t delete_window_ = 0;
};

TEST_F(DesktopWindowsTest, OnlyTheWindowsOfThoseExactTitlesAreAskedToClose) {
    const xcb_window_t shell = Window(root_, "Holmstart");
    // A window manager's frame holds the program's own window.
    const xcb_window_t frame = Window(root_, {});
    const xcb_window_t framed = Window(frame, "Holmstart7");
    Window(root_, "Holmstart 2");
    Window(root_, "holmstart");

    EXPECT_EQ(CloseDesktopWindows({"Holmstart", "Holmstart7"}, display_), 2);
    std::vector<xcb_window_t> asked = AskedToClose(2);
    // The order in which the windows are asked is left open, so both lists are sorted.
    std::ranges::sort(asked);
    std::vector<xcb_window_t> expected{shell, framed};
    std::ranges::sort(expected);
    EXPECT_EQ(asked, expected);
}

TEST_F(DesktopWindowsTest, WithoutADisplayNothingIsAsked) {
    // display_ still holds the name of the server that has ended, so connecting to it must fail
    // and count as no windows.
    server_.Terminate();
    ASSERT_TRUE(server_.WaitForEnd());
    EXPECT_EQ(CloseDesktopWindows({"Holmstart"}, display_), 0);
}

}  // namespace
}  // namespace kestrova
