#include <QBuffer>
#include <QImage>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include "apps/weatherdecoder/grib_decoder.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "weather/alarm_condition.h"
#include "weather/forecast_loader.h"

namespace kestrova {
namespace {

constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";
constexpr char kWaves[] = "grib/gfswave.t18z.atlocn.0p16.f001.grib2";

QStringList WeatherToolValues(const QString& file, const QString& place, const QString& time) {
    SpawnedProgram tool;
    EXPECT_TRUE(tool.Start(ProgramPath("weathertool"), {"values", file, place, time}));
    EXPECT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Errors().toStdString();
    return QString::fromUtf8(tool.Output()).split('\n', Qt::SkipEmptyParts);
}

ForecastLoad Load(const QString& path) {
    return LoadForecastFile(ProgramPath("weatherdecoder"), path, std::stop_token());
}

TEST(ForecastFiles, WeatherToolShowsThePointerTipValues) {
    SKIP_WITHOUT_TEST_DATA();
    const QStringList gfs = WeatherToolValues(TestDataPath(kGfs), "40,-20", "2013-02-14T06:00Z");
    EXPECT_EQ(gfs, (QStringList{"1025.8 hPa", QString::fromUtf8("15.1 °C"), QString::fromUtf8("5.8 m/s 182°")}));
    const QStringList later = WeatherToolValues(TestDataPath(kGfs), "40,-20", "2013-02-15T06:00Z");
    EXPECT_TRUE(later.contains("1019.4 hPa")) << later.join('|').toStdString();
    EXPECT_TRUE(later.contains(QString::fromUtf8("9.0 m/s 200°")));

    const QStringList waves = WeatherToolValues(TestDataPath(kWaves), "25,-70", "2023-08-23T19:00Z");
    EXPECT_TRUE(waves.contains(QString::fromUtf8("1.1 m 109° 8.5s"))) << waves.join('|').toStdString();
    EXPECT_TRUE(waves.contains(QString::fromUtf8("3.0 m/s 127°")));
}

TEST(ForecastFiles, WeatherToolDrawsTheOverlay) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder console;
    console.AddShippedFiles();
    const QString picture = console.Path("gfs.png");
    const QStringList common{"draw",   TestDataPath(kGfs), "--centre", "37,-20",
                             "--size", "640x480",          "--time",   "2013-02-15T06:00Z"};
    const QStringList environment{"KESTROVA_HOME=" + console.Path()};
    SpawnedProgram tool;
    ASSERT_TRUE(
        tool.Start(ProgramPath("weathertool"), common + QStringList{"--scale", "5000000", picture}, environment));
    ASSERT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Errors().toStdString();
    EXPECT_EQ(QImage(picture).size(), QSize(640, 480));
    SpawnedProgram refused;
    ASSERT_TRUE(
        refused.Start(ProgramPath("weathertool"), common + QStringList{"--scale", "none", picture}, environment));
    ASSERT_TRUE(refused.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(refused.ExitCode(), 2);
}

TEST(ForecastFiles, ItemsAndTimes) {
    SKIP_WITHOUT_TEST_DATA();
    const ForecastLoad gfs = Load(TestDataPath(kGfs));
    ASSERT_TRUE(gfs.store);
    std::vector<int> parameters;
    for (const auto& item : gfs.store->Items()) parameters.push_back(item.parameter);
    EXPECT_EQ(parameters, (std::vector<int>{1, 3, 4, 6, 12}));
    EXPECT_EQ(gfs.store->StartTime(), 1360821600);  // 2013-02-14 06:00Z
    EXPECT_EQ(gfs.store->EndTime(), 1360821600 + 72 * 3600);

    const ForecastLoad waves = Load(TestDataPath(kWaves));
    ASSERT_TRUE(waves.store);
    EXPECT_EQ(waves.store->StartTime(), waves.store->EndTime()) << "one forecast time";
    EXPECT_EQ(waves.store->StartTime(), 1692817200);  // 2023-08-23 19:00Z
}

TEST(ForecastFiles, TheGrib1StepComesFromTheFirstAndLastLatitudes) {
    // The file's grid writes a row step of 33.268 degrees, which its first and last rows, 48N and 25N, belie.
    SKIP_WITHOUT_TEST_DATA();
    const ForecastLoad gfs = Load(TestDataPath(kGfs));
    ASSERT_TRUE(gfs.store);
    const ForecastGrid& grid = gfs.store->Fields().front().grid;
    EXPECT_EQ(grid.first_latitude, 48);
    EXPECT_EQ(grid.latitude_step, -0.5);
    EXPECT_EQ(grid.first_longitude, -30);
}

/// Reads the file's bands straight through GDAL, as a second opinion.
class GdalGrid {
public:
    explicit GdalGrid(const QString& path) {
        CPLSetConfigOption("GRIB_NORMALIZE_UNITS", "NO");
        GDALAllRegister();
        dataset_ = GDALOpen(path.toUtf8().constData(), GA_ReadOnly);
    }
    ~GdalGrid() {
        if (dataset_ != nullptr) GDALClose(dataset_);
    }
    GdalGrid(const GdalGrid&) = delete;
    GdalGrid& operator=(const GdalGrid&) = delete;

