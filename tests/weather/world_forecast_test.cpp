// Forecasts as the weather centres send them: which parameters each file gives, the values at a few of its grid
// points as ecCodes reads them (written here once, from grib_get_data), and the reason of each refusal.
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include <eccodes.h>
#include <gtest/gtest.h>

#include "apps/weatherdecoder/grib_decoder.h"
#include "apps/weatherdecoder/grib_grid.h"
#include "apps/weatherdecoder/grib_message.h"
#include "platform/files.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "weather/alarm_condition.h"
#include "weather/forecast_loader.h"

namespace kestrova {
namespace {

constexpr char kOldGfs[] = "grib/gfs-20130214-east-atlantic.grb";
const QString kNothingShown =
    "The file holds no field that the overlay shows: sea-level pressure, 2 m or surface temperature, 10 m or surface "
    "wind, cloud cover, precipitation, waves, ice, current, sea temperature or water level.";

ForecastLoad Load(const QString& path) {
    return LoadForecastFile(ProgramPath("weatherdecoder"), path, std::stop_token());
}

/// Each file decoded once for all the tests.
const ForecastLoad& World(const QString& file) {
    static std::map<QString, ForecastLoad> loads;
    auto found = loads.find(file);
    if (found == loads.end()) found = loads.emplace(file, Load(TestDataPath("grib/" + file))).first;
    return found->second;
}

double Utc(const char* time) {
    return static_cast<double>(QDateTime::fromString(time, Qt::ISODate).toSecsSinceEpoch());
}

/// The bytes of the message; it takes the handle.
QByteArray TakeMessage(codes_handle* handle) {
    if (handle == nullptr) return {};
    const void* message = nullptr;
    std::size_t size = 0;
    codes_get_message(handle, &message, &size);
    QByteArray bytes(static_cast<const char*>(message), static_cast<qsizetype>(size));
    codes_handle_delete(handle);
    return bytes;
}

std::vector<int> Parameters(const ForecastStore& store) {
    std::vector<int> parameters;
    for (const auto& item : store.Items()) parameters.push_back(item.parameter);
    return parameters;
}

TEST(WorldForecasts, EachFileGivesTheParametersAtTheirLevels) {
    SKIP_WITHOUT_TEST_DATA();
    const struct {
        const char* file;
        std::vector<int> parameters;
    } files[] = {
        // Isobaric levels first, then the surface: pressure, 2 m temperature, 10 m wind, precipitation, ice and the
        // cloud cover of the whole atmosphere rather than of its low layer.
        {"world/gfs-full-levels.grb", {1, 3, 4, 6, 7, 12}},
        {"world/gfs-surface-png-packing.grib2", {1, 3, 4}},
        {"world/alternate-row-scanning.grib", {3}},
        {"world/rotated-pole.grib1", {3}},
        {"world/ecmwf-skin-temperature.grib", {3}},
        {"world/ecmwf-precipitation-two-grids.grib", {6}},
        {"world/ecmwf-open-data-ccsds.grib2", {6}},
        {"gfs-20130214-east-atlantic.grb", {1, 3, 4, 6, 12}},
        {"gfswave.t18z.atlocn.0p16.f001.grib2", {4, 8, 9, 10}},
    };
    for (const auto& expected : files) {
        const ForecastLoad& load = World(expected.file);
        ASSERT_TRUE(load.store) << expected.file << ": " << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(Parameters(*load.store), expected.parameters) << expected.file;
    }
    // Of the two grids of the precipitation file, the field's grid is one, and the load says what it left out.
    EXPECT_EQ(World("world/ecmwf-precipitation-two-grids.grib").store->Notes(),
              QStringList{"Precipitation, 2017-10-19 00:00Z: it lies on another grid than the field's other times."});
    EXPECT_TRUE(World("world/gfs-full-levels.grb").store->Notes().isEmpty());
}

TEST(WorldForecasts, ValuesAreThoseEcCodesReadsAtTheGridPoints) {
    SKIP_WITHOUT_TEST_DATA();
    using namespace quantity;
    const struct {
        const char* file;
        const char* time;
        double latitude;
        double longitude;
        int parameter;
        int quantity;
        double expected;  ///< In the store's unit: Pa, K, mm.
        double tolerance;
    } points[] = {
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", 50, -20, 1, kPressure, 101673.85, 0.01},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", 50, -20, 3, kTemperature, 288.8, 1e-3},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", 50, -20, 12, kCover, 80, 1e-3},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", -35, 17.5, 1, kPressure, 101892.35, 0.01},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", -35, 17.5, 3, kTemperature, 288.7, 1e-3},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", -35, 17.5, 12, kCover, 2, 1e-3},
        {"world/gfs-surface-png-packing.grib2", "2011-01-15T12:00:00Z", 50, -20, 1, kPressure, 98452.8, 0.01},
        {"world/gfs-surface-png-packing.grib2", "2011-01-15T12:00:00Z", 50, -20, 3, kTemperature, 285.1, 1e-3},
        {"world/gfs-surface-png-packing.grib2", "2011-01-15T12:00:00Z", -35, 17.5, 1, kPressure, 101216.9, 0.01},
        {"world/ecmwf-skin-temperature.grib", "2017-10-18T12:00:00Z", 45, 5, 3, kTemperature, 294.366379, 1e-3},
        {"world/ecmwf-skin-temperature.grib", "2017-10-18T12:00:00Z", -30, -160, 3, kTemperature, 292.866379, 1e-3},
        // ECMWF gives precipitation in metres of water.
        {"world/ecmwf-precipitation-two-grids.grib", "2017-10-18T00:00:00Z", 66, 12, 6, kPrecipitation, 14.648438,
         1e-3},
        // Every second row runs east to west: the second row's first value lies at its east end.
        {"world/alternate-row-scanning.grib", "2021-08-01T15:00:00Z", 51, -10, 3, kTemperature, 289.28296, 1e-3},
        {"world/alternate-row-scanning.grib", "2021-08-01T15:00:00Z", 50.9, 19, 3, kTemperature, 293.28296, 1e-3},
        {"world/alternate-row-scanning.grib", "2021-08-01T15:00:00Z", 50.9, -10, 3, kTemperature, 289.28296, 1e-3},
        {"world/alternate-row-scanning.grib", "2021-08-01T15:00:00Z", 50.8, 19, 3, kTemperature, 293.53296, 1e-3},
        // Points of the rotated grid where ecCodes places them; the grid is laid onto latitudes and longitudes.
        {"world/rotated-pole.grib1", "2006-07-26T12:00:00Z", 50.633, 1.032, 3, kTemperature, 291.86010742, 0.3},
        {"world/rotated-pole.grib1", "2006-07-26T12:00:00Z", 52.913, 13.852, 3, kTemperature, 300.12963867, 0.3},
        {"world/rotated-pole.grib1", "2006-07-26T12:00:00Z", 62.323, -5.4, 3, kTemperature, 283.36987305, 0.3},
        {"world/rotated-pole.grib1", "2006-07-26T12:00:00Z", 58.993, 12.925, 3, kTemperature, 287.94897461, 0.3},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(testing::Message() << point.file << " " << point.latitude << ',' << point.longitude);
        const ForecastLoad& load = World(point.file);
        ASSERT_TRUE(load.store);
        const auto value =
            load.store->Value(point.parameter, point.quantity, Utc(point.time), point.latitude, point.longitude);
        ASSERT_TRUE(value);
        EXPECT_NEAR(*value, point.expected, point.tolerance);
    }
    // Nothing of the rotated grid lands over West Africa, where its coordinates would put it as plain ones.
    EXPECT_FALSE(World("world/rotated-pole.grib1").store->Value(3, kTemperature, Utc("2006-07-26T12:00:00Z"), 8, -1));
}

TEST(WorldForecasts, WindIsTheTenMetreWindFromEcCodesComponents) {
    SKIP_WITHOUT_TEST_DATA();
    const struct {
        const char* file;
        const char* time;
        double latitude;
        double longitude;
        double east;  ///< 10u and 10v, m/s.
        double north;
    } winds[] = {
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", 50, -20, 4.31, 11.62},
        {"world/gfs-full-levels.grb", "2011-10-11T00:00:00Z", -35, 17.5, -1.15, 5.5},
        {"world/gfs-surface-png-packing.grib2", "2011-01-15T12:00:00Z", 50, -20, 9.5, 15.65},
        {"world/gfs-surface-png-packing.grib2", "2011-01-15T12:00:00Z", -35, 17.5, -0.27, 4.33},
    };
    for (const auto& wind : winds) {
        SCOPED_TRACE(testing::Message() << wind.file << " " << wind.latitude << ',' << wind.longitude);
        const ForecastStore& store = *World(wind.file).store;
        const double time = Utc(wind.time);
        const auto speed = store.Value(4, quantity::kSpeed, time, wind.latitude, wind.longitude);
        const auto from = store.Value(4, quantity::kDirection, time, wind.latitude, wind.longitude);
        ASSERT_TRUE(speed && from);
        EXPECT_NEAR(*speed, std::hypot(wind.east, wind.north), 1e-3);
        const double expected = std::atan2(-wind.east, -wind.north) * 180 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(*from - expected, 360.0), 0, 0.01);
    }
}

