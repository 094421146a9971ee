/*
 * Holds decoded weather grids, answers for a place and a time, and turns the whole into bytes and
 * back. A question runs from the place to a grid cell (CellAt), from the cell to a weighted sum at
 * one time (SampleAt), and from two such sums to the moment between them (Sample). Flows and
 * directions travel as east and north parts until Value turns them into a speed or degrees.
 * Sampling relies on the shape that Valid demands in Parse, so fields built elsewhere must keep
 * the same rules.
 */
#include "weather/forecast_store.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

constexpr char kMagic[] = "KWFS";
constexpr std::int32_t kVersion = 2;
constexpr std::int32_t kMostNotes = 10000;
constexpr std::int64_t kLargestField = std::int64_t{1} << 31;  // Values of one field.

using Flow = FieldSample;

// std::fmod keeps the sign of its input, so -10 stays -10 and then becomes 350. An angle a hair
// below zero can round up to 360 itself, which CellAt allows for.
double Wrap360(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

double ToDegrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

bool Valid(const ForecastField& field) {
    const ForecastGrid& grid = field.grid;
    if (grid.rows < 1 || grid.columns < 1 || std::int64_t{grid.rows} * grid.columns > ForecastStore::kLargestGrid)
        return false;
    for (const double number : {grid.first_latitude, grid.latitude_step, grid.first_longitude, grid.longitude_step}) {
        if (!std::isfinite(number)) return false;
    }
    // A lone row or column may have a step of zero, since GridCoordinate does not divide for a
    // count of one. Latitude may step either way, but longitude must step eastwards, because
    // CellAt measures its offsets to the east.
    if ((grid.rows > 1 && grid.latitude_step == 0) || (grid.columns > 1 && grid.longitude_step <= 0)) return false;
    // Times must rise strictly: the binary searches need the order, and a repeated time would
    // leave two blocks claiming the same moment.
    if (field.times.empty() || !std::ranges::is_sorted(field.times) ||
        std::ranges::adjacent_find(field.times) != field.times.end()) {
        return false;
    }
    if (!std::ranges::all_of(field.times, [](double time) { return std::isfinite(time); })) return false;
    const std::int64_t count =
        std::int64_t{grid.rows} * grid.columns * field.Components() * static_cast<std::int64_t>(field.times.size());
    return count <= kLargestField && static_cast<std::int64_t>(field.values.size()) == count;
}

/// The four nodes around a place and their weights; weights of nodes that do not count are zero.
struct Cell {
    std::array<std::int64_t, 4> nodes{};
    std::array<double, 4> weights{};
};

/// How far, in degrees, a place may lie from the one line of latitude or longitude of a grid that has only one and
/// still lie on it: as near as a chart position can say (a position's unit is 1/2^30 of 90 degrees).
constexpr double kOnTheLine = 1e-6;

// Turns an offset in degrees into a fractional row or column, or none beyond the grid: 4.5 degrees
// south with a step of -1.5 gives -4.5 / -1.5 = 3.
std::optional<double> GridCoordinate(double offset, double step, int count) {
    if (count == 1) return std::abs(offset) < kOnTheLine ? std::optional(0.0) : std::nullopt;
    double position = offset / step;
    // A place on a grid line lies on it, whatever the rounding: a node beside it must not count.
    if (std::abs(position - std::round(position)) < 1e-6) position = std::round(position);
    constexpr double kEdge = 1e-9;
    if (position < -kEdge || position > count - 1 + kEdge) return std::nullopt;
    return std::clamp(position, 0.0, static_cast<double>(count - 1));
}

std::optional<Cell> CellAt(const ForecastGrid& grid, double latitude, double longitude) {
    const auto row = GridCoordinate(latitude - grid.first_latitude, grid.latitude_step, grid.rows);
    if (!row) return std::nullopt;
    // Measured eastwards from the first column, so the seam of the longitudes needs no case of its
    // own: with a first longitude of 350, a place at 10 lies 20 to the east.
    const double east = Wrap360(longitude - grid.first_longitude);
    const bool round_the_world = std::abs(grid.columns * grid.longitude_step - 360.0) < 1e-6;
    std::optional<double> column;
    if (round_the_world) {
        // An offset may fall a rounding short of a full turn: 359.9999999 / 0.5 is 719.9999998,
        // which rounds to 720 and folds back to column 0 of 720.
        column = east / grid.longitude_step;
        if (std::abs(*column - std::round(*column)) < 1e-6) column = std::fmod(std::round(*column), grid.columns);
    } else {
        column = GridCoordinate(east, grid.longitude_step, grid.columns);
        // Just west of the first column, as a wrapped offset close to 360.
        if (!column) column = GridCoordinate(east - 360.0, grid.longitude_step, grid.columns);
    }
    if (!column) return std::nullopt;
    // The positions are not negative here, so the cast rounds down. On the last row row0 and row1
    // are the same and down is zero, so the repeated nodes carry no weight.
    const int row0 = std::min(static_cast<int>(*row), grid.rows - 1);
    const int column0 = std::min(static_cast<int>(*column), grid.columns - 1);
    const double down = *row - row0;
    const double across = *column - column0;
    const int row1 = std::min(row0 + 1, grid.rows - 1);
    const int column1 = round_the_world ? (column0 + 1) % grid.columns : std::min(column0 + 1, grid.columns - 1);
    const auto node = [&](int r, int c) { return std::int64_t{r} * grid.columns + c; };
    return Cell{.nodes = {node(row0, column0), node(row0, column1), node(row1, column0), node(row1, column1)},
                .weights = {(1 - down) * (1 - across), (1 - down) * across, down * (1 - across), down * across}};
}

/// The weighted sum of one block of values; none when a node that counts has no value.
std::optional<double> Blend(const float* block, const Cell& cell) {
    double sum = 0;
    for (std::size_t i = 0; i < cell.nodes.size(); ++i) {
        // Skipped before it is read: a missing value times zero is still not a number, and would
        // spoil a place that lies exactly on a good node beside a gap.
        if (cell.weights[i] == 0) continue;
        const float value = block[cell.nodes[i]];
        if (std::isnan(value)) return std::nullopt;
        sum += cell.weights[i] * value;
    }
    return sum;
}

/// Directions blend as unit vectors, so that 350 and 10 give 0.
std::optional<Flow> BlendDirection(const float* block, const Cell& cell) {
    // A blended vector can be shorter than one: 350 and 10 at equal weights give a north of about
    // 0.98. Value uses its angle and not its length.
    Flow sum;
    for (std::size_t i = 0; i < cell.nodes.size(); ++i) {
        if (cell.weights[i] == 0) continue;
        const float value = block[cell.nodes[i]];
        if (std::isnan(value)) return std::nullopt;
        sum.east += cell.weights[i] * std::sin(ToRadians(value));
        sum.north += cell.weights[i] * std::cos(ToRadians(value));
    }
    return sum;
}

/// East and north at one time; for a direction field, its unit vector.
std::optional<Flow> SampleAt(const ForecastField& field, std::size_t time, const Cell& cell) {
    const std::int64_t nodes = std::int64_t{field.grid.rows} * field.grid.columns;
    // Blocks follow each other by time, then by component: on a grid of 200 nodes, a flow's values
    // for time index 2 begin at 2 * 200 * 2 = 800, and their north half at 1000.
    const float* block = field.values.data() + static_cast<std::int64_t>(time) * nodes * field.Components();
    if (field.kind == FieldKind::kDirection) return BlendDirection(block, cell);
    const auto first = Blend(block, cell);
    if (!first) return std::nullopt;
    if (field.Components() == 1) return Flow{.east = *first};
    const auto second = Blend(block + nodes, cell);
    if (!second) return std::nullopt;
    return Flow{.east = *first, .north = *second};
}

// Looks for the first forecast time not before the wanted one. An exact hit uses that block alone,
// so a gap at another time does not matter; otherwise both neighbours must give a value.
std::optional<Flow> Sample(const ForecastField& field, double time, const Cell& cell) {
    const auto after = std::ranges::lower_bound(field.times, time);
    if (after == field.times.end()) return std::nullopt;
    const auto later = static_cast<std::size_t>(after - field.times.begin());
    if (*after == time) return SampleAt(field, later, cell);
    // Before the first time there is nothing to blend from, and later - 1 would wrap round in an
    // unsigned type.
    if (later == 0) return std::nullopt;
    const auto from = SampleAt(field, later - 1, cell);
    const auto to = SampleAt(field, later, cell);
    if (!from || !to) return std::nullopt;
    // With times 0 and 10800, a time of 2700 has a share of 0.25: three quarters of the earlier
    // sample and one quarter of the later.
    const double share = (time - field.times[later - 1]) / (field.times[later] - field.times[later - 1]);
    return Flow{.east = from->east + share * (to->east - from->east),
                .north = from->north + share * (to->north - from->north)};
}

}  // namespace

