/*
 * Lays out eight arrow buttons around a central AUTO button and turns a press into a new chart
 * centre. An arrow's table entry gives a point on the window's edge, which the shown viewport
 * converts to a geographic position for the zoom controller. Arrows end the following of own ship,
 * and AUTO asks for it again through the command table. Either way the pad hides itself first.
 */
#include "mainwindow/keys/scroll_pad.h"

#include <QPushButton>

#include "core/state/own_ship_state.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/commands/command_table.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

struct Arrow {
    ScrollStep step;
    const char* name;
    const char* caption;
    QPointF corner;  ///< Of the window, from (0, 0) at the top left to (2, 2) at the bottom right.
};
// Indexed by the value of ScrollStep, so the rows must keep the order of that enum; a swapped row
// would give a button the wrong name, caption and direction.
constexpr Arrow kArrows[] = {
    {ScrollStep::kNorthWest, "btnScrollNW", "↖", {0, 0}}, {ScrollStep::kNorth, "btnScrollN", "↑", {1, 0}},
    {ScrollStep::kNorthEast, "btnScrollNE", "↗", {2, 0}}, {ScrollStep::kEast, "btnScrollE", "→", {2, 1}},
    {ScrollStep::kSouthEast, "btnScrollSE", "↘", {2, 2}}, {ScrollStep::kSouth, "btnScrollS", "↓", {1, 2}},
    {ScrollStep::kSouthWest, "btnScrollSW", "↙", {0, 2}}, {ScrollStep::kWest, "btnScrollW", "←", {0, 1}},
};

const Arrow& ArrowOf(ScrollStep step) {
    return kArrows[static_cast<std::size_t>(step)];
}

}  // namespace

ScrollPad::ScrollPad(PanelHost& host, ZoomController& zoom, const ChartWindow& window, CommandTable& commands,
                     const OwnShipState& ship)
    : FloatingPanel(host, "pnScroll"),
      zoom_(zoom),
      window_(window),
      commands_(commands),
      ship_(ship),
      off_(MakeButton("btnScrollOff", "AUTO", "Follow own ship again")) {
    const auto arrow = [this](ScrollStep step) {
        QPushButton* button = MakeButton(ArrowOf(step).name, ArrowOf(step).caption);
        connect(button, &QPushButton::clicked, this, [this, step] { Scroll(step); });
        return button;
    };
    connect(static_cast<QPushButton*>(off_), &QPushButton::clicked, this, &ScrollPad::btnScrollOffClick);
    using enum ScrollStep;
    // The middle cell holds AUTO, so each arrow sits on the side towards which it moves the view.
    setLayout(Form({{arrow(kNorthWest), arrow(kNorth), arrow(kNorthEast)},
                    {arrow(kWest), off_, arrow(kEast)},
                    {arrow(kSouthWest), arrow(kSouth), arrow(kSouthEast)}}));
    hide();
}

void ScrollPad::Scroll(ScrollStep step) {
    // Hidden before the check, so the pad goes even when the chart is not ready and nothing moves.
    hide();
    if (!window_.IsReady()) return;
    const Viewport& shown = window_.ShownViewport();
    // Half sizes rounded up: the corner of a window of 1001 x 801 pixels is (1002, 802).
    const QPoint half((shown.size.width() + 1) / 2, (shown.size.height() + 1) / 2);
    const QPointF corner = ArrowOf(step).corner;
    zoom_.StopFollowing();
    // With 1000 x 800 pixels half is (500, 400), so kEast with corner (2, 1) centres on pixel
    // (1000, 400), the middle of the right edge.
    zoom_.CentreOn(shown.ToGeo(QPointF(corner.x() * half.x(), corner.y() * half.y())));
}

void ScrollPad::btnScrollOffClick() {
    hide();
    // Without a received position the press only closes the pad.
    if (ship_.PositionReceived) commands_.Execute(Command::kAuto, true);
}

}  // namespace kestrova