TEST(WorldForecasts, WeatherToolShowsTheSurfaceOfAFullFile) {
    SKIP_WITHOUT_TEST_DATA();
    SpawnedProgram tool;
    ASSERT_TRUE(tool.Start(ProgramPath("weathertool"), {"values", TestDataPath("grib/world/gfs-full-levels.grb"),
                                                        "50,-20", "2011-10-11T00:00:00Z"}));
    ASSERT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(tool.ExitCode(), 0);
    const QStringList lines = QString::fromUtf8(tool.Output()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{"1016.7 hPa", QString::fromUtf8("15.6 °C"), QString::fromUtf8("12.4 m/s 200°")}))
        << lines.join('|').toStdString();

    SpawnedProgram refused;
    ASSERT_TRUE(refused.Start(
        ProgramPath("weathertool"),
        {"values", TestDataPath("grib/world/ecmwf-wind-on-levels.grib"), "50,-20", "2011-10-11T00:00:00Z"}));
    ASSERT_TRUE(refused.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(refused.ExitCode(), 1);
    EXPECT_TRUE(refused.Output().isEmpty());
    EXPECT_EQ(QString::fromUtf8(refused.Errors()).trimmed().section('\n', -1), kNothingShown);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/// The GRIB 1 messages of the file with the bit count of the binary data section of the first `count` messages
/// made nonsense, as a damaged copy has it.
QByteArray DamageBinarySections(QByteArray bytes, int count) {
    const auto u24 = [&](qsizetype at) {
        return static_cast<qsizetype>(static_cast<unsigned char>(bytes[at])) << 16 |
               static_cast<unsigned char>(bytes[at + 1]) << 8 | static_cast<unsigned char>(bytes[at + 2]);
    };
    qsizetype at = 0;
    for (int n = 0; n < count && at + 8 < bytes.size(); ++n) {
        const qsizetype product = at + 8;
        qsizetype sections = product + u24(product);
        if (static_cast<unsigned char>(bytes[product + 7]) & 0x80) sections += u24(sections);
        constexpr int kBitsPerValue = 10;
        bytes[sections + kBitsPerValue] = 60;
        at += u24(at + 4);
    }
    return bytes;
}

/// One of ecCodes' own sample messages as it stands.
QByteArray Sample(const char* name) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, name);
    EXPECT_NE(handle, nullptr) << name;
    return TakeMessage(handle);
}

TEST(WorldForecasts, RefusalsSayWhy) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder folder;
    const QByteArray gfs = ReadBytes(TestDataPath(kOldGfs));
    const struct {
        QString path;
        QString reason;
    } refusals[] = {
        // Surface temperature, and temperature on model levels only, as spherical harmonics.
        {folder.Write("harmonics.grib", Sample("sh_sfc_grib1")),
         "Temperature, 2007-04-24 12:00Z: Spherical harmonics are not shown."},
        {folder.Write("levels.grib", Sample("sh_ml_grib1")), "Spherical harmonics are not shown"},
        // Long-wave radiation on a Lambert grid, which would be shown.
        {TestDataPath("grib/world/lambert-conformal.grib"), kNothingShown},
        // Wind on pressure levels only, and nothing else of the overlay's.
        {TestDataPath("grib/world/ecmwf-wind-on-levels.grib"), kNothingShown},
        {folder.Write("text.grb", "no forecast here\n"), "Corrupted or wrong format file."},
        {folder.Path("missing.grb"), "File is not found."},
        {folder.Write("start.grb", gfs.left(2000)), "The file is cut short: it ends inside message 1."},
        // Each field decodes into fewer values than its grid has points.
        {folder.Write("damaged.grb", DamageBinarySections(gfs, 102)),
         "Sea-level pressure, 2013-02-14 06:00Z: the field does not decode (1331 values for 3995 points)."},
    };
    for (const auto& refusal : refusals) {
        const ForecastLoad load = Load(refusal.path);
        EXPECT_FALSE(load.store) << refusal.path.toStdString();
        EXPECT_EQ(ForecastLoadMessage(load), refusal.reason) << refusal.path.toStdString();
    }
}

TEST(WorldForecasts, CutAndDamagedFilesSayWhatWasLeftOut) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder folder;
    const QByteArray gfs = ReadBytes(TestDataPath(kOldGfs));

    const ForecastLoad half = Load(folder.Write("half.grb", gfs.left(gfs.size() / 2)));
    ASSERT_TRUE(half.store);
    EXPECT_EQ(half.store->Notes(), QStringList{"The file is cut short: it ends inside message 54."});

    // The first message, cloud cover at 12Z, damaged: the other eleven times of cloud cover stay.
    const ForecastLoad one = Load(folder.Write("one.grb", DamageBinarySections(gfs, 1)));
    ASSERT_TRUE(one.store);
    EXPECT_EQ(one.store->Notes(),
              QStringList{"Cloud cover, 2013-02-14 12:00Z: the field does not decode (466 values for 3995 points)."});
    const auto cover = std::ranges::find(one.store->Fields(), 12, &ForecastField::parameter);
    ASSERT_NE(cover, one.store->Fields().end());
    EXPECT_EQ(cover->times.size(), 11u);
    EXPECT_EQ(cover->times.front(), Utc("2013-02-14T18:00:00Z"));

    // Damaged throughout but for the wind, which comes last: the message names the first few of the fifty fields
    // of cloud cover, pressure, precipitation and temperature.
    const ForecastLoad most = Load(folder.Write("most.grb", DamageBinarySections(gfs, 76)));
    ASSERT_TRUE(most.store);
    EXPECT_EQ(Parameters(*most.store), std::vector<int>{4});
    EXPECT_EQ(most.store->Notes().size(), 50);
    const QStringList lines = ForecastLoadMessage(most).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.back(), "46 more fields were left out.");

    // A message that has lost its end marker cannot be read at all.
    QByteArray unended = gfs;
    const qsizetype first_length = static_cast<unsigned char>(gfs[4]) << 16 | static_cast<unsigned char>(gfs[5]) << 8 |
                                   static_cast<unsigned char>(gfs[6]);
    unended.replace(first_length - 4, 4, "XXXX");
    const ForecastLoad lost = Load(folder.Write("unended.grb", unended));
    ASSERT_TRUE(lost.store);
    EXPECT_EQ(ForecastLoadMessage(lost), "Message 1 is damaged and was left out (Wrong message length).");
}

/// A 10 m wind on a rotated grid, its components along the grid's own axes: the wind blows to the rotated grid's
/// north everywhere.
QByteArray RotatedGridNorthWind() {
    QByteArray file;
    for (const long component : {2L, 3L}) {
        codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2");
        EXPECT_NE(handle, nullptr);
        if (handle == nullptr) return {};
        codes_set_long(handle, "gridDefinitionTemplateNumber", 1);
        for (const auto& [key, value] :
             std::initializer_list<std::pair<const char*, long>>{{"Ni", 41},
                                                                 {"Nj", 31},
                                                                 {"jScansPositively", 1},
                                                                 {"uvRelativeToGrid", 1},
                                                                 {"discipline", 0},
                                                                 {"parameterCategory", 2},
                                                                 {"parameterNumber", component},
                                                                 {"typeOfFirstFixedSurface", 103},
                                                                 {"scaleFactorOfFirstFixedSurface", 0},
                                                                 {"scaledValueOfFirstFixedSurface", 10}}) {
            EXPECT_EQ(codes_set_long(handle, key, value), 0) << key;
        }
        for (const auto& [key, value] :
             std::initializer_list<std::pair<const char*, double>>{{"latitudeOfFirstGridPointInDegrees", -15},
                                                                   {"longitudeOfFirstGridPointInDegrees", -20},
                                                                   {"latitudeOfLastGridPointInDegrees", 15},
                                                                   {"longitudeOfLastGridPointInDegrees", 20},
                                                                   {"iDirectionIncrementInDegrees", 1},
                                                                   {"jDirectionIncrementInDegrees", 1},
                                                                   {"latitudeOfSouthernPoleInDegrees", -40},
                                                                   {"longitudeOfSouthernPoleInDegrees", 10}}) {
            EXPECT_EQ(codes_set_double(handle, key, value), 0) << key;
        }
        const std::vector<double> values(41 * 31, component == 2 ? 0.0 : 1.0);
        EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
        file.append(TakeMessage(handle));
    }
    return file;
}