std::optional<FieldSample> SampleField(const ForecastField& field, std::size_t time, double latitude,
                                       double longitude) {
    if (time >= field.times.size()) return std::nullopt;
    const auto cell = CellAt(field.grid, latitude, longitude);
    if (!cell) return std::nullopt;
    return SampleAt(field, time, *cell);
}

ForecastStore::ForecastStore(std::vector<ForecastField> fields, QStringList notes)
    : fields_(std::move(fields)), notes_(std::move(notes)) {
    // Sorting brings a parameter's fields together, so a look at the last item is enough to keep
    // one item per parameter. It is stable because Value takes the first match, and so the given
    // order decides among equals. Each field needs at least one time, as front and back are read
    // below.
    std::ranges::stable_sort(fields_, {}, &ForecastField::parameter);
    for (const ForecastField& field : fields_) {
        if (items_.empty() || items_.back().parameter != field.parameter) {
            items_.push_back({.parameter = field.parameter, .start = field.times.front(), .end = field.times.back()});
        }
        items_.back().start = std::min(items_.back().start, field.times.front());
        items_.back().end = std::max(items_.back().end, field.times.back());
    }
}

double ForecastStore::StartTime() const {
    if (items_.empty()) return 0;
    return std::ranges::min(items_, {}, &Item::start).start;
}

