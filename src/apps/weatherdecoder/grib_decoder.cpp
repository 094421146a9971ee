#include "apps/weatherdecoder/grib_decoder.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include "weather/alarm_condition.h"
#include "weather/forecast_loader.h"

namespace kestrova {
namespace {

struct QuantitySource {
    std::int32_t parameter;
    std::int32_t quantity;
    FieldKind kind;
    const char* element;
};

// Scalars and directions, each from one GRIB element.
constexpr std::array<QuantitySource, 17> kSources{{
    {1, quantity::kPressure, FieldKind::kScalar, "PRMSL"},
    {3, quantity::kTemperature, FieldKind::kScalar, "TMP"},
    {6, quantity::kPrecipitation, FieldKind::kScalar, "APCP"},
    {7, quantity::kConcentration, FieldKind::kScalar, "ICEC"},
    {8, quantity::kWaveHeight, FieldKind::kScalar, "SWELL"},
    {8, quantity::kWaveDirection, FieldKind::kDirection, "SWDIR"},
    {8, quantity::kWavePeriod, FieldKind::kScalar, "SWPER"},
    {9, quantity::kWaveHeight, FieldKind::kScalar, "WVHGT"},
    {9, quantity::kWaveDirection, FieldKind::kDirection, "WVDIR"},
    {9, quantity::kWavePeriod, FieldKind::kScalar, "WVPER"},
    {10, quantity::kWaveHeight, FieldKind::kScalar, "HTSGW"},
    {10, quantity::kWaveDirection, FieldKind::kDirection, "DIRPW"},
    {10, quantity::kWavePeriod, FieldKind::kScalar, "PERPW"},
    {11, quantity::kTemperature, FieldKind::kScalar, "DPT"},
    {12, quantity::kCover, FieldKind::kScalar, "TCDC"},
    {13, quantity::kTemperature, FieldKind::kScalar, "WTMP"},
    {14, quantity::kSeaLevelDeviation, FieldKind::kScalar, "ETSRG"},
}};

std::uint32_t Read24(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
}

/// GRIB 1 writes signed numbers with a sign bit, in thousandths of a degree.
double ReadAngle(const QByteArray& bytes, qsizetype at) {
    const std::uint32_t raw = Read24(bytes, at);
    const double magnitude = (raw & 0x7FFFFF) / 1000.0;
    return raw & 0x800000 ? -magnitude : magnitude;
}

/// One band of the file: a grid of one element at one time.
struct Band {
    GDALRasterBandH handle = nullptr;
    int number = 0;  ///< From 1, which is also the message's number in a GRIB 1 file.
    std::string element;
    std::string level;
    std::string unit;
    double time = 0;
};

std::string Metadata(GDALRasterBandH band, const char* key) {
    const char* value = GDALGetMetadataItem(band, key, nullptr);
    return value == nullptr ? std::string() : std::string(value);
}

class Dataset {
public:
    explicit Dataset(const QString& path) {
        const char* const drivers[] = {"GRIB", nullptr};
        handle_ = GDALOpenEx(path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr);
    }
    ~Dataset() {
        if (handle_ != nullptr) GDALClose(handle_);
    }
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    GDALDatasetH Handle() const { return handle_; }

private:
    GDALDatasetH handle_ = nullptr;
};

[[noreturn]] void Refuse() {
    throw DecodeRefusal{kDecoderWrongFormat};
}

/// The grid as GDAL gives it, with the row step of a GRIB 1 message taken from its first and last latitudes
/// where the step it writes does not fit them.
ForecastGrid GridOf(GDALDatasetH dataset, const std::optional<Grib1Latitudes>& latitudes) {
    std::array<double, 6> transform{};
    if (GDALGetGeoTransform(dataset, transform.data()) != CE_None) Refuse();
    ForecastGrid grid{.rows = GDALGetRasterYSize(dataset),
                      .columns = GDALGetRasterXSize(dataset),
                      .first_latitude = transform[3] + transform[5] / 2,
                      .latitude_step = transform[5],
                      .first_longitude = transform[0] + transform[1] / 2,
                      .longitude_step = transform[1]};
    if (transform[2] != 0 || transform[4] != 0 || grid.longitude_step <= 0) Refuse();
    // A damaged header can claim a grid of billions of nodes; it is refused before anything is read into it.
    if (grid.rows < 1 || grid.columns < 1 || std::int64_t{grid.rows} * grid.columns > ForecastStore::kLargestGrid)
        Refuse();
    if (latitudes && latitudes->rows == grid.rows && grid.rows > 1) {
        const double span = std::abs(latitudes->first - latitudes->last);
        const double written = (grid.rows - 1) * latitudes->step;
        if (std::abs(span - written) > latitudes->step / 2 + 1e-3) {
            const double north = std::max(latitudes->first, latitudes->last);
            const double south = std::min(latitudes->first, latitudes->last);
            const double step = span / (grid.rows - 1);
            grid.first_latitude = grid.latitude_step < 0 ? north : south;
            grid.latitude_step = grid.latitude_step < 0 ? -step : step;
        }
    }
    // Rows that share one latitude, as a damaged description can have them, make no grid that a store takes.
    if (grid.rows > 1 && grid.latitude_step == 0) Refuse();
    if (std::abs(grid.first_latitude) > 90.0 + 1e-6 ||
        std::abs(grid.first_latitude + (grid.rows - 1) * grid.latitude_step) > 90.0 + 1e-6) {
        Refuse();
    }
    return grid;
}

bool IsGeographic(GDALDatasetH dataset) {
    const OGRSpatialReferenceH reference = GDALGetSpatialRef(dataset);
    return reference != nullptr && OSRIsGeographic(reference);
}

std::vector<float> ReadBand(const Band& band, const ForecastGrid& grid, double scale) {
    std::vector<double> raw(static_cast<std::size_t>(grid.rows) * grid.columns);
    if (GDALRasterIO(band.handle, GF_Read, 0, 0, grid.columns, grid.rows, raw.data(), grid.columns, grid.rows,
                     GDT_Float64, 0, 0) != CE_None) {
        Refuse();
    }
    int has_nodata = 0;
    const double nodata = GDALGetRasterNoDataValue(band.handle, &has_nodata);
    std::vector<float> values(raw.size());
    std::ranges::transform(raw, values.begin(), [&](double value) {
        if ((has_nodata && value == nodata) || !std::isfinite(value)) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(value * scale);
    });
    return values;
}

/// The bands of an element at the level first met, one per time, in time order.
std::vector<const Band*> Series(const std::vector<Band>& bands, const char* element) {
    std::vector<const Band*> series;
    const std::string* level = nullptr;
    for (const Band& band : bands) {
        if (band.element != element) continue;
        if (level == nullptr) level = &band.level;
        if (band.level != *level) continue;
        if (std::ranges::any_of(series, [&](const Band* kept) { return kept->time == band.time; })) continue;
        series.push_back(&band);
    }
    std::ranges::sort(series, {}, &Band::time);
    return series;
}

/// Ice cover comes as a fraction in GRIB 2; the overlay shows percent.
double ScaleOf(const Band& band) {
    return band.element == "ICEC" && band.unit.find('%') == std::string::npos ? 100.0 : 1.0;
}

class FieldBuilder {
public:
    FieldBuilder(const std::vector<Band>& bands, std::vector<ForecastGrid> grids)
        : bands_(bands), grids_(std::move(grids)) {}