TEST(WorldForecasts, WindAlongARotatedGridIsTurnedToTrueNorth) {
    TempFolder folder;
    const ForecastLoad load = Load(folder.Write("rotated-wind.grib2", RotatedGridNorthWind()));
    ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
    // The rotated grid's north pole lies at 40N 170W: the grid's north at a place is the way to it.
    constexpr double kRadian = std::numbers::pi / 180;
    const double pole_latitude = 40 * kRadian;
    const double pole_longitude = -170 * kRadian;
    const double time = load.store->StartTime();
    int compared = 0;
    for (double latitude = 40; latitude <= 60; latitude += 4) {
        for (double longitude = -20; longitude <= 20; longitude += 5) {
            const auto speed = load.store->Value(4, quantity::kSpeed, time, latitude, longitude);
            const auto from = load.store->Value(4, quantity::kDirection, time, latitude, longitude);
            if (!speed || !from) continue;
            const double phi = latitude * kRadian;
            const double towards = std::atan2(std::sin(pole_longitude - longitude * kRadian) * std::cos(pole_latitude),
                                              std::cos(phi) * std::sin(pole_latitude) -
                                                  std::sin(phi) * std::cos(pole_latitude) *
                                                      std::cos(pole_longitude - longitude * kRadian)) /
                                   kRadian;
            EXPECT_NEAR(*speed, 1, 1e-3) << latitude << ',' << longitude;
            EXPECT_NEAR(std::remainder(*from - (towards + 180), 360.0), 0, 0.1) << latitude << ',' << longitude;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

TEST(WorldForecasts, TheCurrentIsTheSeaSurfacesAndGoesWhereItFlows) {
    // East and north components of the current, 1 and 0 m/s, at the sea's surface (GRIB 2) and at no depth (GRIB 1).
    const struct {
        const char* sample;
        std::vector<std::pair<const char*, long>> east;
        std::vector<std::pair<const char*, long>> north;
    } files[] = {
        {"regular_ll_sfc_grib2",
         {{"discipline", 10}, {"parameterCategory", 1}, {"parameterNumber", 2}, {"typeOfFirstFixedSurface", 1}},
         {{"discipline", 10}, {"parameterCategory", 1}, {"parameterNumber", 3}, {"typeOfFirstFixedSurface", 1}}},
        {"regular_ll_sfc_grib1",
         {{"table2Version", 2}, {"indicatorOfParameter", 49}, {"indicatorOfTypeOfLevel", 160}, {"level", 0}},
         {{"table2Version", 2}, {"indicatorOfParameter", 50}, {"indicatorOfTypeOfLevel", 160}, {"level", 0}}},
    };
    TempFolder folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.sample);
        QByteArray bytes;
        for (const auto* keys : {&file.east, &file.north}) {
            codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, file.sample);
            ASSERT_NE(handle, nullptr);
            for (const auto& [key, value] : *keys) EXPECT_EQ(codes_set_long(handle, key, value), 0) << key;
            std::size_t count = 0;
            codes_get_size(handle, "values", &count);
            const std::vector<double> values(count, keys == &file.east ? 1.0 : 0.0);
            EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
            bytes.append(TakeMessage(handle));
        }
        const ForecastLoad load = Load(folder.Write("current.grib", bytes));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(Parameters(*load.store), std::vector<int>{5});
        const double time = load.store->StartTime();
        const ForecastGrid& grid = load.store->Fields().front().grid;
        const double latitude = grid.first_latitude + grid.latitude_step;
        const double longitude = grid.first_longitude + grid.longitude_step;
        EXPECT_NEAR(*load.store->Value(5, quantity::kSpeed, time, latitude, longitude), 1, 1e-3);
        EXPECT_NEAR(*load.store->Value(5, quantity::kDirection, time, latitude, longitude), 90, 1e-3);
    }
}

TEST(WorldForecasts, PrecipitationSummedFromTheStartShowsWhatFellInEachPeriod) {
    // ECMWF sums precipitation from the forecast's start, in metres: 2 mm by 6 hours, 5 by 12, still 5 by 18. Its
    // GRIB 1 files write each sum as if at an instant (time range indicator 0, the step in P1); a sum may also say
    // so.
    for (const bool says_sum : {false, true}) {
        SCOPED_TRACE(says_sum ? "a sum" : "as if at an instant");
        QByteArray bytes;
        for (const auto& [hours, metres] : {std::pair{6L, 0.002}, std::pair{12L, 0.005}, std::pair{18L, 0.005}}) {
            codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib1");
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(codes_set_long(handle, "paramId", 228), 0);
            if (says_sum) {
                std::size_t type_length = 5;
                EXPECT_EQ(codes_set_string(handle, "stepType", "accum", &type_length), 0);
                EXPECT_EQ(codes_set_long(handle, "startStep", 0), 0);
                EXPECT_EQ(codes_set_long(handle, "endStep", hours), 0);
            } else {
                EXPECT_EQ(codes_set_long(handle, "timeRangeIndicator", 0), 0);
                EXPECT_EQ(codes_set_long(handle, "P1", hours), 0);
            }
            std::size_t count = 0;
            codes_get_size(handle, "values", &count);
            const std::vector<double> values(count, metres);
            EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
            bytes.append(TakeMessage(handle));
        }
        TempFolder folder;
        const ForecastLoad load = Load(folder.Write("summed.grib", bytes));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        const ForecastField& field = load.store->Fields().front();
        ASSERT_EQ(field.times.size(), 3u);
        const double latitude = field.grid.first_latitude + field.grid.latitude_step;
        const double longitude = field.grid.first_longitude + field.grid.longitude_step;
        std::vector<double> fallen;
        for (const double time : field.times) {
            fallen.push_back(*load.store->Value(6, quantity::kPrecipitation, time, latitude, longitude));
        }
        EXPECT_NEAR(fallen[0], 2, 1e-3);
        EXPECT_NEAR(fallen[1], 3, 1e-3);
        EXPECT_NEAR(fallen[2], 0, 1e-3);
        EXPECT_EQ(field.times[1] - field.times[0], 6 * 3600);
    }
}

using Keys = std::vector<std::pair<const char*, long>>;

/// A GRIB 2 field at a height above the ground.
Keys AtHeight(long category, long number, long metres) {
    return Keys{{"discipline", 0},
                {"parameterCategory", category},
                {"parameterNumber", number},
                {"typeOfFirstFixedSurface", 103},
                {"scaleFactorOfFirstFixedSurface", 0},
                {"scaledValueOfFirstFixedSurface", metres}};
}
const Keys kTwoMetreTemperature = AtHeight(0, 0, 2);

/// The message with the keys set in their order and every value `value`; it takes the handle.
QByteArray WithKeysAndValue(codes_handle* handle, const Keys& keys, double value) {
    for (const auto& [key, number] : keys) EXPECT_EQ(codes_set_long(handle, key, number), 0) << key;
    std::size_t count = 0;
    codes_get_size(handle, "values", &count);
    const std::vector<double> values(count, value);
    EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
    return TakeMessage(handle);
}

/// A message of ecCodes' GRIB 2 sample of the product template `product`, the keys set in their order and every
/// value `value`.
QByteArray SampleMessage(long product, const Keys& keys, double value) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2");
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr) return {};
    // A new template resets the product's keys: it comes first.
    EXPECT_EQ(codes_set_long(handle, "productDefinitionTemplateNumber", product), 0);
    return WithKeysAndValue(handle, keys, value);
}

TEST(WorldForecasts, AStatisticOfAQuantityIsNotTheQuantity) {
    // Ahead of the 2 m temperature and the 10 m wind of the same time, fields with their GRIB 2 numbers and levels
    // that are statistics of them: the maximum over the last 12 hours and the minimum over the last hour (which
    // ecCodes still calls 2t, 10u and 10v), a probability (likewise), a percentile and the ensemble's spread.
    const Keys fields[] = {kTwoMetreTemperature, AtHeight(2, 2, 10), AtHeight(2, 3, 10)};
    const struct {
        long product;
        Keys keys;
    } statistics[] = {
        {8, {{"typeOfStatisticalProcessing", 2}, {"lengthOfTimeRange", 12}}},
        {8, {{"typeOfStatisticalProcessing", 3}, {"lengthOfTimeRange", 1}}},
        {5, {{"probabilityType", 3}}},
        {6, {{"percentileValue", 90}}},
        {2, {{"derivedForecast", 4}}},
    };
    QByteArray bytes;
    for (const auto& statistic : statistics) {
        for (const Keys& field : fields) {
            Keys keys = field;
            keys.insert(keys.end(), statistic.keys.begin(), statistic.keys.end());
            bytes += SampleMessage(statistic.product, keys, field == fields[0] ? 300 : 20);
        }
    }
    bytes += SampleMessage(0, fields[0], 280) + SampleMessage(0, fields[1], 3) + SampleMessage(0, fields[2], 4);
    TempFolder folder;
    const ForecastLoad load = Load(folder.Write("statistics.grib2", bytes));
    ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
    EXPECT_EQ(Parameters(*load.store), (std::vector<int>{3, 4}));
    EXPECT_TRUE(load.store->Notes().isEmpty()) << load.store->Notes().join('\n').toStdString();
    const double time = load.store->StartTime();
    EXPECT_NEAR(*load.store->Value(3, quantity::kTemperature, time, 45, 15), 280, 1e-3);
    EXPECT_NEAR(*load.store->Value(4, quantity::kSpeed, time, 45, 15), 5, 1e-3);
}

