/// A developer's view of a forecast file: the values that the pointer tip shows at a place and time, and the overlay
/// as the console draws it, over the charts of the program folder.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chartengine/render/chart_renderer.h"
#include "chartengine/store/chart_database.h"
#include "chartengine/store/chart_library.h"
#include "chartview/view_display.h"
#include "platform/program_folder.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"

namespace {

using namespace kestrova;

constexpr char kUsage[] =
    "usage: weathertool values FILE LAT,LON TIME\n"
    "       weathertool draw FILE --centre LAT,LON --scale N [--size WxH] [--palette day|dusk|night] --time TIME "
    "OUT.png\n"
    "TIME in ISO form, UTC. The parameters shown are those of Weather.ini in the program folder.\n";
// Exit status for arguments that cannot be used; a forecast that does not load or a picture that
// cannot be written gives 1.
constexpr int kBadUsage = 2;

std::optional<QDateTime> ReadTime(const QString& text) {
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    // A text without a zone is parsed as local time, so its clock reading is kept and relabelled
    // as UTC: T12:00 means 12:00 UTC on any machine. A text with an offset keeps its instant, so
    // T14:00+02:00 is also 12:00 UTC.
    if (time.timeSpec() == Qt::LocalTime) time = QDateTime(time.date(), time.time(), Qt::UTC);
    return time;
}

std::optional<LatLon> ReadPlace(const QString& text) {
    const QStringList place = text.split(',');
    bool latitude_ok = false;
    bool longitude_ok = false;
    // A missing part reads as an empty string, which fails to convert, so a text without a comma
    // is refused rather than read out of range. The size check below refuses a third part.
    const double latitude = place.value(0).toDouble(&latitude_ok);
    const double longitude = place.value(1).toDouble(&longitude_ok);
    // Longitudes up to 360 either way are accepted, so both -5 and 355 can be given.
    if (place.size() != 2 || !latitude_ok || !longitude_ok || std::abs(latitude) > 90 || std::abs(longitude) > 360) {
        return std::nullopt;
    }
    return LatLon{.lat = latitude, .lon = longitude};
}

/// A manager as the console's, with a forecast loaded and its time set as near to `time` as the forecast goes.
bool Load(WeatherManager2& manager, const QString& path, const QDateTime& time) {
    manager.InitWithoutView();
    manager.LoadForecastFile(path);
    // The same error text serves two cases: with no data loaded it is the reason for failing,
    // otherwise it holds remarks and the work goes on.
    if (!manager.IsDataLoaded()) {
        std::fprintf(stderr, "%s\n", qPrintable(manager.GetForecastError()));
        return false;
    }
    // What of the file was left out, and why.
    if (const QString notes = manager.GetForecastError(); !notes.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(notes));
    DayCount start = 0;
    DayCount end = 0;
    manager.GetStartTime(start);
    manager.GetEndTime(end);
    // A time outside the forecast moves to its nearer end: with data from day 100 to day 105, day
    // 107 becomes 105. The bounds must be read after loading.
    manager.SetCurrentTime(std::clamp(ToDayCount(time), start, end), false);
    return true;
}

/// The tool reads a console's settings but never writes them: its manager keeps a copy in a folder of its own.
/// Without `console` the copy is empty, and the manager has the settings of a new console.
QString SettingsCopy(const QTemporaryDir& folder, bool console) {
    // The path is returned even if nothing was copied to it, for instance because the program
    // folder has no such file; the manager then starts as it does without a console.
    QString copy = folder.filePath("Weather.ini");
    if (console) QFile::copy(ProgramFolder::Locate().Path("Weather.ini"), copy);
    return copy;
}

// Expects exactly three arguments, the file, place and time, and indexes them unchecked; main
// makes sure of the count.
int Values(const QStringList& arguments) {
    const auto place = ReadPlace(arguments[1]);
    const auto time = ReadTime(arguments[2]);
    if (!place || !time) {
        std::fputs(kUsage, stderr);
        return kBadUsage;
    }
    // The display units of a new console: the tool does not follow a console's choices.
    const QTemporaryDir folder;
    // The folder is declared before the manager so that it is destroyed after it: the temporary
    // folder, settings copy included, is deleted when its object goes.
    WeatherManager2 manager{SettingsCopy(folder, false)};
    if (!Load(manager, arguments[0], *time)) return 1;
    std::vector<TWValue> values;
    manager.GetValuesAtPosition(ToGeoPoint(*place), values);
    for (const TWValue& value : values) std::printf("%s\n", value.Text.toUtf8().constData());
    return 0;
}

// Checks every option before loading anything, then renders the charts with the overlay painted in
// at its layer, optionally times the overlay alone, and saves the picture.
int Draw(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"centre", "The middle of the picture.", "LAT,LON"},
                       {"scale", "The denominator.", "N"},
                       {"size", "In pixels.", "WxH", "1920x1080"},
                       {"palette", "The colour scheme.", "NAME", "day"},
                       {"time", "The forecast time, UTC.", "TIME"},
                       {"repeat", "Times the drawing of the overlay.", "K"}});
    // The parser takes the first entry for the program's name and skips it, so a word is put in
    // front; without it the first real argument would be lost. The two positional arguments are
    // the forecast file and the output file.
    if (!parser.parse(QStringList{"draw"} + arguments) || parser.positionalArguments().size() != 2) {
        std::fputs(kUsage, stderr);
        return kBadUsage;
    }
    const auto centre = ReadPlace(parser.value("centre"));
    const auto time = ReadTime(parser.value("time"));
    bool scale_ok = false;
    const double scale = parser.value("scale").toDouble(&scale_ok);
    // A size without an x, such as 1920, leaves the height text empty; that converts to 0 and is
    // refused below as an empty size.
    const QSize size(parser.value("size").section('x', 0, 0).toInt(), parser.value("size").section('x', 1).toInt());
    constexpr PaletteIndex kPalettes[] = {PaletteIndex::kDay, PaletteIndex::kDusk, PaletteIndex::kNight};
    // The index found here also picks from the array above, so both must list the palettes in the
    // same order. An unknown name gives -1.
    const auto palette = QStringList{"day", "dusk", "night"}.indexOf(parser.value("palette"));
    constexpr int kLargestSide = 16384;
    // Writing the scale test as a negation also refuses a value that is not a number, for which
    // every comparison is false.
    if (!centre || !time || !scale_ok || !(scale >= 1) || size.isEmpty() || palette < 0 ||
        std::max(size.width(), size.height()) > kLargestSide) {
        std::fputs(kUsage, stderr);
        return kBadUsage;
    }
    const QTemporaryDir folder;
    WeatherManager2 manager{SettingsCopy(folder, true)};
    if (!Load(manager, parser.positionalArguments()[0], *time)) return 1;
    manager.ShowOverlay();
    // Built once, after the time is set, and painted both by the layer hook and by the timing
    // loop.
    const auto picture = std::make_shared<const WeatherPicture>(
        WeatherPictureInput{.grids = manager.GetForecastDataObject().grids,
                            .cyclones = manager.GetForecastDataObject().cyclones,
                            .items = manager.GetItemList(),
                            .table = manager.Parameters().Table(),
                            .wind_in_knots = manager.Parameters().GetWindInKnots(),
                            .time = manager.GetCurrentVariantTime()});

    ChartDatabases databases;
    for (const DatabaseInfo& info : ChartLibrary(ProgramFolder::Locate().Path("Charts")).List()) {
        // A database that does not open is passed over, and the picture is drawn with the rest.
        if (auto database = ChartDatabase::Open(info.folder)) databases.push_back(std::move(database));
    }
    const Viewport viewport{.centre = ToGeoPoint(*centre), .scale = scale, .size = size};
    RenderJob job{databases, viewport,
                  DefaultDrawSettings(Presentation::kS52, kPalettes[palette], DisplayCategory::kStandard)};
    // The hook paints only when the renderer reaches the weather layer, which puts the overlay at
    // its proper height among the chart layers. It holds the picture and the viewport by
    // reference, so both must outlive the call to Render.
    job.before_layer = [&](QPainter& painter, int z_priority, const LayerFrame& frame) -> LayerRecordPtr {
        if (z_priority == static_cast<int>(ChartLayer::kWeather)) picture->Paint(painter, viewport, frame.palette);
        return nullptr;
    };
    ChartRenderer renderer;
    const ChartPicture drawn = renderer.Render(job);
    // Without the option the text is empty and reads as 0, so no timing is done. A count above 0
    // also guarantees a middle element for the median.
    if (const int repeat = parser.value("repeat").toInt(); repeat > 0) {
        std::vector<double> times;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < repeat; ++i) {
            // Each round starts from a blank image, cleared before the clock starts so that only
            // the painting is timed. The painter ends with the round, before the image is filled
            // again.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QElapsedTimer timer;
            timer.start();
            picture->Paint(painter, viewport, job.settings.palette);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::ranges::sort(times);
        // With 5 rounds this is the third fastest; with 4 it is the slower of the middle two. The
        // median keeps a single slow round from distorting the result.
        std::printf("median_ms=%.2f\n", times[times.size() / 2]);
    }
    const QString out = parser.positionalArguments()[1];
    // The format is named, so the file is a PNG whatever its extension.
    if (!drawn.image.save(out, "PNG")) {
        std::fprintf(stderr, "%s cannot be written.\n", qUtf8Printable(out));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs the fonts of a GUI application, though no window opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the variable has to be set
    // before it. A value already in the environment is kept.
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 4 && arguments[0] == "values") return Values(arguments.mid(1));
    // Only the presence of something after the word is checked here; Draw's own parser judges the
    // rest.
    if (arguments.size() >= 2 && arguments[0] == "draw") return Draw(arguments.mid(1));
    std::fputs(kUsage, stderr);
    return kBadUsage;
}
