#include "apps/weatherdecoder/grib_decoder.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>
#include <variant>

#include "apps/weatherdecoder/grib_grid.h"
#include "apps/weatherdecoder/grib_message.h"
#include "weather/alarm_condition.h"
#include "weather/forecast_loader.h"

namespace kestrova {
namespace {

/// The unit a store holds each quantity in: the alarm model's base units.
enum class BaseUnit { kPascal, kKelvin, kMetresPerSecond, kMillimetres, kPercent, kMetres, kSeconds, kDegrees };

struct Conversion {
    double scale = 1;
    double offset = 0;
};

/// From the unit that the file names for a field, as ecCodes gives it.
std::optional<Conversion> ConversionTo(BaseUnit unit, std::string_view text) {
    const auto is = [&](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, text) != names.end();
    };
    switch (unit) {
        case BaseUnit::kPascal:
            if (is({"Pa"})) return Conversion{};
            if (is({"hPa"})) return Conversion{.scale = 100};
            break;
        case BaseUnit::kKelvin:
            if (is({"K"})) return Conversion{};
            if (is({"C", "deg C", "degC", "~C"})) return Conversion{.offset = 273.15};
            break;
        case BaseUnit::kMetresPerSecond:
            if (is({"m s**-1", "m/s"})) return Conversion{};
            if (is({"knots", "kt"})) return Conversion{.scale = 1852.0 / 3600.0};
            if (is({"cm s**-1"})) return Conversion{.scale = 0.01};
            break;
        case BaseUnit::kMillimetres:
            // A kilogram of water on a square metre is a millimetre deep.
            if (is({"kg m**-2", "mm"})) return Conversion{};
            if (is({"m", "m of water equivalent"})) return Conversion{.scale = 1000};
            break;
        case BaseUnit::kPercent:
            if (is({"%"})) return Conversion{};
            if (is({"(0 - 1)", "Proportion", "Fraction", "0-1", "1"})) return Conversion{.scale = 100};
            break;
        case BaseUnit::kMetres:
            if (is({"m"})) return Conversion{};
            if (is({"cm"})) return Conversion{.scale = 0.01};
            break;
        case BaseUnit::kSeconds:
            if (is({"s"})) return Conversion{};
            break;
        case BaseUnit::kDegrees:
            if (is({"Degree true", "deg", "Degree", "degrees"})) return Conversion{};
            break;
    }
    return std::nullopt;
}

/// What a sound field of the quantity can hold, in its base unit; a damaged field that decodes holds other numbers.
struct Range {
    double least;
    double most;
};
Range RangeOf(BaseUnit unit, FieldKind kind) {
    switch (unit) {
        case BaseUnit::kPascal: return {40000, 120000};
        case BaseUnit::kKelvin: return {150, 350};
        case BaseUnit::kMetresPerSecond: return kind == FieldKind::kScalar ? Range{0, 200} : Range{-200, 200};
        case BaseUnit::kMillimetres: return {-1, 5000};
        case BaseUnit::kPercent: return {-1, 101};
        case BaseUnit::kMetres: return {-100, 100};
        case BaseUnit::kSeconds: return {0, 100};
        case BaseUnit::kDegrees: return {-360, 720};
    }
    return {0, 0};
}

struct Triple {
    long discipline;
    long category;
    long number;
    bool operator==(const Triple&) const = default;
};

/// A field that means the quantity: by ecCodes' parameter id, which already names its level where the parameter has
/// one (2 m temperature, 10 m wind), or by the WMO's GRIB 2 discipline, category and number; at one of the level
/// types, and at `level` where it is not -1.
struct Rule {
    std::vector<long> ids;
    std::vector<Triple> triples = {};
    std::vector<std::string_view> levels = {};
    long level = -1;
};
using Series = std::vector<Rule>;

/// One way the file can hold a quantity; a flow has a second series, its north component or its from-direction.
struct Source {
    Series first;
    Series second = {};
    bool polar = false;  ///< Speed and the direction it comes from, rather than east and north components.
};

struct Quantity {
    std::int32_t parameter;
    std::int32_t quantity;
    FieldKind kind;
    BaseUnit unit;
    const char* name;
    std::vector<Source> sources;  ///< The first that the file holds is taken.
};

const std::vector<std::string_view> kSurface{"surface"};
const std::vector<std::string_view> kSea{"surface", "oceanSurface", "depthBelowSea", "depthBelowSeaLayer"};
const std::vector<std::string_view> kSeaSurface{"surface", "oceanSurface"};
const std::vector<std::string_view> kBelowSea{"depthBelowSea", "depthBelowSeaLayer"};
const std::vector<std::string_view> kWholeAtmosphere{"entireAtmosphere", "atmosphere", "atmosphereSingleLayer",
                                                     "surface"};
const std::vector<std::string_view> kFirstPartition{"surface", "orderedSequenceData"};

Source Scalar(Series series) {
    return Source{.first = std::move(series)};
}

const std::vector<Quantity>& Quantities() {
    using enum FieldKind;
    using enum BaseUnit;
    static const std::vector<Quantity> kQuantities{
        {1,
         quantity::kPressure,
         kScalar,
         kPascal,
         "Sea-level pressure",
         {Scalar({{.ids = {151, 260074}, .triples = {{0, 3, 1}}, .levels = {"meanSea"}},
                  {.ids = {151, 260074}, .levels = {"meanSea", "surface"}}}),
          // What NCEP reduces to sea level otherwise, where that is all the file has.
          Scalar({{.ids = {260317}, .levels = {"meanSea"}}})}},
        {3,
         quantity::kTemperature,
         kScalar,
         kKelvin,
         "Temperature",
         {Scalar({{.ids = {167}}, {.ids = {130}, .triples = {{0, 0, 0}}, .levels = {"heightAboveGround"}, .level = 2}}),
          Scalar({{.ids = {235}, .triples = {{0, 0, 17}}, .levels = kSurface},
                  {.ids = {130, 3011}, .triples = {{0, 0, 0}}, .levels = kSurface}})}},
        {4,
         0,
         kFlowFrom,
         kMetresPerSecond,
         "Wind",
         {{.first = {{.ids = {165}}, {.ids = {131, 3033}, .levels = {"heightAboveGround"}, .level = 10}},
           .second = {{.ids = {166}}, {.ids = {132, 3034}, .levels = {"heightAboveGround"}, .level = 10}}},
          {.first = {{.ids = {207}}, {.ids = {10, 3032}, .levels = {"heightAboveGround"}, .level = 10}},
           .second = {{.ids = {260260}}, {.ids = {3031}, .levels = {"heightAboveGround"}, .level = 10}},
           .polar = true},
          {.first = {{.ids = {131, 3033}, .triples = {{0, 2, 2}}, .levels = kSurface}},
           .second = {{.ids = {132, 3034}, .triples = {{0, 2, 3}}, .levels = kSurface}}},
          {.first = {{.ids = {10, 3032}, .triples = {{0, 2, 1}}, .levels = kSurface}},
           .second = {{.ids = {3031}, .triples = {{0, 2, 0}}, .levels = kSurface}},
           .polar = true}}},
        {5,
         0,
         kFlowTowards,
         kMetresPerSecond,
         "Current",
         {{.first = {{.ids = {3049, 151131}, .triples = {{10, 1, 2}}, .levels = kSeaSurface},
                     {.ids = {3049, 151131}, .triples = {{10, 1, 2}}, .levels = kBelowSea, .level = 0}},
           .second = {{.ids = {3050, 151132}, .triples = {{10, 1, 3}}, .levels = kSeaSurface},
                      {.ids = {3050, 151132}, .triples = {{10, 1, 3}}, .levels = kBelowSea, .level = 0}}}}},
        {6,
         quantity::kPrecipitation,
         kScalar,
         kMillimetres,
         "Precipitation",
         {Scalar({{.ids = {228, 228228, 3061}, .triples = {{0, 1, 8}}, .levels = kSurface}})}},
        {7,
         quantity::kConcentration,
         kScalar,
         kPercent,
         "Ice cover",
         {Scalar({{.ids = {31, 3091}, .triples = {{10, 2, 0}}, .levels = kSurface}})}},
        {8,
         quantity::kWaveHeight,
         kScalar,
         kMetres,
         "Swell height",
         {Scalar({{.ids = {140237}},
                  {.ids = {3105}, .triples = {{10, 0, 8}}, .levels = kFirstPartition, .level = 1},
                  {.ids = {3105}, .levels = kSurface}})}},
        {8,
         quantity::kWaveDirection,
         kDirection,
         kDegrees,
         "Swell direction",
         {Scalar({{.ids = {140238}},
                  {.ids = {3104}, .triples = {{10, 0, 7}}, .levels = kFirstPartition, .level = 1},
                  {.ids = {3104}, .levels = kSurface}})}},
        {8,
         quantity::kWavePeriod,
         kScalar,
         kSeconds,
         "Swell period",
         {Scalar({{.ids = {140239}},
                  {.ids = {3106}, .triples = {{10, 0, 9}}, .levels = kFirstPartition, .level = 1},
                  {.ids = {3106}, .levels = kSurface}})}},
        {9,
         quantity::kWaveHeight,
         kScalar,
         kMetres,
         "Wind-wave height",
         {Scalar({{.ids = {140234, 3102}, .triples = {{10, 0, 5}}}})}},
        {9,
         quantity::kWaveDirection,
         kDirection,
         kDegrees,
         "Wind-wave direction",
         {Scalar({{.ids = {140235, 260232, 3101}, .triples = {{10, 0, 4}}}})}},
        {9,
         quantity::kWavePeriod,
         kScalar,
         kSeconds,
         "Wind-wave period",
         {Scalar({{.ids = {140236, 3103}, .triples = {{10, 0, 6}}}})}},
        {10,
         quantity::kWaveHeight,
         kScalar,
         kMetres,
         "Wave height",
         {Scalar({{.ids = {140229, 3100}, .triples = {{10, 0, 3}}}})}},
        {10,
         quantity::kWaveDirection,
         kDirection,
         kDegrees,
         "Wave direction",
         {Scalar({{.ids = {260233, 3107}, .triples = {{10, 0, 10}}}}),
          Scalar({{.ids = {140230}, .triples = {{10, 0, 14}}}})}},
        {10,
         quantity::kWavePeriod,
         kScalar,
         kSeconds,
         "Wave period",
         {Scalar({{.ids = {260234, 3108}, .triples = {{10, 0, 11}}}}),
          Scalar({{.ids = {140232}, .triples = {{10, 0, 15}}}}), Scalar({{.ids = {140231}}})}},
        {11,
         quantity::kTemperature,
         kScalar,
         kKelvin,
         "Dew point",
         {Scalar(
             {{.ids = {168}}, {.ids = {3017}, .triples = {{0, 0, 6}}, .levels = {"heightAboveGround"}, .level = 2}})}},
        {12,
         quantity::kCover,
         kScalar,
         kPercent,
         "Cloud cover",
         {Scalar({{.ids = {164, 228164, 3071}, .triples = {{0, 6, 1}}, .levels = kWholeAtmosphere}})}},
        {13,
         quantity::kTemperature,
         kScalar,
         kKelvin,
         "Sea temperature",
         {Scalar({{.ids = {34, 3080}, .triples = {{10, 3, 0}}, .levels = kSea}})}},
        {14,
         quantity::kSeaLevelDeviation,
         kScalar,
         kMetres,
         "Water level",
         {Scalar({{.ids = {3082, 260492}, .triples = {{10, 3, 1}}, .levels = kSea}})}},
    };
    return kQuantities;
}

/// A message with the keys that choose it.
struct Entry {
    GribMessage message;
    int number = 0;  ///< In the file, from 1.
    long param_id = 0;
    std::optional<Triple> triple;
    std::string level_type;
    long level = 0;
    std::optional<double> time;  ///< Valid time, UTC seconds.
    std::string units;
    /// Of a sum over a period: the forecast it belongs to and the step its period begins at.
    std::optional<std::array<long, 3>> summed_from;
    /// What the message holds where it is a statistic of a quantity rather than the quantity itself: its extreme or
    /// its mean over a long period, its probability, a percentile or the ensemble's spread, which ecCodes may give the
    /// quantity's own parameter id and the GRIB 2 tables give its own number. Empty for the quantity.
    QString statistic;
};

/// A period of time as a product gives it: a count of one of the GRIB code tables' units of time.
struct Period {
    double hours = 0;
    QString text;
};

std::optional<Period> PeriodOf(long count, long unit) {
    struct Unit {
        long code;
        double hours;
        const char* one;
        const char* many;
    };
    // GRIB 2 code table 4.4, which GRIB 1's table 4 shares but for its second (254).
    constexpr Unit kUnits[] = {{0, 1.0 / 60, "minute", "minutes"},
                               {1, 1, "hour", "hours"},
                               {2, 24, "day", "days"},
                               {3, 730.5, "month", "months"},
                               {4, 8766, "year", "years"},
                               {5, 87660, "decade", "decades"},
                               {6, 262980, "normal", "normals"},
                               {7, 876600, "century", "centuries"},
                               {10, 3, "", ""},
                               {11, 6, "", ""},
                               {12, 12, "", ""},
                               {13, 1.0 / 3600, "second", "seconds"},
                               {254, 1.0 / 3600, "second", "seconds"}};
    const auto unit_of = std::ranges::find(kUnits, unit, &Unit::code);
    if (count < 0 || unit_of == std::end(kUnits)) return std::nullopt;
    const double hours = static_cast<double>(count) * unit_of->hours;
    // Three, six or twelve hours at a time are told in hours.
    if (*unit_of->one == '\0') return Period{hours, QString("%1 hours").arg(hours)};
    return Period{hours, QString("%1 %2").arg(count).arg(count == 1 ? unit_of->one : unit_of->many)};
}

/// The period a product's statistic is taken over: of GRIB 2's statistical templates, or GRIB 1's P1 to P2.
std::optional<Period> StatisticalPeriod(const GribMessage& message) {
    if (message.Long("edition").value_or(0) == 1) {
        const auto from = message.Long("P1");
        const auto to = message.Long("P2");
        const auto unit = message.Long("unitOfTimeRange");
        if (!from || !to || !unit) return std::nullopt;
        return PeriodOf(*to - *from, *unit);
    }
    const auto length = message.Long("lengthOfTimeRange");
    const auto unit = message.Long("indicatorOfUnitForTimeRange");
    if (!length || !unit) return std::nullopt;
    return PeriodOf(*length, *unit);
}

/// Over a period as long as this, a mean is no longer the quantity at its time but its climate: NCEP's cloud cover
/// over six hours and a day's mean sea temperature are the forecast's own, a month's mean temperature is not.
constexpr double kLongestMeanHours = 24;

/// ECMWF's streams of monthly means, whose GRIB 1 messages write each mean as if at an instant.
constexpr std::array<std::string_view, 5> kMonthlyMeanStreams{"moda", "mnth", "wamo", "wamd", "msmm"};

/// What a statistic of a quantity is, to be named where it is left out; empty for the quantity itself (at an
/// instant, summed over a period, or as a mean over at most a day).
QString StatisticOf(const GribMessage& message, const std::string& step_type) {
    const auto over = [&](const char* what) {
        const auto period = StatisticalPeriod(message);
        return period && period->hours > 0 ? QString("its %1 over %2").arg(what, period->text)
                                           : QString("its %1").arg(what);
    };
    if (step_type == "max") return over("maximum");
    if (step_type == "min") return over("minimum");
    if (step_type == "diff" || step_type == "sdiff") return over("change");
    if (step_type == "avg") {
        const auto period = StatisticalPeriod(message);
        if (period && period->hours > kLongestMeanHours) return over("mean");
    }
    constexpr std::array<std::string_view, 5> kMeansOfMany{"avgd", "avgfc", "avgua", "avgia", "multiple steps"};
    if (std::ranges::find(kMeansOfMany, step_type) != kMeansOfMany.end())
        return "its mean over many forecasts or analyses";
    const std::string stream = message.String("stream").value_or("");
    if (std::ranges::find(kMonthlyMeanStreams, stream) != kMonthlyMeanStreams.end()) return "its monthly mean";
    if (message.Long("edition").value_or(0) == 1) {
        // GRIB 1's time range indicators of climatological means (51), and of means, sums and spreads of many
        // forecasts or analyses (113 and beyond).
        const long indicator = message.Long("timeRangeIndicator").value_or(0);
        constexpr long kClimatologicalMean = 51;
        constexpr long kFirstOfMany = 113;
        if (indicator == kClimatologicalMean) return "its climatological mean";
        if (indicator >= kFirstOfMany) return "a statistic of many forecasts or analyses";
    }
    constexpr std::array<std::string_view, 7> kOtherStatistics{"rms",     "sd",       "cov", "ratio",
                                                               "stdanom", "severity", "mode"};
    if (std::ranges::find(kOtherStatistics, step_type) != kOtherStatistics.end()) return "a statistic of it";
    // GRIB 2 product templates of probabilities (5, 9) and percentiles (6, 10).
    if (const auto product = message.Long("productDefinitionTemplateNumber")) {
        if (*product == 5 || *product == 9) return "its probability";
        if (*product == 6 || *product == 10) return "a percentile of it";
    }
    // Of the forecasts derived from an ensemble, only the means are the quantity (code table 4.7: 0, 1 and 6).
    const auto derived = message.Long("derivedForecast");
    if (derived && *derived != 0 && *derived != 1 && *derived != 6) return "a statistic of the ensemble";
    return {};
}

std::optional<double> ValidTime(const GribMessage& message) {
    const auto date = message.Long("validityDate");
    const auto time = message.Long("validityTime");
    if (!date || !time) return std::nullopt;
    const QDate day(static_cast<int>(*date / 10000), static_cast<int>(*date / 100 % 100),
                    static_cast<int>(*date % 100));
    const QTime hour(static_cast<int>(*time / 100), static_cast<int>(*time % 100));
    if (!day.isValid() || !hour.isValid()) return std::nullopt;
    return static_cast<double>(QDateTime(day, hour, Qt::UTC).toSecsSinceEpoch());
}

Entry Describe(GribMessage message, int number) {
    Entry entry{.message = std::move(message), .number = number};
    const GribMessage& m = entry.message;
    entry.param_id = m.Long("paramId").value_or(0);
    if (m.Long("edition").value_or(0) == 2) {
        const auto discipline = m.Long("discipline");
        const auto category = m.Long("parameterCategory");
        const auto parameter = m.Long("parameterNumber");
        if (discipline && category && parameter) entry.triple = Triple{*discipline, *category, *parameter};
    }
    entry.level_type = m.String("typeOfLevel").value_or("");
    entry.level = m.Long("level").value_or(0);
    entry.time = ValidTime(m);
    entry.units = m.String("units").value_or("");
    const std::string step_type = m.String("stepType").value_or("");
    entry.statistic = StatisticOf(m, step_type);
    // ECMWF's GRIB 1 precipitation is written as if at an instant, at the step it has summed up to from the
    // forecast's start; ecCodes knows it as a sum.
    const bool summed_from_start = step_type == "instant" && m.String("stepTypeForConversion").value_or("") == "accum";
    if (step_type == "accum" || summed_from_start) {
        const auto date = m.Long("dataDate");
        const auto time = m.Long("dataTime");
        const auto start = summed_from_start ? std::optional<long>(0) : m.Long("startStep");
        if (date && time && start) entry.summed_from = std::array<long, 3>{*date, *time, *start};
    }
    return entry;
}

bool Matches(const Rule& rule, const Entry& entry) {
    const bool meant = (entry.param_id != 0 && std::ranges::find(rule.ids, entry.param_id) != rule.ids.end()) ||
                       (entry.triple && std::ranges::find(rule.triples, *entry.triple) != rule.triples.end());
    if (!meant) return false;
    if (!rule.levels.empty() && std::ranges::find(rule.levels, entry.level_type) == rule.levels.end()) return false;
    return rule.level < 0 || entry.level == rule.level;
}

bool Matches(const Series& series, const Entry& entry) {
    return std::ranges::any_of(series, [&](const Rule& rule) { return Matches(rule, entry); });
}

/// Whether the message is one of any quantity's fields, or a statistic of one, which the load names where the
/// quantity has no field.
bool IsMeant(const Entry& entry) {
    return std::ranges::any_of(Quantities(), [&](const Quantity& quantity) {
        return std::ranges::any_of(quantity.sources, [&](const Source& source) {
            return Matches(source.first, entry) || Matches(source.second, entry);
        });
    });
}

QString TimeText(double time) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time), Qt::UTC).toString("yyyy-MM-dd HH:mm'Z'");
}