/// A message of ecCodes' GRIB 1 sample, its 2 m temperature's time range set by the keys in their order, of the
/// stream when one is given, and every value `value`.
QByteArray Grib1Message(const Keys& keys, double value, const char* stream = nullptr) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib1");
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr) return {};
    if (stream != nullptr) {
        EXPECT_EQ(codes_set_long(handle, "setLocalDefinition", 1), 0);
        EXPECT_EQ(codes_set_long(handle, "localDefinitionNumber", 1), 0);
        std::size_t length = std::strlen(stream);
        EXPECT_EQ(codes_set_string(handle, "stream", stream, &length), 0);
    }
    return WithKeysAndValue(handle, keys, value);
}

TEST(WorldForecasts, AMeanOverAMonthIsNamedNotShownAsTheQuantity) {
    // Monthly means of the 2 m temperature, which ecCodes calls 2t: each file of them alone is refused for what it
    // holds.
    const Keys month{{"typeOfStatisticalProcessing", 0}, {"indicatorOfUnitForTimeRange", 3}, {"lengthOfTimeRange", 1}};
    Keys monthly_mean = kTwoMetreTemperature;
    monthly_mean.insert(monthly_mean.end(), month.begin(), month.end());
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } files[] = {
        {"a GRIB 2 product of statistical processing", SampleMessage(8, monthly_mean, 280),
         "Temperature, 2007-03-23 12:00Z: its mean over 1 month is not shown."},
        {"a GRIB 1 mean from P1 to P2, in months",
         Grib1Message({{"timeRangeIndicator", 3}, {"unitOfTimeRange", 3}, {"P1", 0}, {"P2", 1}}, 280),
         "Temperature, 2007-04-22 12:00Z: its mean over 1 month is not shown."},
        {"ECMWF's monthly means of daily means, written as if at an instant",
         Grib1Message({{"timeRangeIndicator", 10}, {"P1", 0}}, 280, "moda"),
         "Temperature, 2007-03-23 12:00Z: its monthly mean is not shown."},
        {"the mean of a month's analyses", Grib1Message({{"timeRangeIndicator", 123}, {"P2", 24}}, 280),
         "Temperature, 2007-03-23 12:00Z: its mean over many forecasts or analyses is not shown."},
    };
    TempFolder folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const ForecastLoad load = Load(folder.Write("mean.grib", file.bytes));
        EXPECT_FALSE(load.store);
        EXPECT_EQ(ForecastLoadMessage(load), file.reason);
    }

    // Beside the temperature at an instant, the month's mean adds no time and no note; a day's mean sea temperature
    // is the forecast's own.
    const Keys day_of_sea_temperature{{"discipline", 10},
                                      {"parameterCategory", 3},
                                      {"parameterNumber", 0},
                                      {"typeOfFirstFixedSurface", 1},
                                      {"typeOfStatisticalProcessing", 0},
                                      {"indicatorOfUnitForTimeRange", 1},
                                      {"lengthOfTimeRange", 24}};
    const ForecastLoad both = Load(folder.Write("both.grib2", SampleMessage(8, monthly_mean, 300) +
                                                                  SampleMessage(0, kTwoMetreTemperature, 280) +
                                                                  SampleMessage(8, day_of_sea_temperature, 290)));
    ASSERT_TRUE(both.store) << ForecastLoadMessage(both).toStdString();
    EXPECT_EQ(Parameters(*both.store), (std::vector<int>{3, 13}));
    EXPECT_TRUE(both.store->Notes().isEmpty()) << both.store->Notes().join('\n').toStdString();
    const auto temperature = std::ranges::find(both.store->Fields(), 3, &ForecastField::parameter);
    EXPECT_EQ(temperature->times, std::vector<double>{Utc("2007-03-23T12:00:00Z")});
    EXPECT_NEAR(*both.store->Value(3, quantity::kTemperature, temperature->times[0], 45, 15), 280, 1e-3);
}

/// The lines that `weathertool values` prints at the place, and its exit code.
std::pair<int, QStringList> ToolValues(const QString& path, const QString& place, const QString& time) {
    SpawnedProgram tool;
    EXPECT_TRUE(tool.Start(ProgramPath("weathertool"), {"values", path, place, time}));
    EXPECT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
    return {tool.ExitCode(), QString::fromUtf8(tool.Output()).split('\n', Qt::SkipEmptyParts)};
}

TEST(WorldForecasts, BytesBeforeTheFirstMessageAreSkippedAsEcCodesSkipsThem) {
    // Three times of the 2 m temperature, and the old GFS file, behind a record header of 12,000 bytes.
    QByteArray messages;
    for (const long hours : {0L, 6L, 12L}) {
        messages += Grib1Message({{"timeRangeIndicator", 0}, {"P1", hours}}, 280 + static_cast<double>(hours));
    }
    std::vector<QByteArray> files{messages};
    if (!qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) files.push_back(ReadBytes(TestDataPath(kOldGfs)));
    QByteArray header(12000, '\0');
    for (qsizetype n = 0; n < header.size(); ++n) header[n] = static_cast<char>(n % 251);
    TempFolder folder;
    for (const QByteArray& file : files) {
        const QString plain = folder.Write("plain.grib", file);
        const QString behind = folder.Write("behind-a-header.grib", header + file);
        int plain_count = 0;
        int behind_count = 0;
        for (const auto& [path, count] : {std::pair{plain, &plain_count}, std::pair{behind, &behind_count}}) {
            std::FILE* opened = std::fopen(path.toLocal8Bit().constData(), "rb");
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(codes_count_in_file(nullptr, opened, count), 0);
            std::fclose(opened);
        }
        EXPECT_EQ(behind_count, plain_count);
        const ForecastLoad load = Load(behind);
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(load.store->Serialise(), Load(plain).store->Serialise()) << "the same store, message for message";
    }
}

/// A GRIB 2 field of one point, at 12.25E and the latitude given.
QByteArray OnePoint(const Keys& field, double value, double latitude = 45.5) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2");
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr) return {};
    Keys keys{{"Ni", 1}, {"Nj", 1}, {"numberOfDataPoints", 1}};
    keys.insert(keys.end(), field.begin(), field.end());
    for (const auto& [key, number] : keys) EXPECT_EQ(codes_set_long(handle, key, number), 0) << key;
    for (const char* key : {"latitudeOfFirstGridPointInDegrees", "latitudeOfLastGridPointInDegrees"})
        EXPECT_EQ(codes_set_double(handle, key, latitude), 0) << key;
    for (const char* key : {"longitudeOfFirstGridPointInDegrees", "longitudeOfLastGridPointInDegrees"})
        EXPECT_EQ(codes_set_double(handle, key, 12.25), 0) << key;
    EXPECT_EQ(codes_set_double_array(handle, "values", &value, 1), 0);
    return TakeMessage(handle);
}