    std::optional<ForecastField> Scalar(const QuantitySource& source) const {
        const auto series = Series(bands_, source.element);
        if (series.empty()) return std::nullopt;
        ForecastField field{.parameter = source.parameter, .quantity = source.quantity, .kind = source.kind};
        field.grid = GridOfBand(*series.front());
        for (const Band* band : series) {
            if (GridOfBand(*band) != field.grid) continue;
            const auto values = ReadBand(*band, field.grid, ScaleOf(*band));
            field.values.insert(field.values.end(), values.begin(), values.end());
            field.times.push_back(band->time);
        }
        return field;
    }

    /// From east and north components, or from a speed and a from-direction.
    std::optional<ForecastField> Flow(std::int32_t parameter, FieldKind kind, const char* east, const char* north,
                                      bool polar) const {
        const auto firsts = Series(bands_, east);
        const auto seconds = Series(bands_, north);
        if (firsts.empty() || seconds.empty()) return std::nullopt;
        ForecastField field{.parameter = parameter, .kind = kind, .grid = GridOfBand(*firsts.front())};
        for (const Band* first : firsts) {
            const auto partner = std::ranges::find(seconds, first->time, &Band::time);
            if (partner == seconds.end() || GridOfBand(*first) != field.grid || GridOfBand(**partner) != field.grid) {
                continue;
            }
            auto a = ReadBand(*first, field.grid, 1.0);
            auto b = ReadBand(**partner, field.grid, 1.0);
            if (polar) ToComponents(a, b);
            field.values.insert(field.values.end(), a.begin(), a.end());
            field.values.insert(field.values.end(), b.begin(), b.end());
            field.times.push_back(first->time);
        }
        if (field.times.empty()) return std::nullopt;
        return field;
    }

private:
    const ForecastGrid& GridOfBand(const Band& band) const { return grids_[band.number - 1]; }

    /// Speeds and from-directions become the east and north components of the flow.
    static void ToComponents(std::vector<float>& speeds, std::vector<float>& directions) {
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            const double speed = speeds[i];
            const double from = directions[i] * std::numbers::pi / 180.0;
            speeds[i] = static_cast<float>(-speed * std::sin(from));
            directions[i] = static_cast<float>(-speed * std::cos(from));
        }
    }

