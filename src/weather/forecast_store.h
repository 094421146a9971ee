/// A decoded weather forecast: immutable grids of each parameter over its forecast times, and the values they give
/// at any place and time.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

/// A regular latitude-longitude grid; row 0 and column 0 are the first, in degrees.
struct ForecastGrid {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    double first_latitude = 0;
    double latitude_step = 0;  ///< Negative when the rows run southwards.
    double first_longitude = 0;
    double longitude_step = 0;

    bool operator==(const ForecastGrid&) const = default;
};

enum class FieldKind : std::int32_t {
    kScalar,       ///< One value per node.
    kDirection,    ///< Degrees true, interpolated round the circle.
    kFlowFrom,     ///< East and north components of a flow; its direction is where it comes from (wind).
    kFlowTowards,  ///< The same, towards (current).
};

/// One quantity of one parameter; a flow answers both speed and direction.
struct ForecastField {
    std::int32_t parameter = 0;
    std::int32_t quantity = 0;  ///< Unused for flows.
    FieldKind kind = FieldKind::kScalar;
    ForecastGrid grid;
    std::vector<double> times;  ///< UTC seconds, ascending.
    /// By time, row and column; a flow has its east component in one block and its north one in the next. Not a
    /// number where the forecast has no value.
    std::vector<float> values;

    int Components() const { return kind == FieldKind::kFlowFrom || kind == FieldKind::kFlowTowards ? 2 : 1; }
};

/// What a field gives at a place: a scalar's value in `east`; a flow's east and north components; a direction
/// field's unit vector, from which `atan2(east, north)` gives it back.
struct FieldSample {
    double east = 0;
    double north = 0;
};

/// A field at one of its times, bilinear between the four nodes around the place, round the world where the grid goes
/// round. None outside the grid or its times, or beside a node that counts and has no value.
std::optional<FieldSample> SampleField(const ForecastField& field, std::size_t time, double latitude, double longitude);

class ForecastStore {
public:
    /// The most nodes of one field at one time; a grid beyond it is no forecast that a console can show.
    static constexpr std::int64_t kLargestGrid = 1 << 26;

    struct Item {
        std::int32_t parameter = 0;
        double start = 0;  ///< UTC seconds.
        double end = 0;
    };

    /// `notes` say what of the file was left out, and why.
    explicit ForecastStore(std::vector<ForecastField> fields, QStringList notes = {});

    /// None when the bytes are not a whole, consistent store.
    static std::optional<ForecastStore> Parse(const QByteArray& bytes);
    QByteArray Serialise() const;

    /// One per parameter, in the order of parameter ids.
    const std::vector<Item>& Items() const { return items_; }
    const std::vector<ForecastField>& Fields() const { return fields_; }
    const QStringList& Notes() const { return notes_; }
    /// Of all items; zero for an empty store.
    double StartTime() const;
    double EndTime() const;

    /// Bilinear in space and linear in time. None outside the grid or the forecast times, where the forecast has no
    /// value, and for a quantity the parameter lacks.
    std::optional<double> Value(int parameter, int quantity, double time, double latitude, double longitude) const;
    /// The forecast at one time: each field that covers it, with that time alone. The overlay draws from it.
    ForecastStore At(double time) const;

private:
    std::vector<ForecastField> fields_;
    std::vector<Item> items_;
    QStringList notes_;
};

}  // namespace kestrova