TEST(WorldForecasts, AOnePointGridShowsItsValueAtItsPoint) {
    // The 2 m temperature and the 10 m wind at 45.5N 12.25E alone.
    TempFolder folder;
    const QString path =
        folder.Write("one-point.grib2", OnePoint(kTwoMetreTemperature, 290.15) + OnePoint(AtHeight(2, 2, 10), 3) +
                                            OnePoint(AtHeight(2, 3, 10), 4));
    const auto [code, lines] = ToolValues(path, "45.5,12.25", "2007-03-23T12:00Z");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("17.0 °C"), QString::fromUtf8("5.0 m/s 217°")}));
    const auto [beside_code, beside] = ToolValues(path, "45.6,12.25", "2007-03-23T12:00Z");
    EXPECT_EQ(beside_code, 0);
    EXPECT_TRUE(beside.isEmpty()) << beside.join('|').toStdString();

    // The overlay draws the wind's barb there: the picture differs from that of the same wind at 40N.
    const QString away =
        folder.Write("away.grib2", OnePoint(AtHeight(2, 2, 10), 3, 40) + OnePoint(AtHeight(2, 3, 10), 4, 40));
    TempFolder console;
    console.AddShippedFiles();
    std::vector<QImage> pictures;
    for (const QString& file : {path, away}) {
        const QString picture = console.Path("one-point.png");
        SpawnedProgram tool;
        ASSERT_TRUE(tool.Start(ProgramPath("weathertool"),
                               {"draw", file, "--centre", "45.5,12.25", "--scale", "5000000", "--size", "200x200",
                                "--time", "2007-03-23T12:00Z", picture},
                               {"KESTROVA_HOME=" + console.Path()}));
        ASSERT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
        EXPECT_EQ(tool.ExitCode(), 0) << tool.Errors().toStdString();
        pictures.push_back(QImage(picture).copy(70, 70, 60, 60));
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST(WorldForecasts, AGridSectionThatClaimsMoreThanTheMessageHasNoDigest) {
    // ecCodes would read the digest's bytes past the message's end.
    const QByteArray sound = Sample("regular_ll_sfc_grib1");
    codes_handle* handle = codes_handle_new_from_message_copy(nullptr, sound.constData(), sound.size());
    ASSERT_NE(handle, nullptr);
    long offset = 0;
    ASSERT_EQ(codes_get_long(handle, "offsetSection2", &offset), 0);
    const GribMessage message(handle);
    EXPECT_TRUE(message.GridDigest());

    QByteArray overlong = sound;
    overlong[static_cast<qsizetype>(offset)] = 2;  // 131072 bytes and more, in a message of some hundreds
    codes_handle* damaged = codes_handle_new_from_message_copy(nullptr, overlong.constData(), overlong.size());
    ASSERT_NE(damaged, nullptr);
    EXPECT_FALSE(GribMessage(damaged).GridDigest());
}

TEST(WorldForecasts, RotatedCoordinatesBecomePlaces) {
    // The first point of the rotated grid over Europe, as ecCodes places it.
    const PoleRotation pole{.south_pole_latitude = -40, .south_pole_longitude = 10};
    const LatLon place = Unrotate(pole, -1.027, -13.675);
    EXPECT_NEAR(place.lat, 47.112, 1e-3);
    EXPECT_NEAR(place.lon, -10.324, 1e-3);
    for (const LatLon rotated : {LatLon{-1.027, -13.675}, LatLon{17.5, 11}, LatLon{-60, 170}, LatLon{0, 0}}) {
        const LatLon geographic = Unrotate(pole, rotated.lat, rotated.lon);
        const LatLon back = Rotate(pole, geographic.lat, geographic.lon);
        EXPECT_NEAR(back.lat, rotated.lat, 1e-9);
        EXPECT_NEAR(std::remainder(back.lon - rotated.lon, 360.0), 0, 1e-9);
    }
}

/// A field that changes smoothly over the globe, round the world in longitude.
double Smooth(double latitude, double longitude) {
    constexpr double kRadian = std::numbers::pi / 180;
    return 2 + std::sin(latitude * kRadian) * std::cos(longitude * kRadian) + std::cos(2 * latitude * kRadian);
}

/// The message with the smooth field as its values, where ecCodes places each point, whatever the order in which
/// its scanning mode stores them; it takes the handle.
QByteArray WithSmoothField(codes_handle* handle, double offset, double (*field)(double, double) = Smooth) {
    if (handle == nullptr) return {};
    std::size_t count = 0;
    codes_get_size(handle, "values", &count);
    // A new scanning mode leaves the message without values.
    if (long points = 0; count == 0 && codes_get_long(handle, "numberOfDataPoints", &points) == 0) {
        count = static_cast<std::size_t>(points);
    }
    // Packed finely enough that the field stays smooth, and that each value's index comes back whole.
    codes_set_long(handle, "bitsPerValue", 24);
    std::vector<double> indexes(count);
    for (std::size_t n = 0; n < count; ++n) indexes[n] = static_cast<double>(n);
    EXPECT_EQ(codes_set_double_array(handle, "values", indexes.data(), indexes.size()), 0);
    // Which stored value ecCodes gives at each point it places.
    int error = 0;
    codes_iterator* points = codes_grib_iterator_new(handle, 0, &error);
    EXPECT_NE(points, nullptr);
    if (points == nullptr) return {};
    std::vector<double> values(count);
    double latitude = 0;
    double longitude = 0;
    double index = 0;
    while (codes_grib_iterator_next(points, &latitude, &longitude, &index) == 1) {
        values.at(static_cast<std::size_t>(index)) = offset + field(latitude, longitude);
    }
    codes_grib_iterator_delete(points);
    EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
    return TakeMessage(handle);
}

/// One of ecCodes' own sample messages with the smooth field.
QByteArray SampleWithSmoothField(const char* sample, double offset) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, sample);
    EXPECT_NE(handle, nullptr) << sample;
    return WithSmoothField(handle, offset);
}

/// ecCodes' polar stereographic sample, given a grid of 40 by 40 points 25 km apart from 50N 30W, about 20W.
/// Where a polar stereographic grid lies: its first point, the meridian that runs straight up it, its points per
/// side and their distance.
struct PolarGrid {
    double first_latitude = 50;
    double first_longitude = 330;
    double orientation = 340;
    long side = 40;
    long metres = 25000;
};

codes_handle* PolarStereographic(const char* sample, const PolarGrid& grid = {}) {
    codes_handle* handle = codes_grib_handle_new_from_samples(nullptr, sample);
    EXPECT_NE(handle, nullptr) << sample;
    if (handle == nullptr) return nullptr;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, long>>{
             {"Nx", grid.side}, {"Ny", grid.side}, {"DxInMetres", grid.metres}, {"DyInMetres", grid.metres}}) {
        EXPECT_EQ(codes_set_long(handle, key, value), 0) << key;
    }
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"latitudeOfFirstGridPointInDegrees", grid.first_latitude},
             {"longitudeOfFirstGridPointInDegrees", grid.first_longitude},
             {"orientationOfTheGridInDegrees", grid.orientation}}) {
        EXPECT_EQ(codes_set_double(handle, key, value), 0) << key;
    }
    codes_set_long(handle, "numberOfDataPoints", grid.side * grid.side);
    const std::vector<double> zeros(static_cast<std::size_t>(grid.side * grid.side), 0.0);
    EXPECT_EQ(codes_set_double_array(handle, "values", zeros.data(), zeros.size()), 0);
    // Read afresh, as a file holds it.
    const QByteArray written = TakeMessage(handle);
    return codes_handle_new_from_message_copy(nullptr, written.constData(), static_cast<std::size_t>(written.size()));
}

/// A Mercator grid as NOAA's forecasts for US waters have it: 60 by 40 points 10 km apart from 15N 68W, true at 20N,
/// its 2 m temperature stored in the given scanning mode; in GRIB 2 or GRIB 1, from ecCodes' samples.
codes_handle* Mercator(int edition, long scanning_mode, const Keys& quantity = {}) {
    codes_handle* handle =
        codes_grib_handle_new_from_samples(nullptr, edition == 2 ? "regular_ll_sfc_grib2" : "regular_ll_sfc_grib1");
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr) return nullptr;
    constexpr long kColumns = 60;
    constexpr long kRows = 40;
    Keys keys = edition == 2 ? Keys{{"gridDefinitionTemplateNumber", 10}} : Keys{{"dataRepresentationType", 1}};
    keys.insert(keys.end(), quantity.begin(), quantity.end());
    if (edition == 2 && quantity.empty())
        keys.insert(keys.end(), kTwoMetreTemperature.begin(), kTwoMetreTemperature.end());
    keys.insert(keys.end(), {{"Ni", kColumns},
                             {"Nj", kRows},
                             {"DiInMetres", 10000},
                             {"DjInMetres", 10000},
                             {"scanningMode", scanning_mode}});
    // GRIB 1 counts the points itself.
    if (edition == 2) keys.emplace_back("numberOfDataPoints", kColumns * kRows);
    for (const auto& [key, value] : keys) EXPECT_EQ(codes_set_long(handle, key, value), 0) << key;
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, double>>{{"latitudeOfFirstGridPointInDegrees", 15},
                                                               {"longitudeOfFirstGridPointInDegrees", 292},
                                                               {"LaDInDegrees", 20},
                                                               {"latitudeOfLastGridPointInDegrees", 18.4},
                                                               {"longitudeOfLastGridPointInDegrees", 297.6}}) {
        EXPECT_EQ(codes_set_double(handle, key, value), 0) << key;
    }
    const std::vector<double> zeros(kColumns * kRows, 0.0);
    EXPECT_EQ(codes_set_double_array(handle, "values", zeros.data(), zeros.size()), 0);
    return handle;
}

/// The real Lambert conformal file, its one field made into the given GRIB 1 parameter at the given level.
codes_handle* LambertAs(long parameter, long level_type, long level) {
    const QByteArray file = ReadBytes(TestDataPath("grib/world/lambert-conformal.grib"));
    codes_handle* handle = codes_handle_new_from_message_copy(nullptr, file.constData(), file.size());
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr) return nullptr;
    EXPECT_EQ(codes_set_long(handle, "table2Version", 2), 0);
    EXPECT_EQ(codes_set_long(handle, "indicatorOfParameter", parameter), 0);
    EXPECT_EQ(codes_set_long(handle, "indicatorOfTypeOfLevel", level_type), 0);
    EXPECT_EQ(codes_set_long(handle, "level", level), 0);
    return handle;
}