    /// The band of an element at a valid time.
    GDALRasterBandH Band(const char* element, double time) const {
        for (int n = 1; n <= GDALGetRasterCount(dataset_); ++n) {
            const GDALRasterBandH band = GDALGetRasterBand(dataset_, n);
            if (std::string(GDALGetMetadataItem(band, "GRIB_ELEMENT", nullptr)) == element &&
                std::atof(GDALGetMetadataItem(band, "GRIB_VALID_TIME", nullptr)) == time) {
                return band;
            }
        }
        return nullptr;
    }
    static double At(GDALRasterBandH band, int row, int column) {
        double value = 0;
        EXPECT_EQ(GDALRasterIO(band, GF_Read, column, row, 1, 1, &value, 1, 1, GDT_Float64, 0, 0), CE_None);
        return value;
    }

private:
    GDALDatasetH dataset_ = nullptr;
};

TEST(ForecastFiles, ValuesAgreeWithGdal) {
    SKIP_WITHOUT_TEST_DATA();
    const ForecastLoad load = Load(TestDataPath(kGfs));
    ASSERT_TRUE(load.store);
    const GdalGrid gdal(TestDataPath(kGfs));
    constexpr double kStart = 1360821600;
    constexpr double kStep = 6 * 3600;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> share(0, 1);
    std::uniform_int_distribution<int> row_of(0, 45), column_of(0, 83), step_of(0, 11);
    for (int n = 0; n < 100; ++n) {
        const int row = row_of(random);
        const int column = column_of(random);
        const int step = step_of(random);
        // Every fourth point on a node at a forecast time, the others anywhere between.
        const bool on_node = n % 4 == 0;
        const double down = on_node ? 0 : share(random);
        const double across = on_node ? 0 : share(random);
        const double later = on_node ? 0 : share(random);
        const double latitude = 48 - 0.5 * (row + down);
        const double longitude = -30 + 0.5 * (column + across);
        const double time = kStart + kStep * (step + later);

        const auto blend = [&](const char* element) {
            const auto at_time = [&](int k) {
                const GDALRasterBandH band = gdal.Band(element, kStart + kStep * k);
                EXPECT_NE(band, nullptr);
                const auto node = [&](int r, int c) { return GdalGrid::At(band, r, c); };
                return (1 - down) * ((1 - across) * node(row, column) + across * node(row, column + 1)) +
                       down * ((1 - across) * node(row + 1, column) + across * node(row + 1, column + 1));
            };
            return (1 - later) * at_time(step) + later * at_time(step + 1);
        };
        SCOPED_TRACE(testing::Message() << latitude << ',' << longitude << " at " << time);
        EXPECT_NEAR(*load.store->Value(1, quantity::kPressure, time, latitude, longitude), blend("PRMSL"), 0.01);
        EXPECT_NEAR(*load.store->Value(3, quantity::kTemperature, time, latitude, longitude), blend("TMP"), 1e-3);
        const double u = blend("UGRD");
        const double v = blend("VGRD");
        EXPECT_NEAR(*load.store->Value(4, quantity::kSpeed, time, latitude, longitude), std::hypot(u, v), 1e-3);
        if (std::hypot(u, v) > 0.5) {
            const double from = std::fmod(std::atan2(-u, -v) * 180 / std::numbers::pi + 360, 360);
            const double direction = *load.store->Value(4, quantity::kDirection, time, latitude, longitude);
            EXPECT_NEAR(std::remainder(direction - from, 360), 0, 0.05);
        }
    }
}

TEST(ForecastFiles, WaveValuesAgreeWithGdalAtTheNodes) {
    SKIP_WITHOUT_TEST_DATA();
    const ForecastLoad load = Load(TestDataPath(kWaves));
    ASSERT_TRUE(load.store);
    const GdalGrid gdal(TestDataPath(kWaves));
    const double time = load.store->StartTime();
    const struct {
        const char* element;
        int parameter;
        int quantity;
    } quantities[] = {{"HTSGW", 10, quantity::kWaveHeight},
                      {"DIRPW", 10, quantity::kWaveDirection},
                      {"PERPW", 10, quantity::kWavePeriod},
                      {"SWELL", 8, quantity::kWaveHeight}};
    std::mt19937 random(11);
    std::uniform_int_distribution<int> row_of(0, 330), column_of(0, 300);
    int compared = 0;
    for (int n = 0; n < 400; ++n) {
        const int row = row_of(random);
        const int column = column_of(random);
        const double latitude = 55 - row / 6.0;
        const double longitude = -100 + column / 6.0;
        for (const auto& q : quantities) {
            const double expected = GdalGrid::At(gdal.Band(q.element, time), row, column);
            const auto value = load.store->Value(q.parameter, q.quantity, time, latitude, longitude);
            if (expected == 9999) {
                EXPECT_FALSE(value) << "no value on land";
                continue;
            }
            ASSERT_TRUE(value) << latitude << ',' << longitude;
            EXPECT_NEAR(std::remainder(*value - expected, q.quantity == quantity::kWaveDirection ? 360 : 1e9), 0, 1e-3);
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(ForecastFiles, HostileOrCutFilesFailTheLoad) {
    TempFolder folder;
    EXPECT_EQ(Load(folder.Path("missing.grb")).error, ForecastLoadError::kFileNotFound);
    EXPECT_EQ(Load(folder.Write("text.grb", "no forecast here\n")).error, ForecastLoadError::kWrongFormat);
    EXPECT_EQ(Load(folder.Write("header.grb", "GRIB\x00\x00\x10\x01")).error, ForecastLoadError::kWrongFormat);
    QByteArray garbage("GRIB\xff\xff\xff\x02", 8);
    for (int i = 0; i < 4000; ++i) garbage.append(static_cast<char>((i * 7919) % 251));
    EXPECT_EQ(Load(folder.Write("garbage.bin", garbage)).error, ForecastLoadError::kWrongFormat);
    EXPECT_EQ(LoadForecastFile(QString(), folder.Write("x.grb", "GRIB"), {}).error, ForecastLoadError::kNoDecoder);
    EXPECT_EQ(LoadForecastFile(folder.Path("nothing"), folder.Write("y.grb", "GRIB"), {}).error,
              ForecastLoadError::kNoDecoder);

    if (qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) return;
    QFile gfs(TestDataPath(kGfs));
    ASSERT_TRUE(gfs.open(QIODevice::ReadOnly));
    const QByteArray whole = gfs.readAll();
    for (const double share : {0.001, 0.3, 0.999}) {
        const QString cut =
            folder.Write("cut", whole.left(static_cast<qsizetype>(static_cast<double>(whole.size()) * share)));
        const ForecastLoad load = Load(cut);
        // A cut file may still hold whole messages; what it gives must then be sound.
        if (load.store) {
            EXPECT_FALSE(load.store->Items().empty());
        } else {
            EXPECT_EQ(load.error, ForecastLoadError::kWrongFormat) << share;
        }
    }
    QByteArray shuffled = whole;
    for (qsizetype i = 100; i < shuffled.size(); i += 97) shuffled[i] = static_cast<char>(shuffled[i] ^ 0x5a);
    const ForecastLoad damaged = Load(folder.Write("renamed.dat", shuffled));
    EXPECT_TRUE(damaged.store || damaged.error == ForecastLoadError::kWrongFormat);
}

// Two GRIB 1 messages of a 2 by 2 grid, the second short of a byte: the first is read, and what the reader says of
// the second must not reach standard output, which is where the decoder sends the store.
constexpr char kSecondMessageCut[] =
    "4752494200005c0100001c020751ff800b6900021a0c1d0000010c00000000001500000200002000ff000002000200c3"
    "500000008000bf680003e803e803e800000000000000140800004470b300100000000000370037003737373747524942"
    "0000005c0100001c020751ff8047c800001a0c1d0000010c00000000001500000000002000ff000002000200c3500000"
    "0080bf680003e803e803e8000000000000001408000041f000001000000000000000000037373737";

TEST(ForecastFiles, TheGribReadersWarningsDoNotSpoilTheStore) {
    TempFolder folder;
    const ForecastLoad load = Load(folder.Write("warns.grb", QByteArray::fromHex(kSecondMessageCut)));
    ASSERT_TRUE(load.store) << static_cast<std::uint32_t>(load.error);
    EXPECT_FALSE(load.store->Items().empty());
    EXPECT_EQ(load.store->Notes(), QStringList{"Message 2 is damaged and was left out (Edition not supported)."});
}

// A GRIB 1 message whose grid description, damaged, claims nearly two thousand million nodes.
constexpr char kHugeGrid[] =
    "475249420000860100001c020751ff80640100001a0c1d0000010000000000001500000200002000ff008005d60500ea"
    "60800fa08000e2908007d001f401f4008f0000000000003e080000423e00001000010002000200020000000a000b000a"
    "00090007000c000d000d000c0008000e0010000f000f000a00db03000700070007000200373737374752490053010a01"
    "2a0146009f0000007c009300a9002d000a008d00a400b900b500cb0e006819001b001a00190012001e00210020001e00"
    "150007000f000f000f00050037373700050037373737";

// Messages of a damaged file, one of them with a grid whose first and last rows lie on the same latitude.
constexpr char kRowsOfOneLatitude[] =
    "4752494200006c0100001c020751ff80026600001a0c1d0000010000000000001500000000002000ff00000425030000"
    "1a0c1d0000010633000000001500000000002000ff000004000300dac0001f408000d2f0002af803e803e80000000000"
    "0000240800004518c02010000000100051ff802169000a1a0c1d0000010600000000001500000200002000ff00000400"
    "0300dac0001f408000d2f0002af803e803e80000000000000024080000421f00001000140024001900000031003d002c"
    "000d0018475249420000860100001c020751ff80640100001a0c1d0000010000000000001500000200002000ff008005"
    "000500ea60800fa08000e2908007d001f401f4008f0000000000003e080000423e000002002d0020000000000a000b00"
    "0a00090007000c000d000d000c0008000e00a9002d000a008d00a400b900370014009f00b500cb0e006819601b001a00"
    "190012001e00210020001e00150200373737374752494200006c0100001c020751ff802269000a1a0c1d000001060000"
    "0000001500000200002000ff000004000300dac0001f408000d2f0002af83ee803e80000000000000024080000c29600"
    "0010005c001f00300069005c001600280007000f000067004a000000160f000f000500373737005d003737373737";

/// The decoder's exit code for a file that it refuses; none when it decodes the file.
std::optional<int> Refusal(const QString& path) {
    try {
        DecodeGribFile(path);
        return std::nullopt;
    } catch (const DecodeRefusal& refusal) {
        return refusal.exit_code;
    }
}

TEST(ForecastFiles, DamagedGridsAreRefusedByTheDecoderItself) {
    // A grid larger than a store holds is refused before anything is read into it; one whose rows share a latitude
    // would make a store that the console then refuses as damaged.
    TempFolder folder;
    for (const char* file : {kHugeGrid, kRowsOfOneLatitude}) {
        const QString path = folder.Write("damaged.grb", QByteArray::fromHex(file));
        EXPECT_EQ(Refusal(path), kDecoderWrongFormat);
        EXPECT_EQ(Load(path).error, ForecastLoadError::kWrongFormat);
    }
}

// A GRIB 2 message of one field, and the same message again with a data section that claims 721 MB, which ecCodes
// would copy from the 179 bytes of the message.
constexpr char kGrib2Field[] =
    "47524942ffff000200000000000000b300000015010062000004000107d703170c00000002000000480300000001f00000000006ffffff"
    "ffffffffffffffffffffffff000000100000001f00000000ffffffff0393870000000000300000000001c9c380001e8480001e84800000"
    "0000220400000000000000ff80000000010000000c67ffffffffffffffffffffff0000001505000001f000003f800000800a0000000000"
    "00000606ff%100050737373737";

/// Why the decoder refuses a file; empty when it decodes it.
QString RefusalReason(const QString& path) {
    try {
        DecodeGribFile(path);
        return {};
    } catch (const DecodeRefusal& refusal) {
        return refusal.reason;
    }
}

TEST(ForecastFiles, AGrib2SectionPastTheMessagesEndIsLeftOut) {
    // The sound message is read, and holds nothing that the overlay shows; the other is left out before ecCodes reads
    // it, by the decoder and in the console's load alike.
    TempFolder folder;
    const auto message = [](const char* data_length) {
        return QByteArray::fromHex(QByteArray(kGrib2Field).replace("%1", data_length));
    };
    const QString sound = folder.Write("sound.grb", message("0000"));
    EXPECT_TRUE(RefusalReason(sound).startsWith("The file holds no field that the overlay shows"));
    const QString damaged = folder.Write("damaged.grb", message("2b00"));
    EXPECT_EQ(RefusalReason(damaged), "Message 1 is damaged and was left out (Wrong message length).");
    EXPECT_EQ(Load(damaged).reason, "Message 1 is damaged and was left out (Wrong message length).");
}

// A GRIB 2 message whose sections run identification, grid, data, data representation, bitmap, data: ecCodes reads
// it as two fields and frees it twice.
constexpr char kGrib2OutOfOrder[] =
    "47524942ffff000200000000000000b30000001500000000000000ff07ca03170c00000002000000480300000001f000000006ff00ffffff"
    "ffffffffffffffffffffff00000000000000000000aa00ffffffff0393870000000000300000000001c9c380001e8480001e8480000000"
    "00220700000000000000ff8000007a010000000067ffffffffffffffffffffff0000001505000001f000003f800000800a000000000000"
    "000606ff000000050737373737";

TEST(ForecastFiles, AGrib2MessageWhoseSectionsAreOutOfOrderIsLeftOut) {
    TempFolder folder;
    const QString path = folder.Write("order.grb", QByteArray::fromHex(kGrib2OutOfOrder));
    constexpr char kNote[] = "Message 1 is damaged and was left out (Invalid section number).";
    EXPECT_EQ(Load(path).reason, kNote);
    EXPECT_EQ(RefusalReason(path), kNote);
}

// A GRIB 1 message of wave periods on five rows of five, as latitudes and longitudes (data representation 00) and as
// a Gaussian grid of one row a hemisphere (04), which has two rows in all.
constexpr char kFiveRows[] =
    "475249420000860100001c020751ff806c1a0100000c1d0000010000000000001500000200002000ff%10005000500ea60800fa08000e2"
    "90800781d0000001f4f400000000003e0800004324000010000200040004000400000015001600150014000e0019001b001a0019001200"
    "1e00210020001e00150007000f000f000f00050037373737";

constexpr char kBeyondThePole[] =
    "4752494200006c0100001c020751ff80026600001a0c1d0000010000000000001500000000002000ff040000030040c0da001f408000d2"
    "f0002af803e803e800000000000000240800004518c07010004200280012000000550037001e000900650044002800100037373737";

TEST(ForecastFiles, AGaussianGridWhoseRowsDoNotFitItsLatitudesIsRefused) {
    TempFolder folder;
    const auto message = [](const char* representation) {
        return QByteArray::fromHex(QByteArray(kFiveRows).replace("%1", representation));
    };
    const QString plain = folder.Write("plain.grb", message("00"));
    EXPECT_EQ(RefusalReason(plain), QString());
    EXPECT_TRUE(Load(plain).store);
    // ecCodes would look for the five rows among the two, and read past them.
    const QString gaussian = folder.Write("gaussian.grb", message("04"));
    constexpr char kDamaged[] = "Wave period, 2000-12-29 00:00Z: The grid description is damaged.";
    EXPECT_EQ(RefusalReason(gaussian), kDamaged);
    EXPECT_EQ(Load(gaussian).reason, kDamaged);
    // A Gaussian grid of no columns whose first row lies far beyond the pole.
    const QString beyond = folder.Write("beyond.grb", QByteArray::fromHex(kBeyondThePole));
    EXPECT_EQ(RefusalReason(beyond), "Sea-level pressure, 2026-12-29 00:00Z: The grid description is damaged.");
}

// Two GRIB 1 messages of a 2 by 2 grid; the first one's data section claims more values than memory holds.
constexpr char kValuesBeyondMemory[] =
    "4752494200005c0100001c020751ff800b6900021a0c1d0000010c00000000001500000200002000ff000002000200c3500000008000bf68"
    "0003e803e803e8000000000000000100000000000002100000000007c9ffc80037373737475249420000005c0100001c020751ff8047c800"
    "001a0c1d0000010c00000000001500000000002000ff000002000200c35000000080bf680003e803e803e800000000000000140800004"
    "1f000001000000000000000000037373737";

TEST(ForecastFiles, AMessageOfMoreValuesThanMemoryHoldsIsLeftOut) {
    TempFolder folder;
    const QString path = folder.Write("values.grb", QByteArray::fromHex(kValuesBeyondMemory));
    // Refused as a file without a field, not ended by the allocation.
    EXPECT_EQ(Refusal(path), kDecoderWrongFormat);
    EXPECT_EQ(Load(path).error, ForecastLoadError::kWrongFormat);
}

TEST(ForecastFiles, ErrorTexts) {
    EXPECT_EQ(ForecastLoadErrorText(ForecastLoadError::kFileNotFound), "File is not found.");
    EXPECT_EQ(ForecastLoadErrorText(ForecastLoadError::kWrongFormat), "Corrupted or wrong format file.");
    EXPECT_EQ(ForecastLoadErrorText(static_cast<ForecastLoadError>(0xE0000077)),
              "The weather file could not be loaded.");
    EXPECT_TRUE(LooksLikeGrib(QByteArray("header\nGRIB\0\0\0\x02", 15)));
    EXPECT_FALSE(LooksLikeGrib("GRIB"));
    EXPECT_FALSE(LooksLikeGrib(QByteArray("GRIB\0\0\0\x03", 8)));
}

TEST(ForecastFiles, TheFirstMessageIsFoundHoweverFarIn) {
    // A message's start after 12,000 bytes of a record header, after a text that names GRIB, and cut by the end of
    // the first megabyte that the search reads.
    const QByteArray start("GRIB\0\0\0\x01", 8);
    for (const QByteArray& header :
         {QByteArray(12000, '\x7f'), QByteArray("GRIB files follow\n"), QByteArray((1 << 20) - 3, ' ')}) {
        QByteArray bytes = header + start;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(HoldsGrib(file)) << header.size();
    }
    QByteArray none(3 << 20, ' ');
    none.append("GRIB");
    QBuffer file(&none);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(HoldsGrib(file));
}

TEST(ForecastFiles, ALimitedSearchReadsNoFurtherAndSaysWhetherItReachedTheEnd) {
    QByteArray late = QByteArray(2 << 20, ' ') + QByteArray("GRIB\0\0\0\x02", 8);
    QBuffer file(&late);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(HoldsGrib(file, 1 << 20));
    EXPECT_EQ(file.pos(), 1 << 20);
    EXPECT_FALSE(file.atEnd()) << "the rest is still to be looked at";
    ASSERT_TRUE(file.seek(0));
    EXPECT_TRUE(HoldsGrib(file, 4 << 20)) << "a limit past the message finds it";
}

}  // namespace
}  // namespace kestrova
