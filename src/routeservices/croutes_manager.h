/// The front of route generation: binds the generator to one chart database, keeps its options in "CRoutes.ini",
/// serves the port catalogue, the passages and the restrictions, and plans the preview and the route.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/settings/settings.h"
#include "platform/program_folder.h"
#include "routeservices/route_component.h"
#include "routeservices/route_results.h"

namespace kestrova {

struct TCRoutesPort {
    QString name;
    GeoPoint position;
};

struct TCRoutesPortDetails {
    QString name;
    QString country;
    GeoPoint position;
    double max_depth = 0;  ///< Metres; 0 when the port gives none.
    std::int32_t size_class = 0;
    QString web;
    QString email;
    bool fixed_cranes = false;
    bool mobile_cranes = false;
    bool floating_cranes = false;
    bool pilotage_compulsory = false;
    bool assist_tugs = false;
    bool oil_terminal = false;
};

struct TCRoutesPassage {
    QString name;
    bool allowed = true;
    std::int32_t number = 0;  ///< Its place in the passage table, and its key in "CRoutes.ini".
};

/// A barrier segment and its thin outline: start, start right, start left, end, end left, end right.
struct TCRoutesRestriction {
    std::array<GeoPoint, 6> points{};
};

struct TCRoutesWaypoint {
    GeoPoint position;
    std::int32_t deviation = 0;  ///< Metres: the lane that the generator proposes.
    std::uint8_t flag2 = 0;      ///< Bit 2 of the generator's flags.
    std::uint8_t flag0 = 0;      ///< Bit 0.
    bool narrowed = false;       ///< The route check narrowed the lane of the leg from here: it holds for every route.
    std::int16_t radius = 0;     ///< 0.01 NM: a turn radius of its own where the route's would not fit; 0 for none.

    bool operator==(const TCRoutesWaypoint&) const = default;
};

struct TCRoutesLeg {
    bool computed = false;  ///< False for a straight leg put in when none could be planned.
    std::vector<TCRoutesWaypoint> waypoints;
};

enum class StopKind : std::int32_t { kPresentPosition = 0, kSpecifiedPosition = 1, kPort = 2 };

struct TCRoutesStop {
    StopKind kind = StopKind::kSpecifiedPosition;
    GeoPoint position;
    QString short_name;
    QString display_text;
    double max_depth = -1;  ///< Metres; -1 when the stop has none.
};

/// What the route check made of a generated route.
struct RouteCheckReport {
    QStringList narrowed;  ///< A line for each leg whose lane was narrowed.
    /// What the officer must review: the legs on which the console's route check will warn of water shallower than
    /// the safety contour, and the stops that the route could not reach, with how far it stays from them.
    QStringList warnings;
    QString failure;  ///< Why no route could be made, naming the leg; empty when one was.
};

/// The legs of a preview, or the waypoints of a route, planned with one planner. Safe on any thread.
namespace route_planning {
std::int32_t ValidateStops(const std::vector<TCRoutesStop>& stops);
std::int32_t AppendLegWaypoints(const RoutePlanner& planner, GeoPoint from, GeoPoint to,
                                std::vector<TCRoutesWaypoint>& list, std::stop_token stop = {}, Closure* why = nullptr);
/// A route that fails the planner's check is not handed out: `report`, where given, says why.
std::int32_t GenerateRoute(const RoutePlanner& planner, const std::vector<TCRoutesStop>& stops,
                           std::vector<TCRoutesWaypoint>& waypoints, GeoPoint present, std::stop_token stop = {},
                           RouteCheckReport* report = nullptr);
std::int32_t ComputePreview(const RoutePlanner& planner, const std::vector<TCRoutesStop>& stops, GeoPoint present,
                            std::vector<TCRoutesLeg>& legs, std::stop_token stop = {});
}  // namespace route_planning

/// The corners of a restriction from `start` to `end`: 0.001 NM to either side of each end.
TCRoutesRestriction MakeRestrictionShape(GeoPoint start, GeoPoint end);

class CRoutesManager {
public:
    static constexpr char kSettingsFile[] = "CRoutes.ini";