/// Each point of the message's grid, in its order, where ecCodes places it, with its value.
void ForEachPoint(const QByteArray& bytes, const std::function<void(long, double, double, double)>& visit) {
    codes_handle* handle = codes_handle_new_from_message_copy(nullptr, bytes.constData(), bytes.size());
    ASSERT_NE(handle, nullptr);
    int error = 0;
    codes_iterator* points = codes_grib_iterator_new(handle, 0, &error);
    double latitude = 0;
    double longitude = 0;
    double value = 0;
    for (long n = 0; codes_grib_iterator_next(points, &latitude, &longitude, &value) == 1; ++n)
        visit(n, latitude, longitude, value);
    codes_grib_iterator_delete(points);
    codes_handle_delete(handle);
}

TEST(WorldForecasts, ProjectedGridsAreLaidOntoLatitudesAndLongitudes) {
    TempFolder folder;
    const auto scanned = [](codes_handle* handle, long scanning_mode) {
        EXPECT_EQ(codes_set_long(handle, "scanningMode", scanning_mode), 0);
        return handle;
    };
    std::vector<std::pair<QString, QByteArray>> files{
        {"polar-stereographic-2.grib", WithSmoothField(PolarStereographic("polar_stereographic_sfc_grib2"), 280)},
        {"polar-stereographic-1.grib", WithSmoothField(PolarStereographic("polar_stereographic_sfc_grib1"), 280)},
        // Every second row the other way; Mercator with its rows northwards (NOAA's), every second row the other
        // way, columns first, and its columns westwards; in GRIB 2 and GRIB 1.
        {"polar-stereographic-80.grib",
         WithSmoothField(scanned(PolarStereographic("polar_stereographic_sfc_grib2"), 80), 280)},
        {"mercator-64.grib2", WithSmoothField(Mercator(2, 64), 280)},
        {"mercator-80.grib2", WithSmoothField(Mercator(2, 80), 280)},
        {"mercator-96.grib2", WithSmoothField(Mercator(2, 96), 280)},
        {"mercator-128.grib2", WithSmoothField(Mercator(2, 128), 280)},
        {"mercator-64.grib1", WithSmoothField(Mercator(1, 64), 280)},
        {"mercator-96.grib1", WithSmoothField(Mercator(1, 96), 280)},
    };
    // The Lambert conformal grid over the North Sea, its field made 2 m temperature.
    if (!qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) {
        files.emplace_back("lambert-2t.grib", WithSmoothField(LambertAs(11, 105, 2), 280));
    }
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.Write(name, bytes);
        const ForecastLoad load = Load(path);
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(Parameters(*load.store), std::vector<int>{3});
        // At the points where ecCodes places them, and between.
        long n = 0;
        int compared = 0;
        double largest = 0;
        ForEachPoint(bytes, [&](long point, double latitude, double longitude, double value) {
            n = point + 1;
            if (point % 7 != 0) return;
            const auto shown =
                load.store->Value(3, quantity::kTemperature, load.store->StartTime(), latitude, longitude);
            if (!shown) return;
            largest = std::max(largest, std::abs(*shown - value));
            ++compared;
        });
        EXPECT_LT(largest, 0.05);
        EXPECT_GT(compared, n / 7 / 2) << "most points are inside the laid grid";
    }
}

TEST(WorldForecasts, WeatherToolShowsAMercatorForecastWhereEcCodesPlacesIt) {
    // NOAA's scanning mode: rows northwards, every second one the other way.
    const QByteArray bytes = WithSmoothField(Mercator(2, 80), 280);
    TempFolder folder;
    const QString path = folder.Write("mercator.grib2", bytes);
    int compared = 0;
    ForEachPoint(bytes, [&](long n, double latitude, double longitude, double kelvin) {
        // Points of the first, a middle and the last rows, inside the grid.
        if (n != 1 * 60 + 7 && n != 21 * 60 + 30 && n != 38 * 60 + 52) return;
        const auto [code, lines] =
            ToolValues(path, QString("%1,%2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6), "2007-03-23T12:00Z");
        EXPECT_EQ(code, 0);
        ASSERT_EQ(lines.size(), 1) << lines.join('|').toStdString();
        EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(" °C"))) << lines[0].toStdString();
        EXPECT_NEAR(lines[0].section(' ', 0, 0).toDouble(), kelvin - 273.15, 0.06) << latitude << ',' << longitude;
        ++compared;
    });
    EXPECT_EQ(compared, 3);
}

// A projected grid of one point shows its value at the point where ecCodes places it; one of a single row or column
// has no cells to lay onto latitudes and longitudes, and is refused by name, not as a damaged grid.
TEST(WorldForecasts, AProjectedGridOfOnePointShowsItsValueThere) {
    const auto mercator_of = [](long columns, long rows) {
        codes_handle* handle = Mercator(2, 64);
        for (const auto& [key, value] : Keys{{"Ni", columns}, {"Nj", rows}, {"numberOfDataPoints", columns * rows}})
            EXPECT_EQ(codes_set_long(handle, key, value), 0) << key;
        const std::vector<double> values(static_cast<std::size_t>(columns * rows), 283.15);
        EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
        return TakeMessage(handle);
    };
    TempFolder folder;
    const QByteArray point = mercator_of(1, 1);
    const QString path = folder.Write("mercator-point.grib2", point);
    QString place;
    ForEachPoint(point, [&](long, double latitude, double longitude, double) {
        place = QString("%1,%2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6);
    });
    const auto [code, lines] = ToolValues(path, place, "2007-03-23T12:00Z");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines, QStringList{QString::fromUtf8("10.0 °C")}) << place.toStdString();

    for (const auto& [columns, rows] : {std::pair{5L, 1L}, std::pair{1L, 5L}}) {
        const ForecastLoad load = Load(folder.Write("mercator-line.grib2", mercator_of(columns, rows)));
        EXPECT_FALSE(load.store);
        EXPECT_TRUE(ForecastLoadMessage(load).contains("Projected grids of one row or column are not shown"))
            << ForecastLoadMessage(load).toStdString();
    }
}

/// Two times of the 2 m temperature in GRIB 1, 6 hours apart.
QByteArray TwoSoundMessages() {
    return Grib1Message({{"timeRangeIndicator", 0}, {"P1", 0}}, 280) +
           Grib1Message({{"timeRangeIndicator", 0}, {"P1", 6}}, 281);
}