double ForecastStore::EndTime() const {
    if (items_.empty()) return 0;
    return std::ranges::max(items_, {}, &Item::end).end;
}

std::optional<double> ForecastStore::Value(int parameter, int quantity, double time, double latitude,
                                           double longitude) const {
    // The first field that fits the parameter and the quantity settles the answer, even when it
    // has no value there; later ones are not asked.
    for (const ForecastField& field : fields_) {
        if (field.parameter != parameter) continue;
        const bool flow = field.Components() == 2;
        const bool wanted =
            flow ? quantity == quantity::kSpeed || quantity == quantity::kDirection : field.quantity == quantity;
        if (!wanted) continue;
        const auto cell = CellAt(field.grid, latitude, longitude);
        if (!cell) return std::nullopt;
        const auto sample = Sample(field, time, *cell);
        if (!sample) return std::nullopt;
        if (field.kind == FieldKind::kScalar) return sample->east;
        if (field.kind == FieldKind::kDirection) return Wrap360(ToDegrees(std::atan2(sample->east, sample->north)));
        if (quantity == quantity::kSpeed) return std::hypot(sample->east, sample->north);
        const double towards = ToDegrees(std::atan2(sample->east, sample->north));
        // A flow with east 10 and north 0 moves towards 90; for kFlowFrom 180 is added, so such a
        // wind comes from 270.
        return Wrap360(field.kind == FieldKind::kFlowFrom ? towards + 180.0 : towards);
    }
    return std::nullopt;
}

ForecastStore ForecastStore::At(double time) const {
    std::vector<ForecastField> fields;
    for (const ForecastField& field : fields_) {
        const auto after = std::ranges::lower_bound(field.times, time);
        // Passes over fields that end before the moment or begin after it. Beyond this line an
        // earlier block exists whenever the time is not met exactly, so to - block stays within
        // the values.
        if (after == field.times.end() || (*after != time && after == field.times.begin())) continue;
        const auto later = static_cast<std::size_t>(after - field.times.begin());
        const std::size_t block = field.values.size() / field.times.size();
        ForecastField moment{.parameter = field.parameter,
                             .quantity = field.quantity,
                             .kind = field.kind,
                             .grid = field.grid,
                             .times = {time}};
        const float* to = field.values.data() + later * block;
        if (*after == time) {
            moment.values.assign(to, to + block);
        } else {
            const float* from = to - block;
            const double share = (time - field.times[later - 1]) / (field.times[later] - field.times[later - 1]);
            moment.values.resize(block);
            for (std::size_t i = 0; i < block; ++i) {
                // Half way from 350 to 10 must give 0, where the plain mean of the numbers would
                // be 180.
                if (field.kind != FieldKind::kDirection) {
                    moment.values[i] = static_cast<float>(from[i] + share * (to[i] - from[i]));
                    continue;
                }
                // NaN stays NaN through the trigonometry.
                const double east = (1 - share) * std::sin(ToRadians(from[i])) + share * std::sin(ToRadians(to[i]));
                const double north = (1 - share) * std::cos(ToRadians(from[i])) + share * std::cos(ToRadians(to[i]));
                moment.values[i] = static_cast<float>(Wrap360(ToDegrees(std::atan2(east, north))));
            }
        }
        fields.push_back(std::move(moment));
    }
    return ForecastStore(std::move(fields));
}