    const std::vector<Band>& bands_;
    std::vector<ForecastGrid> grids_;
};

}  // namespace

bool LooksLikeGrib(const QByteArray& start) {
    // A bulletin header may come before the first message.
    constexpr qsizetype kHeaderRoom = 1024;
    const qsizetype at = start.left(kHeaderRoom + 4).indexOf("GRIB");
    if (at < 0 || at + 8 > start.size()) return false;
    const char edition = start[at + 7];
    return edition == 1 || edition == 2;
}

std::vector<std::optional<Grib1Latitudes>> ReadGrib1Latitudes(const QByteArray& file) {
    std::vector<std::optional<Grib1Latitudes>> messages;
    qsizetype at = file.indexOf("GRIB");
    while (at >= 0 && at + 16 <= file.size()) {
        const int edition = static_cast<unsigned char>(file[at + 7]);
        qsizetype length = 0;
        if (edition == 1) {
            length = Read24(file, at + 4);
        } else if (edition == 2 && at + 16 <= file.size()) {
            for (int i = 8; i < 16; ++i) length = length << 8 | static_cast<unsigned char>(file[at + i]);
        }
        if (length < 16 || length > file.size() - at) break;
        std::optional<Grib1Latitudes> latitudes;
        const qsizetype product = at + 8;
        if (edition == 1 && product + 8 <= at + length) {
            const qsizetype product_length = Read24(file, product);
            const bool has_grid = static_cast<unsigned char>(file[product + 7]) & 0x80;
            const qsizetype grid = product + product_length;
            if (has_grid && product_length >= 8 && grid + 28 <= at + length && file[grid + 5] == 0) {
                const int rows =
                    static_cast<unsigned char>(file[grid + 8]) << 8 | static_cast<unsigned char>(file[grid + 9]);
                const int step =
                    static_cast<unsigned char>(file[grid + 25]) << 8 | static_cast<unsigned char>(file[grid + 26]);
                latitudes = Grib1Latitudes{.first = ReadAngle(file, grid + 10),
                                           .last = ReadAngle(file, grid + 17),
                                           .rows = rows,
                                           .step = step / 1000.0};
            }
        }
        messages.push_back(latitudes);
        // GRIB 1 messages may be followed by padding.
        at = file.indexOf("GRIB", at + length);
    }
    return messages;
}

ForecastStore DecodeGribFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw DecodeRefusal{kDecoderNoAccess};
    const QByteArray content = file.readAll();
    if (!LooksLikeGrib(content)) Refuse();

    // Temperatures stay in kelvin, the base unit of the alarm model.
    CPLSetConfigOption("GRIB_NORMALIZE_UNITS", "NO");
    GDALAllRegister();
    const Dataset dataset(path);
    if (dataset.Handle() == nullptr || !IsGeographic(dataset.Handle())) Refuse();
    const int count = GDALGetRasterCount(dataset.Handle());
    if (count < 1) Refuse();

    const auto latitudes = ReadGrib1Latitudes(content);
    std::vector<Band> bands;
    std::vector<ForecastGrid> grids;
    for (int number = 1; number <= count; ++number) {
        const GDALRasterBandH handle = GDALGetRasterBand(dataset.Handle(), number);
        Band band{.handle = handle,
                  .number = number,
                  .element = Metadata(handle, "GRIB_ELEMENT"),
                  .level = Metadata(handle, "GRIB_SHORT_NAME"),
                  .unit = Metadata(handle, "GRIB_UNIT"),
                  .time = std::atof(Metadata(handle, "GRIB_VALID_TIME").c_str())};
        // Each message of a GRIB 1 file is one band.
        const bool grib1 = latitudes.size() == static_cast<std::size_t>(count);
        grids.push_back(GridOf(dataset.Handle(), grib1 ? latitudes[number - 1] : std::nullopt));
        bands.push_back(std::move(band));
    }

    FieldBuilder builder(bands, std::move(grids));
    std::vector<ForecastField> fields;
    const auto keep = [&](std::optional<ForecastField> field) {
        if (field) fields.push_back(std::move(*field));
    };
    auto wind = builder.Flow(4, FieldKind::kFlowFrom, "UGRD", "VGRD", false);
    keep(wind ? std::move(wind) : builder.Flow(4, FieldKind::kFlowFrom, "WIND", "WDIR", true));
    keep(builder.Flow(5, FieldKind::kFlowTowards, "UOGRD", "VOGRD", false));
    for (const QuantitySource& source : kSources) keep(builder.Scalar(source));
    if (fields.empty()) Refuse();
    return ForecastStore(std::move(fields));
}

}  // namespace kestrova
