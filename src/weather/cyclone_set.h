/// Tropical cyclone forecasts: each storm's track of timed positions, read from our cyclone file, and the storm
/// that lies at a place.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

/// How a track point's position was found; the codes are those of the file.
enum class CyclonePointKind : std::int16_t { kForecast = 2, kObserved = 3, kInterpolated = 4 };

/// The file's category codes; any other code is a tropical depression.
enum class CycloneCategory : std::int16_t {
    kTropicalStorm = 2,
    kHurricane = 3,
    kTyphoon = 4,
    kTropicalCyclone = 5,
};

/// One timed position of a storm. Figures the file leaves out are none.
struct CyclonePoint {
    double time = 0;  ///< UTC seconds.
    double latitude = 0;
    double longitude = 0;
    std::optional<std::int16_t> kind;
    std::optional<std::int16_t> category;  ///< The storm's own when the point has none.
    std::optional<double> course;          ///< Degrees true.
    std::optional<double> speed;           ///< m/s.
    std::optional<double> max_wind;        ///< m/s.
    std::optional<double> max_gust;        ///< m/s.
};

struct CycloneTrack {
    QString name;
    QString wmo_header;
    std::optional<std::int16_t> category;
    std::vector<CyclonePoint> points;  ///< By time.
};

/// The point of a storm nearest to a place, at a time within its track.
struct CycloneAt {
    const CycloneTrack* track = nullptr;
    CyclonePoint point;  ///< Where the storm is then: between two points, the nearer one's figures.
};

class CycloneSet {
public:
    /// The outcome of reading a cyclone file. The codes of the failures are the load codes the window shows.
    enum class ReadResult : std::uint32_t {
        kLoaded = 0,
        kNoCyclones = 1,  ///< A good file that holds no storm: no cyclone in effect.
        kFileNotFound = 0xE0000001,
        kWrongFormat = 0xE0000024,
        kWrongPoints = 0xE0000025,
    };

    struct Read;
    static Read ReadFile(const QString& path);
    static Read ReadText(std::string_view text);

    const std::vector<CycloneTrack>& Tracks() const { return tracks_; }
    /// Of all points; none without one.
    std::optional<double> StartTime() const;
    std::optional<double> EndTime() const;

    /// The storm whose position at `time` lies within `tolerance` degrees of the place; none when no storm is there
    /// then. Of several, the nearest.
    std::optional<CycloneAt> StormAt(double time, double latitude, double longitude, double tolerance) const;
    /// Where a storm is at `time`, interpolated along its track; none outside its track's times.
    static std::optional<CyclonePoint> PositionAt(const CycloneTrack& track, double time);

private:
    std::vector<CycloneTrack> tracks_;
};

struct CycloneSet::Read {
    ReadResult result = ReadResult::kWrongFormat;
    std::optional<CycloneSet> cyclones;  ///< With kLoaded and kNoCyclones.
};

}  // namespace kestrova
