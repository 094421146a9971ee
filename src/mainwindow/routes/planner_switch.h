/// The console's side of the route exchange with the planner: the planner button, and the routes that the planner
/// names as active put into the buffers.
#pragma once

#include <QObject>
#include <QTime>
#include <array>
#include <functional>
#include <optional>

#include "core/state/route_buffers.h"
#include "links/planner_documents.h"

class QLabel;
class QPushButton;

namespace kestrova {

class KinderManager;
class Prompts;
class RouteActivation;
class RouteCommands;
class RouteStore;
class SidePanel;
class UserDatabase;
struct InteractionState;

class PlannerSwitch : public QObject {
    Q_OBJECT

public:
    struct Context {
        KinderManager& link;
        RouteCommands& commands;
        RouteActivation& activation;
        const RouteStore& store;
        const UserDatabase& database;
        RouteBuffers& routes;
        const InteractionState& interaction;
        Prompts& prompts;
        /// Hides the chart query and the waypoint window.
        std::function<void()> hide_windows;
        /// Shows that part of the chart.
        std::function<void(const RouteExtent& extent)> show_extent;
        /// Whether the danger check has run on the route in this buffer, as it is now.
        std::function<bool(RouteSlot slot)> is_checked;
        /// What the bulkhead clock reads, for the line that says what the last switch did; none leaves the time out.
        std::function<QTime()> now;
    };

    /// Puts `PlotwellPanel` into the side panel; it shows only while the planner is installed.
    PlannerSwitch(Context context, SidePanel& side_panel);

    void sbPlotwellClick();
    /// A danger check has ended: a route from the planner that waited for it is put into service.
    void OnRouteChecked(RouteSlot slot);
    void ApplyExchangedRoute(const QString& primary_label, const QString& secondary_label,
                             std::optional<RouteExtent> extent);

    QPushButton* Button() const { return button_; }
    /// What the last switch did, under the button.
    QString Outcome() const;

private:
    /// Ends the route work under way, and puts away the windows that would show the old routes.
    void EndRouteEdit();
    void FillBuffers(const QString& primary_label, const QString& secondary_label, std::optional<RouteExtent> extent);

    /// Puts the buffer's route into service, once it has been checked for dangers.
    void ActivateWhenChecked(RouteSlot slot);

    Context context_;
    QPushButton* button_;
    QLabel* outcome_;
    /// The routes from the planner that wait for their danger check, by buffer.
    std::array<std::int32_t, 2> waiting_{};
};

}  // namespace kestrova