/// Builds the store's fields from the chosen messages and keeps a note of each field it leaves out.
class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<Entry>& entries) : entries_(entries) {}

    std::optional<ForecastField> Build(const Quantity& quantity) {
        for (const Source& source : quantity.sources) {
            auto firsts = Candidates(source.first);
            if (firsts.empty()) continue;
            if (source.second.empty()) return Scalar(quantity, firsts);
            auto seconds = Candidates(source.second);
            if (seconds.empty()) continue;
            return Flow(quantity, source, firsts, seconds);
        }
        NoteStatistic(quantity);
        return std::nullopt;
    }

    std::vector<QString> TakeNotes() { return std::move(notes_); }

private:
    /// The messages of a series, one per valid time, in time order.
    std::vector<Entry*> Candidates(const Series& series) {
        std::vector<Entry*> found;
        for (Entry& entry : entries_) {
            if (!entry.statistic.isEmpty() || !Matches(series, entry)) continue;
            if (!entry.time) continue;
            // The first message of a time is the one that counts; a repeat is the same field again.
            if (std::ranges::any_of(found, [&](const Entry* kept) { return *kept->time == *entry.time; })) continue;
            found.push_back(&entry);
        }
        std::ranges::stable_sort(found, {}, [](const Entry* entry) { return *entry->time; });
        return found;
    }

    void Note(const Quantity& quantity, const Entry& entry, const QString& reason) {
        notes_.push_back(QString("%1, %2: %3.").arg(quantity.name, TimeText(*entry.time), reason));
    }

    /// Where the file holds only a statistic of the quantity, what it is, at its first time.
    void NoteStatistic(const Quantity& quantity) {
        const Entry* first = nullptr;
        for (const Entry& entry : entries_) {
            if (entry.statistic.isEmpty() || !entry.time || (first != nullptr && *first->time <= *entry.time)) continue;
            const bool of_quantity = std::ranges::any_of(
                quantity.sources, [&](const Source& source) { return Matches(source.first, entry); });
            if (of_quantity) first = &entry;
        }
        if (first != nullptr) Note(quantity, *first, QString("%1 is not shown").arg(first->statistic));
    }

    using Placement = std::shared_ptr<const GridPlacement>;

    /// Where a message's values go, or why they cannot be shown: worked out once for each grid of the file, since
    /// many fields share one.
    std::variant<Placement, QString> PlacementOf(const Entry& entry) {
        const std::string key = entry.message.GridDigest().value_or("");
        if (!key.empty()) {
            if (const auto known = placements_.find(key); known != placements_.end()) return known->second;
        }
        auto placement = GridPlacement::Of(entry.message);
        std::variant<Placement, QString> result =
            std::holds_alternative<QString>(placement)
                ? std::variant<Placement, QString>(std::get<QString>(placement))
                : std::make_shared<const GridPlacement>(std::move(std::get<GridPlacement>(placement)));
        if (!key.empty()) placements_.emplace(key, result);
        return result;
    }

    /// The placement of each candidate; none, after a note, where its grid cannot be shown.
    std::vector<Placement> Placements(const Quantity& quantity, const std::vector<Entry*>& entries) {
        std::vector<Placement> placements;
        for (const Entry* entry : entries) {
            auto placement = PlacementOf(*entry);
            if (const QString* refusal = std::get_if<QString>(&placement)) {
                Note(quantity, *entry, *refusal);
                placements.emplace_back();
            } else {
                placements.push_back(std::get<Placement>(placement));
            }
        }
        return placements;
    }

    /// Of the grids that can be shown, the one most of the candidates share.
    static std::optional<std::size_t> CommonGrid(const std::vector<Placement>& placements) {
        std::optional<std::size_t> best;
        std::size_t best_count = 0;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            if (!placements[i]) continue;
            const auto count = static_cast<std::size_t>(std::ranges::count_if(
                placements, [&](const auto& other) { return other && other->SameAs(*placements[i]); }));
            if (count > best_count) {
                best = i;
                best_count = count;
            }
        }
        return best;
    }

    /// The values of one message in the base unit, as it stores them; none after a note that says why.
    std::optional<std::vector<double>> Decode(const Quantity& quantity, const Entry& entry,
                                              const GridPlacement& placement, BaseUnit unit, FieldKind kind) {
        const auto conversion = ConversionTo(unit, entry.units);
        if (!conversion) {
            Note(quantity, entry, QString("its unit \"%1\" is not known").arg(QString::fromStdString(entry.units)));
            return std::nullopt;
        }
        GribMessage::Values decoded = entry.message.DecodeValues(placement.TakesValuesAsPlaced());
        if (!decoded.error.isEmpty()) {
            Note(quantity, entry, QString("the field does not decode (%1)").arg(decoded.error));
            return std::nullopt;
        }
        if (decoded.values.size() != placement.Points()) {
            Note(quantity, entry,
                 QString("the field does not decode (%1 values for %2 points)")
                     .arg(decoded.values.size())
                     .arg(placement.Points()));
            return std::nullopt;
        }
        const Range range = RangeOf(unit, kind);
        bool any = false;
        for (double& value : decoded.values) {
            if (std::isnan(value)) continue;
            value = value * conversion->scale + conversion->offset;
            if (value < range.least || value > range.most) {
                Note(quantity, entry,
                     QString("the field does not decode (%1 lies outside what it can hold)").arg(value, 0, 'g', 6));
                return std::nullopt;
            }
            any = true;
        }
        if (!any) {
            Note(quantity, entry, "the field holds no value");
            return std::nullopt;
        }
        return std::move(decoded.values);
    }

    static void Append(ForecastField& field, const std::vector<double>& values) {
        field.values.reserve(field.values.size() + values.size());
        for (const double value : values) field.values.push_back(static_cast<float>(value));
    }

    std::optional<ForecastField> Scalar(const Quantity& quantity, const std::vector<Entry*>& entries) {
        const auto placements = Placements(quantity, entries);
        const auto common = CommonGrid(placements);
        if (!common) return std::nullopt;
        const GridPlacement& grid = *placements[*common];
        ForecastField field{
            .parameter = quantity.parameter, .quantity = quantity.quantity, .kind = quantity.kind, .grid = grid.Grid()};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!placements[i]) continue;
            if (!placements[i]->SameAs(grid)) {
                Note(quantity, *entries[i], "it lies on another grid than the field's other times");
                continue;
            }
            const auto values = Decode(quantity, *entries[i], grid, quantity.unit, quantity.kind);
            if (!values) continue;
            std::vector<double> placed = grid.Place(*values);
            Append(field, Precipitation(quantity, *entries[i], placed));
            field.times.push_back(*entries[i]->time);
        }
        if (field.times.empty()) return std::nullopt;
        return field;
    }

    /// What fell in each period. Where a centre sums from the start of the forecast (ECMWF), or over periods that
    /// grow within a day (NCEP's three and six hours), a time's sum holds the one before it: the difference is
    /// what fell since then, as a file of separate periods gives it.
    std::vector<double> Precipitation(const Quantity& quantity, const Entry& entry, const std::vector<double>& placed) {
        if (quantity.parameter != kPrecipitationParameter) return placed;
        std::vector<double> fallen = placed;
        if (entry.summed_from && last_sum_ && last_sum_->from == *entry.summed_from && last_sum_->time < *entry.time) {
            for (std::size_t n = 0; n < fallen.size(); ++n) {
                fallen[n] = std::max(placed[n] - last_sum_->values[n], 0.0);
            }
        }
        last_sum_ = entry.summed_from ? std::optional(Sum{*entry.summed_from, *entry.time, placed}) : std::nullopt;
        return fallen;
    }

    std::optional<ForecastField> Flow(const Quantity& quantity, const Source& source, const std::vector<Entry*>& firsts,
                                      const std::vector<Entry*>& seconds) {
        const auto placements = Placements(quantity, firsts);
        const auto common = CommonGrid(placements);
        if (!common) return std::nullopt;
        const GridPlacement& grid = *placements[*common];
        ForecastField field{.parameter = quantity.parameter, .kind = quantity.kind, .grid = grid.Grid()};
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            if (!placements[i]) continue;
            const Entry& first = *firsts[i];
            const auto partner =
                std::ranges::find_if(seconds, [&](const Entry* second) { return *second->time == *first.time; });
            if (partner == seconds.end()) {
                Note(quantity, first, "the file holds only one of its two components");
                continue;
            }
            const auto partner_grid = PlacementOf(**partner);
            const auto* partner_placement = std::get_if<Placement>(&partner_grid);
            if (!placements[i]->SameAs(grid) || partner_placement == nullptr || !(*partner_placement)->SameAs(grid)) {
                Note(quantity, first, "it lies on another grid than the field's other times");
                continue;
            }
            auto a = Decode(quantity, first, grid, quantity.unit, source.polar ? FieldKind::kScalar : quantity.kind);
            if (!a) continue;
            auto b = Decode(quantity, **partner, grid, source.polar ? BaseUnit::kDegrees : quantity.unit,
                            source.polar ? FieldKind::kDirection : quantity.kind);
            if (!b) continue;
            if (source.polar) ToComponents(*a, *b);
            grid.PlaceFlow(*a, *b);
            Append(field, *a);
            Append(field, *b);
            field.times.push_back(first.time.value());
        }
        if (field.times.empty()) return std::nullopt;
        // The store holds both components of a time as one block after the other.
        return field;
    }

    /// Speeds and from-directions become the east and north components of the flow.
    static void ToComponents(std::vector<double>& speeds, std::vector<double>& directions) {
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            const double speed = speeds[i];
            const double from = directions[i] * std::numbers::pi / 180.0;
            speeds[i] = -speed * std::sin(from);
            directions[i] = -speed * std::cos(from);
        }
    }

    static constexpr std::int32_t kPrecipitationParameter = 6;
    struct Sum {
        std::array<long, 3> from;
        double time;
        std::vector<double> values;
    };
    std::optional<Sum> last_sum_;  ///< The last precipitation taken, as the file sums it.

    std::vector<Entry>& entries_;
    std::vector<QString> notes_;
    std::map<std::string, std::variant<Placement, QString>> placements_;  ///< By the grid section's digest.
};

