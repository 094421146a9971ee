/*
 * Draws the charts around a position into a PNG file, and on request times the drawing.
 * DrawCommand turns the options into a viewport and draw settings, and either reader returns
 * nothing for a value that it cannot use, so nothing is opened or drawn before all are valid. The
 * picture that is saved comes from the first rendering; the timed ones follow with the same
 * renderer and their pictures are dropped. DrawOptionsHelp lists the numbers that --toggle takes.
 */
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <cstdio>

#include "aio/aio_layer_renderer.h"
#include "chartengine/render/chart_renderer.h"
#include "charttool/commands.h"
#include "chartview/view_settings.h"

namespace kestrova {
namespace {

constexpr int kLargestSide = 16384;
constexpr double kLargestScale = 500'000'000;

std::optional<Viewport> ReadViewport(const QCommandLineParser& parser) {
    const auto centre = ParsePosition(parser.value("centre"));
    const auto scale = ParseFiniteNumber(parser.value("scale"));
    const auto angle = ParseFiniteNumber(parser.value("angle"));
    // The height is all that follows the first x. "1920" leaves it empty and "800x600x2" leaves
    // "600x2"; both convert to 0, which makes the size empty and is refused below.
    const QSize size(parser.value("size").section('x', 0, 0).toInt(), parser.value("size").section('x', 1).toInt());
    if (!centre || !scale || *scale < 1 || *scale > kLargestScale || !angle) return std::nullopt;
    if (size.isEmpty() || std::max(size.width(), size.height()) > kLargestSide) return std::nullopt;
    return Viewport{.centre = *centre, .scale = *scale, .rotation = *angle, .size = size};
}

std::optional<DrawSettings> ReadSettings(const QCommandLineParser& parser) {
    // The palette goes through this table, in the order of the words below. Category and
    // presentation are cast straight from the index of the word, so those two lists must keep the
    // order of their enumerations.
    constexpr PaletteIndex kPalettes[] = {PaletteIndex::kDay, PaletteIndex::kDusk, PaletteIndex::kNight};
    const auto palette = QStringList{"day", "dusk", "night"}.indexOf(parser.value("palette"));
    const auto category = QStringList{"base", "standard", "all"}.indexOf(parser.value("category"));
    const auto presentation = QStringList{"s52", "int1"}.indexOf(parser.value("presentation"));
    const auto safety = ParseFiniteNumber(parser.value("safety"));
    // indexOf gives -1 for a word that is not in its list.
    if (palette < 0 || category < 0 || presentation < 0 || !safety) return std::nullopt;

    DrawSettings settings = DefaultDrawSettings(static_cast<Presentation>(presentation), kPalettes[palette],
                                                static_cast<DisplayCategory>(category));
    DrawParameters& parameters = settings.parameters;
    parameters.Set(DrawParameter::kSafetyContour, *safety);
    parameters.Set(DrawParameter::kSafetyDepth, *safety);
    parameters.Set(DrawParameter::kDeepContour, kNewConsoleDeepContour);
    // The options start from the defaults of the category, are flipped one by one, and reach the
    // parameters only in ApplyDisplayOptions, so that call must stay after the loop.
    DisplayOptions options = DefaultDisplayOptions(parameters.Category());
    for (const QString& text : parser.value("toggle").split(',', Qt::SkipEmptyParts)) {
        bool is_number = false;
        const unsigned option = text.toUInt(&is_number);
        // The range is tested before the flip, as the number is used as an index. A negative
        // number already fails in toUInt.
        if (!is_number || option >= options.size()) return std::nullopt;
        // A number given twice turns its option back: "3,3" leaves the default.
        options.flip(option);
    }
    ApplyDisplayOptions(options, parameters.Category(), parameters);
    return settings;
}

/// Draws the picture again and again, a few pixels further each time, as for a ship under way.
double MedianMilliseconds(ChartRenderer& renderer, RenderJob job, int count) {
    constexpr int kStepsBeforeTurning = 20;
    const Viewport start = job.viewport;
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        // Steps 1 to 20 from the starting centre, then back to step 1: the offset grows from (3.3,
        // 1.7) to (66, 34) pixels. It is never zero, so no timed drawing has the centre of the
        // saved picture.
        job.viewport.centre = start.ToGeo(start.CentrePixel() + QPointF(3.3, 1.7) * (i % kStepsBeforeTurning + 1));
        QElapsedTimer timer;
        timer.start();
        renderer.Render(job);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    // Needs a count of at least 1, which the caller ensures. For an even count this is the upper
    // of the two middle times: of 4 times, the third smallest.
    return times[times.size() / 2];
}

}  // namespace

std::string DrawOptionsHelp() {
    std::string text = "Display options for --toggle:\n";
    // The number printed is the value of the enumeration, which --toggle uses as its index.
    for (int option = 0; option < kDisplayOptionCount; ++option) {
        text += "  " + std::to_string(option) + "  ";
        text += DisplayOptionCaption(static_cast<DisplayOption>(option));
        text += '\n';
    }
    return text;
}

int DrawCommand(const ChartLibrary& library, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"centre", "The middle of the picture.", "LAT,LON"},
                       {"scale", "The denominator.", "N"},
                       {"size", "In pixels.", "WxH", "1920x1080"},
                       {"angle", "The bearing that points up.", "DEG", "0"},
                       {"palette", "The colour scheme.", "NAME", "day"},
                       {"category", "The display category.", "NAME", "standard"},
                       {"presentation", "The ECDIS look or that of the paper chart.", "NAME", "s52"},
                       {"safety", "Safety contour and safety depth.", "M", "10"},
                       {"toggle", "The display options, counted from 0, turned the other way from the default.", "N,N"},
                       {"notices", "Draws the notices to mariners over the charts, as the main view does."},
                       {"repeat", "Times the drawing.", "K"}});
    if (!parser.parse(QStringList{"draw"} + arguments) || parser.positionalArguments().size() != 1) return kBadUsage;
    const auto viewport = ReadViewport(parser);
    const auto settings = ReadSettings(parser);
    // Without --repeat the text is empty and gives 0, which means no timing. A --repeat that is
    // given must come to at least 1, so a word in place of the number is refused.
    const int repeat = parser.value("repeat").toInt();
    if (!viewport || !settings || (parser.isSet("repeat") && repeat < 1)) return kBadUsage;

    ChartRenderer renderer;
    RenderJob job{OpenAllDatabases(library), *viewport, *settings};
    if (parser.isSet("notices")) {
        KetrellAIOManager notices(library);
        job.before_layer =
            PaintersBetweenLayers(AioLayerPainters(notices.GetWorkspaceProvider().GetWorkspace(), {}, {}));
    }
    const ChartPicture picture = renderer.Render(job);
    if (repeat > 0)
        std::printf("median_ms=%s\n", QByteArray::number(MedianMilliseconds(renderer, job, repeat), 'f', 2).data());

    for (const QString& cell : picture.unreadable_cells)
        std::fprintf(stderr, "%s cannot be read.\n", qUtf8Printable(cell));
    const QString path = parser.positionalArguments().front();
    if (picture.complete && picture.image.save(path, "PNG")) {
        // With unreadable cells the picture is still saved, but the exit code tells the caller
        // that it has gaps.
        return picture.unreadable_cells.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::fprintf(stderr, "%s cannot be written.\n", qUtf8Printable(path));
    return EXIT_FAILURE;
}

}  // namespace kestrova