// Writes the fields and notes in the order in which Parse reads them, so the two must change
// together, and kVersion with them. The values are copied as they lie in memory, which the
// stream's byte order does not touch.
QByteArray ForecastStore::Serialise() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(kMagic, 4);
    out << kVersion << static_cast<std::int32_t>(fields_.size());
    for (const ForecastField& field : fields_) {
        const ForecastGrid& grid = field.grid;
        out << field.parameter << field.quantity << static_cast<std::int32_t>(field.kind) << grid.rows << grid.columns
            << grid.first_latitude << grid.latitude_step << grid.first_longitude << grid.longitude_step
            << static_cast<std::int32_t>(field.times.size());
        for (const double time : field.times) out << time;
        out.writeRawData(reinterpret_cast<const char*>(field.values.data()),
                         static_cast<int>(field.values.size() * sizeof(float)));
    }
    out << static_cast<std::int32_t>(notes_.size());
    for (const QString& note : notes_) out << note.toUtf8();
    return bytes;
}

// Takes bytes that may be cut short or damaged: counts are checked before they size a container or
// bound a loop, and one bad field refuses the whole store.
std::optional<ForecastStore> ForecastStore::Parse(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    std::array<char, 4> magic{};
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (in.readRawData(magic.data(), 4) != 4 || std::string_view(magic.data(), 4) != kMagic) return std::nullopt;
    in >> version >> count;
    if (in.status() != QDataStream::Ok || version != kVersion || count < 0 || count > 1000) return std::nullopt;
    std::vector<ForecastField> fields;
    for (std::int32_t n = 0; n < count; ++n) {
        ForecastField field;
        std::int32_t kind = 0;
        std::int32_t times = 0;
        ForecastGrid& grid = field.grid;
        in >> field.parameter >> field.quantity >> kind >> grid.rows >> grid.columns >> grid.first_latitude >>
            grid.latitude_step >> grid.first_longitude >> grid.longitude_step >> times;
        if (in.status() != QDataStream::Ok || kind < 0 || kind > static_cast<int>(FieldKind::kFlowTowards) ||
            times < 1 || grid.rows < 1 || grid.columns < 1 || times > 100000 ||
            std::int64_t{grid.rows} * grid.columns > kLargestGrid) {
            return std::nullopt;
        }
        field.kind = static_cast<FieldKind>(kind);
        field.times.resize(static_cast<std::size_t>(times));
        for (double& time : field.times) in >> time;
        const std::int64_t values = std::int64_t{grid.rows} * grid.columns * field.Components() * times;
        const std::int64_t left = bytes.size() - in.device()->pos();
        // Compares the claimed size with the bytes that are left before memory is taken for the
        // values: 100 by 200 nodes of a scalar at 10 times need 800000 bytes. The status also
        // tells of times that ran past the end.
        if (in.status() != QDataStream::Ok || values > kLargestField || values * 4 > left) return std::nullopt;
        field.values.resize(static_cast<std::size_t>(values));
        in.readRawData(reinterpret_cast<char*>(field.values.data()), static_cast<int>(values * 4));
        if (!Valid(field)) return std::nullopt;
        fields.push_back(std::move(field));
    }
    std::int32_t note_count = 0;
    in >> note_count;
    if (in.status() != QDataStream::Ok || note_count < 0 || note_count > kMostNotes) return std::nullopt;
    QStringList notes;
    for (std::int32_t n = 0; n < note_count; ++n) {
        QByteArray note;
        in >> note;
        if (in.status() != QDataStream::Ok) return std::nullopt;
        notes.push_back(QString::fromUtf8(note));
    }
    // Bytes left over mean that the writer and this reader disagree on the layout, so the store is
    // refused.
    if (!in.atEnd()) return std::nullopt;
    return ForecastStore(std::move(fields), std::move(notes));
}

}  // namespace kestrova
