/// The routes that came back from the weather-routing service: two result slots, the wind and wave limits they are
/// judged by, and what the chart and the routing window draw from them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geo/position.h"
#include "platform/date_time.h"
#include "weather/alarm_condition.h"
#include "weather/weather_manager.h"
#include "weather/weather_parameters.h"
#include "xmlbind/routing_acceptor.h"

namespace kestrova {

/// Starts a stretch of a route that has its state up to the next point.
struct RouteLimitPoint {
    enum State : std::int32_t { kWithinLimits = 1, kLimitExceeded = 2 };

    DayCount StartTime = 0;
    GeoPoint position;
    std::int32_t State = kWithinLimits;

    bool operator==(const RouteLimitPoint&) const = default;
};

struct ResultSlot {
    std::unique_ptr<routing::Response> response;
    std::unique_ptr<routing::Request> request;  ///< The request as the service processed it.
    std::vector<TWParam> parameters;
    std::vector<RouteLimitPoint> limit_points;
};

/// Where a leg's weather passes a limit.
struct LimitCrossing {
    DayCount time = 0;
    bool upward = false;  ///< Into the exceeded state.
};

/// A route of more than 500 waypoints takes a few megabytes; a larger file is not read, so that reading one never
/// takes more than a small multiple of this.
inline constexpr qint64 kLargestRoutingFile = 16 << 20;

/// The contents of a response or request file; nothing when it is missing, empty, larger than
/// `kLargestRoutingFile` or cannot be read to its end. UTF-16 of either byte order is taken behind its mark, anything
/// else byte for byte.
std::optional<std::string> ReadRoutingTextFile(const QString& path);
/// Why a response file cannot be taken before it is read: it is too large. Empty when it may be read.
QString RoutingFileRefusal(const QString& path);
/// "Too many waypoints in route" when the response's route has more waypoints than a route may hold; else empty.
QString WaypointLimitRefusal(const routing::Response& response);

/// The documents read from a text; null with the parser's error text when it is not one.
std::unique_ptr<routing::Response> ParseResponseText(const std::string& text, QString& error);
std::unique_ptr<routing::Request> ParseRequestText(const std::string& text, QString& error);

/// Slot arguments: 1 is route 1 (the primary route), 2 route 2; where noted 0 is the active slot.
class SWRoutingManager {
public:
    static constexpr double kNoLimit = 99;  ///< What the limit controls send for a limit switched off.
    /// The service's speeds are knots; the weather series carry them in m/s by this factor.
    static constexpr double kMetresPerSecondPerKnot = 0.5144;

    SWRoutingManager() = default;

    const QString& GetLastErrorText() const { return last_error_; }

    /// Empties the slot (1, or any other value for 2), then loads the response and its ".prc" request into it. An
    /// empty path only empties it.
    bool LoadResponse(const QString& path, int slot);
    /// A response with weather along it (1, 2, any other value the active slot).
    bool HasRouteData(int slot) const;
    bool SetActiveSlot(int slot);
    bool SwapSlots();
    int GetActiveSlot() const { return active_slot_; }

    /// The active slot's, or null when it has none.
    const std::vector<TWParam>* GetWeatherParameters() const;
    /// 0 the active slot, 1 or 2; null for any other value.
    const std::vector<RouteLimitPoint>* GetLimitPoints(int slot) const;
    /// The active slot's route name: "Unnamed" without a `RouteId`, empty without a route.
    QString GetRouteName() const;

    /// As the operator set them; 0 when switched off.
    double GetWindLimit() const { return Unstored(wind_limit_); }
    double GetWaveLimit() const { return Unstored(wave_limit_); }
    /// Both slots are judged again.
    void SetWindLimit(double knots);
    void SetWaveLimit(double metres);
    /// As compared: the set limit less 0.01, so that a value equal to the limit exceeds it.
    double StoredWindLimit() const { return wind_limit_; }
    double StoredWaveLimit() const { return wave_limit_; }

    void SetRelativeDirectionMode(int mode);
    int GetRelativeDirectionMode() const { return relative_direction_mode_; }

    /// The time of that waypoint of the active slot's route; -1 when there is none.
    DayCount GetWaypointTime(int index) const;
    /// Where the route of slot 1 or 2 is at the time; a stop holds the ship at its waypoint.
    std::optional<GeoPoint> GetPositionAtTime(int slot, DayCount time) const;

    /// The first waypoint's time of the active slot; nothing without route data or a time.
    std::optional<DayCount> GetDepartureTime() const;
    /// The series of the weather graph along the active slot's route, one per attribute; directions relative to the
    /// legs when `relative`. The alarm zone (class 15) is a step line between 1.1 (within) and 2.1 (exceeded).
    bool GetWeatherSeries(std::vector<TWAttribute>& attributes, std::vector<std::vector<s_TimeSeriesPoint>>& series,
                          bool relative) const;

    static std::uint32_t GetParameterUnit(std::int32_t parameter_class);

    bool BuildWeatherParameters(int slot);
    bool BuildLimitSegments(int slot);
    /// Within leg `leg` (from waypoint leg to leg + 1) of slot 0, 1 or 2.
    std::optional<LimitCrossing> FindLimitCrossing(int leg, int slot) const;

    /// 0 the active slot; 1, or any other value for 2.
    const ResultSlot& Slot(int slot) const;

private:
    ResultSlot& MutableSlot(int slot);
    static double Stored(double limit) { return limit == 0 ? 0 : limit - 0.01; }
    static double Unstored(double stored) { return stored == 0 ? 0 : stored + 0.01; }
    bool Fail(const QString& text);

    double wind_limit_ = 39.99;
    double wave_limit_ = 7.99;
    int relative_direction_mode_ = 0;
    std::array<ResultSlot, 2> slots_;
    int active_slot_ = 1;
    QString last_error_;
};

}  // namespace kestrova