[[noreturn]] void Refuse(const QString& reason) {
    throw DecodeRefusal{kDecoderWrongFormat, reason};
}

const QString kWrongFormat = "Corrupted or wrong format file.";
constexpr std::int32_t kWindWavesParameter = 9;
const QString kWindWavesNotShown = "Wind waves are not shown";
const QString kNothingShown =
    "The file holds no field that the overlay shows: sea-level pressure, 2 m or surface temperature, 10 m or surface "
    "wind, cloud cover, precipitation, waves, ice, current, sea temperature or water level.";

}  // namespace

ForecastStore DecodeGribFile(const QString& path, const DecodeOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw DecodeRefusal{kDecoderNoAccess, "The file data cannot be accessed."};
    if (!HoldsGrib(file)) Refuse(kWrongFormat);
    file.close();

    auto grib = GribFile::Open(path, options.left_out, options.watch);
    if (!grib) throw DecodeRefusal{kDecoderNoAccess, "The file data cannot be accessed."};
    // Only the messages of the overlay's quantities are kept: a large file holds many more.
    std::vector<Entry> entries;
    bool any_message = false;
    QString grid_refusal;
    while (auto message = grib->Next()) {
        any_message = true;
        Entry entry = Describe(std::move(*message), grib->Count());
        if (IsMeant(entry)) {
            entries.push_back(std::move(entry));
        } else if (grid_refusal.isEmpty()) {
            grid_refusal = GridPlacement::Refusal(entry.message);
        }
    }

    FieldBuilder builder(entries);
    std::vector<ForecastField> fields;
    for (const Quantity& quantity : Quantities()) {
        if (auto field = builder.Build(quantity)) fields.push_back(std::move(*field));
    }
    // What may still fail from here on is no message's fault.
    if (options.watch) options.watch(0);

    std::vector<QString> notes;
    if (grib->CutShort()) {
        notes.push_back(QString("The file is cut short: it ends inside message %1.").arg(grib->Count() + 1));
    }
    for (const GribFile::Damage& damage : grib->Damaged()) {
        notes.push_back(QString("Message %1 is damaged and was left out (%2).").arg(damage.message).arg(damage.reason));
    }
    std::vector<QString> field_notes = builder.TakeNotes();
    notes.insert(notes.end(), field_notes.begin(), field_notes.end());

    // The overlay draws no wind waves, nor does the pointer tip show them: a file that gives nothing else says so,
    // rather than load and show nothing.
    const bool wind_waves_only = !fields.empty() && std::ranges::all_of(fields, [](const ForecastField& field) {
        return field.parameter == kWindWavesParameter;
    });
    if (wind_waves_only) Refuse(kWindWavesNotShown);
    if (fields.empty()) {
        if (!notes.empty()) Refuse(notes.front());
        if (!any_message) Refuse(kWrongFormat);
        // A file of grids that cannot be shown is refused for its grid, whatever it holds.
        if (entries.empty() && !grid_refusal.isEmpty()) Refuse(grid_refusal);
        Refuse(kNothingShown);
    }
    return ForecastStore(std::move(fields), QStringList(notes.begin(), notes.end()));
}

}  // namespace kestrova