TEST(WorldForecasts, AHostileMessageIsLeftOutAndTheSoundOnesLoad) {
    // A time 12 hours on, its unit of time (octet 18 of the product section) one that GRIB 1 does not define.
    QByteArray undefined_unit = Grib1Message({{"timeRangeIndicator", 0}, {"P1", 12}}, 282);
    undefined_unit[8 + 17] = 31;
    // A GRIB 1 length shorter than its own indicator section, alone and before a few hundred bytes.
    const QByteArray too_short("GRIB\x00\x00\x02\x01", 8);
    QByteArray too_short_before_more = too_short;
    for (int i = 0; i < 286; ++i) too_short_before_more.append(static_cast<char>(i * 37 % 256));
    // A GRIB 2 message that claims a terabyte.
    QByteArray overlong = SampleMessage(0, kTwoMetreTemperature, 283);
    for (int i = 0; i < 8; ++i) overlong[8 + i] = static_cast<char>((std::int64_t{1} << 40) >> (56 - 8 * i));
    const QByteArray later = Grib1Message({{"timeRangeIndicator", 0}, {"P1", 18}}, 284);
    // GRIB 1 messages whose sections' own lengths do not fit: a bitmap section, which the flags of the product section
    // announce, of a length of none (ecCodes ends the program on it), and a data section that runs past the message.
    const auto grib1_sections = [](const QByteArray& sound, bool bitmap) {
        QByteArray message = sound;
        const auto length_at = [&](qsizetype at) {
            return static_cast<qsizetype>(static_cast<unsigned char>(message[at])) << 16 |
                   static_cast<unsigned char>(message[at + 1]) << 8 | static_cast<unsigned char>(message[at + 2]);
        };
        const auto set_length_at = [&](qsizetype at, qsizetype length) {
            for (int i = 0; i < 3; ++i) message[at + i] = static_cast<char>(length >> (16 - 8 * i));
        };
        const qsizetype grid = 8 + length_at(8);
        const qsizetype data = grid + length_at(grid);
        if (bitmap) {
            message[8 + 7] = static_cast<char>(message[8 + 7] | 0x40);
            message.insert(data, QByteArray(6, '\0'));
            set_length_at(4, message.size());
        } else {
            set_length_at(data, message.size() - data);
        }
        return message;
    };
    const QByteArray at_twelve = Grib1Message({{"timeRangeIndicator", 0}, {"P1", 12}}, 282);
    // In GRIB 2, times 0, 6 and 18 hours on, and between them one whose unit (octet 18 of its product section) is
    // one that code table 4.4 does not define; ecCodes loops for ever on it.
    const auto grib2_at = [](long hours) {
        Keys keys = kTwoMetreTemperature;
        keys.emplace_back("forecastTime", hours);
        return SampleMessage(0, keys, 280);
    };
    const auto grib2_of_unit = [&](int unit) {
        QByteArray message = grib2_at(12);
        for (qsizetype at = 16; at + 5 <= message.size() - 4;) {
            if (message[at + 4] == 4) message[at + 17] = static_cast<char>(unit);
            at += static_cast<qsizetype>(qFromBigEndian<quint32>(message.constData() + at));
        }
        return grib2_at(0) + grib2_at(6) + message + grib2_at(18);
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString note;
        std::size_t times;
    } files[] = {
        {"an undefined unit of time", TwoSoundMessages() + undefined_unit + later,
         "Message 3 is damaged and was left out (Unknown unit of time 31).", 3},
        {"a length of two bytes", TwoSoundMessages() + too_short + later,
         "Message 3 is damaged and was left out (Wrong message length).", 3},
        {"a length of two bytes before more", TwoSoundMessages() + too_short_before_more + later,
         "Message 3 is damaged and was left out (Wrong message length).", 3},
        {"a length far past the file's end", TwoSoundMessages() + overlong + later,
         "Message 3 is damaged and was left out (Wrong message length).", 3},
        {"a length far past the file's end, last", TwoSoundMessages() + overlong,
         "The file is cut short: it ends inside message 3.", 2},
        {"a GRIB 1 bitmap section of no length", TwoSoundMessages() + grib1_sections(at_twelve, true) + later,
         "Message 3 is damaged and was left out (Wrong message length).", 3},
        {"a GRIB 1 data section past the message's end", TwoSoundMessages() + grib1_sections(at_twelve, false) + later,
         "Message 3 is damaged and was left out (Wrong message length).", 3},
        {"a GRIB 2 unit of time of none", grib2_of_unit(255),
         "Message 3 is damaged and was left out (Unknown unit of time 255).", 3},
        {"a reserved GRIB 2 unit of time", grib2_of_unit(16),
         "Message 3 is damaged and was left out (Unknown unit of time 16).", 3},
    };
    TempFolder folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const ForecastLoad load = Load(folder.Write("hostile.grib", file.bytes));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(load.store->Notes(), QStringList{file.note});
        ASSERT_EQ(load.store->Fields().size(), 1u);
        EXPECT_EQ(load.store->Fields()[0].times.size(), file.times);
    }
    // Alone, such a message is the reason of the refusal.
    const ForecastLoad alone = Load(folder.Write("alone.grib", too_short));
    EXPECT_FALSE(alone.store);
    EXPECT_EQ(ForecastLoadMessage(alone), "Message 1 is damaged and was left out (Wrong message length).");
}

/// One GRIB 2 message of two fields: the first message whole, then the second's product, representation, bitmap and
/// data sections, as centres put wind components together.
QByteArray OneMessageOfTwoFields(const QByteArray& first, const QByteArray& second) {
    const auto sections_of = [](const QByteArray& message, bool from_product) {
        QByteArray sections;
        for (qsizetype at = 16; at + 5 <= message.size() - 4;) {
            const qsizetype length = static_cast<qsizetype>(qFromBigEndian<quint32>(message.constData() + at));
            if (!from_product || message[at + 4] >= 4) sections += message.mid(at, length);
            at += length;
        }
        return sections;
    };
    const QByteArray body = sections_of(first, false) + sections_of(second, true);
    QByteArray message = first.left(8);
    const auto total = static_cast<quint64>(16 + body.size() + 4);
    for (int i = 7; i >= 0; --i) message += static_cast<char>(total >> (8 * i));
    return message + body + "7777";
}

TEST(WorldForecasts, TheFieldsOfOneMessageAreReadEachInTurn) {
    TempFolder folder;
    const QByteArray wind =
        OneMessageOfTwoFields(SampleMessage(0, AtHeight(2, 2, 10), 3), SampleMessage(0, AtHeight(2, 3, 10), 4));
    const QString path = folder.Write("wind.grib2", SampleMessage(0, kTwoMetreTemperature, 280) + wind);
    const ForecastLoad load = Load(path);
    ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
    EXPECT_TRUE(load.store->Notes().isEmpty()) << load.store->Notes().join('|').toStdString();
    EXPECT_EQ(Parameters(*load.store), (std::vector<int>{3, 4}));
    EXPECT_NEAR(*load.store->Value(4, quantity::kSpeed, load.store->StartTime(), 45, 15), 5, 1e-3);
    // Its fields are numbered on from the message before: the second of them left out takes the wind with it.
    const ForecastStore without = DecodeGribFile(path, {.left_out = {3}});
    EXPECT_EQ(without.Notes().front(), "Message 3 is damaged and was left out (The decoder fails on it).");
    EXPECT_EQ(Parameters(without), std::vector<int>{3});
}

