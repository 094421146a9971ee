/// A surface for the route windows to float in, over an empty user data set.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "../../userdata/user_data_fixture.h"
#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {

// Shows and activates one surface and lends it to the windows under test through a host, so
// lookups and key presses all start from that surface. The context hands those windows the same
// routes, settings, requests and prompts that a test sets beforehand and reads back afterwards.
// Members are built in the order declared, so the host and the context must stay below the objects
// they are given.
struct RouteWindowsTest : UserDataTest {
    RouteWindowsTest() {
        settings.wp_spd_std = 100;
        settings.wp_index_std = 20;
        settings.wp_turn_std = 30;
        surface.resize(1280, 1024);
        surface.show();
        surface.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&surface));
    }

    template <typename Control = QAbstractButton>
    Control& Find(const char* name) {
        // Hidden controls are passed over, so a test cannot operate one the operator would not
        // see.
        for (Control* control : surface.findChildren<Control*>(name)) {
            if (control->isVisible()) return *control;
        }
        throw std::runtime_error(std::string("not shown: ") + name);
    }
    /// Key by key, to whatever has the focus by then. A line end is Enter.
    void Type(const QString& keys) {
        for (const QChar key : keys) {
            if (key == '\n') {
                Press(Qt::Key_Return);
            } else if (key == '\t') {
                Press(Qt::Key_Tab);
            } else {
                // Characters outside Latin-1 cannot be typed this way, as they convert to a null
                // character.
                QTest::keyClick(surface.focusWidget(), key.toLatin1());
            }
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(surface.focusWidget(), key); }

    QWidget surface;
    PlainHost host{&surface};
    RouteBuffers routes;
    R_typ& route = routes.PrimaryRoute;
    Requests requests;
    InteractionState interaction;
    ViewState view;
    OwnShipState ship;
    MessageTexts messages;
    RecordedPrompts prompts;
    RouteWindowContext context{data, routes, settings,        requests, interaction, view,
                               ship, clock,  folder.Folder(), messages, prompts};
};

}  // namespace kestrova