    /// The shipped port and passage tables are read from the program folder when the manager attaches.
    explicit CRoutesManager(ProgramFolder folder);
    ~CRoutesManager();
    CRoutesManager(const CRoutesManager&) = delete;
    CRoutesManager& operator=(const CRoutesManager&) = delete;

    /// [Config] use_database; "" when absent.
    QString LoadSettings() const;
    std::int32_t AttachDatabase(ChartDatabasePtr database);
    void RemoveDatabase();
    /// The name of the database attached to; empty when not attached.
    const QString& AttachedDatabase() const { return attached_name_; }

    std::int32_t SetParameters();
    std::int32_t ApplyDraught(double metres);
    bool SetUseInshore(bool on);
    bool SetUseRivers(bool on);
    bool SetUseDeepwater(bool on);
    bool SetUseDeviation(bool on);
    bool SetIgnoreDraft(bool on);

    std::int32_t GetCountries(std::vector<QString>* countries);
    std::int32_t GetPorts(std::vector<TCRoutesPort>* ports, const QString& country, const QString& name);
    std::int32_t GetPortDetails(const QString& name, TCRoutesPortDetails* details);
    std::int32_t GetPassages(std::vector<TCRoutesPassage>* passages);
    std::int32_t SetPassageAllowed(std::int32_t number, bool allowed);
    std::int32_t SelectPassage(std::int32_t number);
    std::int32_t AddRestriction(std::optional<GeoPoint> start, std::optional<GeoPoint> end);
    bool DeleteRestriction(std::int32_t position);
    std::int32_t ClearRestrictions();

    std::int32_t ComputePreview(const std::vector<TCRoutesStop>& stops, std::optional<GeoPoint> present);
    std::int32_t GenerateRoute(const std::vector<TCRoutesStop>& stops, std::vector<TCRoutesWaypoint>* waypoints,
                               std::optional<GeoPoint> present, RouteCheckReport* report = nullptr);
    std::int32_t AppendLegWaypoints(std::optional<GeoPoint> from, std::optional<GeoPoint> to,
                                    std::vector<TCRoutesWaypoint>* list);

    /// How the route check will judge a generated route: the lane (0.01 NM to either side) and turn radius (0.01 NM)
    /// that its waypoints have where they have none of their own, the safety depth and the ship's height (metres).
    /// Where the water allows, routes keep so far off dangers and in water so deep; elsewhere the least clearance at
    /// the draught. They pass under what is higher than the ship only.
    void SetRouteCheck(int lane, int turn_radius, double safety_depth, double ship_height);
    /// The least turn radius that a route may have: that of track control where the settings turn it on.
    void SetTurnLimits(const Settings& settings);

    /// What the present options, passages and restrictions plan with; null when not attached.
    std::shared_ptr<const RoutePlanner> Planner() const;

    bool Attached = false;
    bool UseInshore = true;
    bool UseRivers = false;
    bool UseDeepwater = false;
    bool UseDeviation = false;
    bool IgnoreDraft = false;
    double Draught = 0;  ///< Metres.
    std::vector<TCRoutesRestriction> Restrictions;
    bool PassageShapeShown = false;
    std::vector<GeoPoint> PassageShape;
    std::vector<TCRoutesLeg> Legs;

private:
    bool SetReadBack(bool& member, bool on, RouteParameter id);
    void ReadOptions();
    void SaveOptions() const;
    QString SettingsPath() const;

    ProgramFolder folder_;
    std::unique_ptr<RouteComponent> Component;
    QString attached_name_;
    double preferred_clearance_ = 0;  ///< Metres.
    double preferred_depth_ = 0;      ///< Metres.
    double ship_height_ = 0;          ///< Metres.
    /// 0.01 NM, as the console will lay the route; 0 until SetRouteCheck, which the console calls as the window opens.
    std::int16_t check_lane_ = 0;
    std::int16_t check_turn_radius_ = 0;
    std::int16_t least_turn_radius_ = 0;  ///< 0.01 NM; 0 for none.
};

}  // namespace kestrova