TEST(WorldForecasts, AMessageThatTheDecoderDiesOnIsLeftOutAndTheRestLoads) {
    TempFolder folder;
    const QString path =
        folder.Write("three.grib", TwoSoundMessages() + Grib1Message({{"timeRangeIndicator", 0}, {"P1", 12}}, 282));
    const QStringList note{"Message 2 is damaged and was left out (The decoder fails on it)."};
    // The decoder says which message it works on, and passes over those that it is told to.
    std::vector<int> marks;
    const ForecastStore store =
        DecodeGribFile(path, {.left_out = {2}, .watch = [&](int message) { marks.push_back(message); }});
    EXPECT_EQ(store.Notes(), note);
    ASSERT_EQ(store.Fields().size(), 1u);
    EXPECT_EQ(store.Fields()[0].times, (std::vector<double>{Utc("2007-03-23T12:00:00Z"), Utc("2007-03-24T00:00:00Z")}));
    EXPECT_NE(std::ranges::find(marks, 3), marks.end());
    EXPECT_EQ(std::ranges::find(marks, 2), marks.end());
    EXPECT_EQ(marks.back(), 0);

    // A decoder that dies inside the second message, or loops there, as ecCodes may on one that no check catches,
    // unless it is told to pass it over: the load decodes the file again without it.
    for (const char* end : {"os.kill(os.getpid(), signal.SIGSEGV)", "time.sleep(30)"}) {
        SCOPED_TRACE(end);
        const QString decoder = folder.Write("failing-decoder", QString(R"(#!/usr/bin/env python3
import os, signal, sys, time
request = sys.stdin.buffer.read()
if b"2" not in request.split(b"\0")[1:]:
    os.write(1, b"\x1e1\n\x1e2\n")
    %2
given, taken = os.pipe()
os.write(taken, request)
os.close(taken)
os.dup2(given, 0)
os.execv("%1", ["%1"])
)")
                                                                    .arg(ProgramPath("weatherdecoder"), end)
                                                                    .toUtf8());
        QFile::setPermissions(decoder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const ForecastLoad load = LoadForecastFile(decoder, path, std::stop_token(), std::chrono::seconds(2));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        EXPECT_EQ(load.store->Notes(), note);
        EXPECT_EQ(load.store->Fields()[0].times.size(), 2u);
    }

    // A file too large to decode in time runs out of it on one message after another: it is not waited for without
    // end.
    const QString runs = folder.Path("runs");
    const QString slow = folder.Write("slow-decoder", QString(R"(#!/usr/bin/env python3
import os, sys, time
request = sys.stdin.buffer.read()
with open("%1", "a") as runs: runs.write("run\n")
os.write(1, b"\x1e%d\n" % len(request.split(b"\0")))
time.sleep(30)
)")
                                                          .arg(runs)
                                                          .toUtf8());
    QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ForecastLoad refused = LoadForecastFile(slow, path, std::stop_token(), std::chrono::milliseconds(500));
    EXPECT_FALSE(refused.store);
    EXPECT_EQ(refused.error, ForecastLoadError::kWrongFormat);
    EXPECT_EQ(ReadWholeFile(runs).value_or("").count("run"), 3);
}

/// The messages of the file that ecCodes names so, as they stand.
QByteArray MessagesNamed(const QString& path, const std::vector<std::string>& names) {
    QByteArray kept;
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    int error = 0;
    while (codes_handle* handle = codes_handle_new_from_file(nullptr, file, PRODUCT_GRIB, &error)) {
        std::array<char, 64> name{};
        std::size_t length = name.size();
        codes_get_string(handle, "shortName", name.data(), &length);
        if (std::ranges::find(names, std::string(name.data())) != names.end()) {
            kept += TakeMessage(handle);
        } else {
            codes_handle_delete(handle);
        }
    }
    std::fclose(file);
    return kept;
}

TEST(WorldForecasts, WindWavesAloneAreRefusedByNameAndAWaveHeightAloneReadsAsAHeight) {
    // NDFD's wave height is that of the wind waves, on a Mercator grid.
    const Keys wind_waves{
        {"discipline", 10}, {"parameterCategory", 0}, {"parameterNumber", 5}, {"typeOfFirstFixedSurface", 1}};
    Keys total_waves = wind_waves;
    total_waves[2].second = 3;
    TempFolder folder;
    const QByteArray wind_wave_height = WithSmoothField(Mercator(2, 64, wind_waves), 0);
    const ForecastLoad alone = Load(folder.Write("wind-waves.grib2", wind_wave_height));
    EXPECT_FALSE(alone.store);
    EXPECT_EQ(ForecastLoadMessage(alone), "Wind waves are not shown");

    // Beside the height of the total waves, on the same grid, that height shows where ecCodes places it, without a
    // direction or period that the file does not give.
    const QByteArray total = WithSmoothField(Mercator(2, 64, total_waves), 0);
    const QString both = folder.Write("waves.grib2", wind_wave_height + total);
    int compared = 0;
    ForEachPoint(total, [&](long n, double latitude, double longitude, double metres) {
        if (n != 21 * 60 + 30) return;
        const auto [code, lines] =
            ToolValues(both, QString("%1,%2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6), "2007-03-23T12:00Z");
        EXPECT_EQ(code, 0);
        EXPECT_EQ(lines, QStringList{QString::asprintf("%3.1f m", metres)});
        ++compared;
    });
    EXPECT_EQ(compared, 1);

    if (qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) return;
    const QString waves = TestDataPath("grib/gfswave.t18z.atlocn.0p16.f001.grib2");
    const ForecastLoad wind_waves_only =
        Load(folder.Write("shww.grib2", MessagesNamed(waves, {"shww", "mpww", "wvdir"})));
    EXPECT_FALSE(wind_waves_only.store);
    EXPECT_EQ(ForecastLoadMessage(wind_waves_only), "Wind waves are not shown");
    const auto [code, lines] =
        ToolValues(folder.Write("swh.grib2", MessagesNamed(waves, {"swh"})), "25,-70", "2023-08-23T19:00Z");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines, QStringList{"1.1 m"});
}

TEST(WorldForecasts, WindAlongAMercatorGridIsTrueWhicheverWayItsColumnsRun) {
    // A wind to the grid's north, its components along the grid's axes: a Mercator grid's axes are east and north,
    // so it comes from the south everywhere, whether the message stores its columns eastwards or westwards.
    for (const long scanning_mode : {64L, 192L}) {
        SCOPED_TRACE(scanning_mode);
        QByteArray file;
        for (const long component : {2L, 3L}) {
            codes_handle* handle = Mercator(2, scanning_mode, AtHeight(2, component, 10));
            ASSERT_NE(handle, nullptr);
            file.append(WithKeysAndValue(handle, {{"uvRelativeToGrid", 1}}, component == 2 ? 0.0 : 1.0));
        }
        TempFolder folder;
        const ForecastLoad load = Load(folder.Write("mercator-wind.grib2", file));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        int compared = 0;
        for (double latitude = 15.5; latitude < 18.3; latitude += 0.5) {
            for (double longitude = -67.5; longitude < -62.7; longitude += 0.5) {
                const double time = load.store->StartTime();
                const auto speed = load.store->Value(4, quantity::kSpeed, time, latitude, longitude);
                const auto from = load.store->Value(4, quantity::kDirection, time, latitude, longitude);
                ASSERT_TRUE(speed && from) << latitude << ',' << longitude;
                EXPECT_NEAR(*speed, 1, 1e-3);
                EXPECT_NEAR(std::remainder(*from - 180, 360.0), 0, 0.1) << latitude << ',' << longitude;
                ++compared;
            }
        }
        EXPECT_GT(compared, 40);
    }
}

/// A field that changes smoothly across the North Pole, as one of longitude alone does not.
double SmoothAcrossThePole(double latitude, double longitude) {
    constexpr double kRadian = std::numbers::pi / 180;
    return 5 * std::cos(latitude * kRadian) * std::cos((longitude - 30) * kRadian);
}

TEST(WorldForecasts, APolarGridAboutThePoleIsLaidRightAcrossIt) {
    constexpr long kSide = 60;
    // A polar stereographic grid from the Sea of Japan over the North Pole, its cells 100 km wide.
    const QByteArray bytes = WithSmoothField(
        PolarStereographic(
            "polar_stereographic_sfc_grib2",
            {.first_latitude = 40, .first_longitude = 150, .orientation = 210, .side = kSide, .metres = 100000}),
        280, SmoothAcrossThePole);
    TempFolder folder;
    const ForecastLoad load = Load(folder.Write("about-the-pole.grib", bytes));
    ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
    int near_the_pole = 0;
    int compared = 0;
    // Points by the grid's edge may lie beyond the last node of the laid grid.
    const auto inside = [&](long n) {
        return std::min({n % kSide, n / kSide, kSide - 1 - n % kSide, kSide - 1 - n / kSide}) >= 3;
    };
    ForEachPoint(bytes, [&](long n, double latitude, double longitude, double value) {
        if (latitude < 80 || !inside(n)) return;
        ++near_the_pole;
        const auto shown = load.store->Value(3, quantity::kTemperature, load.store->StartTime(), latitude, longitude);
        if (!shown) return;
        EXPECT_NEAR(*shown, value, 0.05) << latitude << ',' << longitude;
        ++compared;
    });
    EXPECT_GT(near_the_pole, 20);
    EXPECT_EQ(compared, near_the_pole) << "every point near the pole has its value";
}

TEST(WorldForecasts, WindAlongALambertGridIsTurnedToTrueNorth) {
    SKIP_WITHOUT_TEST_DATA();
    // A wind that blows to the grid's north everywhere: its components along the grid's axes, 0 and 1.
    QByteArray file;
    for (const long component : {33L, 34L}) {
        codes_handle* handle = LambertAs(component, 105, 10);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(codes_set_long(handle, "uvRelativeToGrid", 1), 0);
        std::size_t count = 0;
        codes_get_size(handle, "values", &count);
        const std::vector<double> values(count, component == 33 ? 0.0 : 1.0);
        EXPECT_EQ(codes_set_double_array(handle, "values", values.data(), values.size()), 0);
        file.append(TakeMessage(handle));
    }
    TempFolder folder;
    const ForecastLoad load = Load(folder.Write("lambert-wind.grib", file));
    ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
    // On a Lambert conformal grid cut at 54 degrees about the meridian of 3E, the grid's north lies east of true
    // north by sin(54) times the longitude east of that meridian.
    const double cone = std::sin(54 * std::numbers::pi / 180);
    int compared = 0;
    for (double latitude = 50; latitude <= 57; latitude += 1) {
        for (double longitude = -4; longitude <= 10; longitude += 2) {
            const auto from = load.store->Value(4, quantity::kDirection, load.store->StartTime(), latitude, longitude);
            const auto speed = load.store->Value(4, quantity::kSpeed, load.store->StartTime(), latitude, longitude);
            if (!from || !speed) continue;
            EXPECT_NEAR(*speed, 1, 1e-3);
            EXPECT_NEAR(std::remainder(*from - (cone * (longitude - 3) + 180), 360.0), 0, 0.3)
                << latitude << ',' << longitude;
            ++compared;
        }
    }
    EXPECT_GT(compared, 30);
}

TEST(WorldForecasts, GaussianAndReducedGridsAreLaidOntoLatitudesAndLongitudes) {
    TempFolder folder;
    const struct {
        const char* sample;
        int parameter;
        int quantity;
        double offset;     ///< Of the field, in the quantity's unit.
        double tolerance;  ///< Of laying the lines onto an even grid.
    } samples[] = {
        {"gg_sfc_grib1", 3, quantity::kTemperature, 280, 0.02},          // reduced Gaussian, N48, 2 m temperature
        {"regular_gg_sfc_grib1", 3, quantity::kTemperature, 280, 0.03},  // Gaussian, N32, surface temperature
        {"regular_gg_sfc_grib2", 3, quantity::kTemperature, 280, 0.03},
        {"reduced_ll_sfc_grib1", 10, quantity::kWaveHeight, 0, 0.01},  // reduced latitude-longitude, wave height
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.sample);
        const ForecastLoad load =
            Load(folder.Write(QString(sample.sample) + ".grib", SampleWithSmoothField(sample.sample, sample.offset)));
        ASSERT_TRUE(load.store) << ForecastLoadMessage(load).toStdString();
        const double time = load.store->StartTime();
        int compared = 0;
        for (double latitude = -80; latitude <= 80; latitude += 7.3) {
            for (double longitude = -180; longitude < 180; longitude += 11.1) {
                const auto value = load.store->Value(sample.parameter, sample.quantity, time, latitude, longitude);
                if (!value) continue;
                EXPECT_NEAR(*value, sample.offset + Smooth(latitude, longitude), sample.tolerance)
                    << latitude << ',' << longitude;
                ++compared;
            }
        }
        EXPECT_GT(compared, 300);
    }
}

}  // namespace
}  // namespace kestrova
