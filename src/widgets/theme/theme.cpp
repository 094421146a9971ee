/*
 * Turns a set of chart colours into the look of the whole application. ApplyColourScheme() stores
 * the colours in the installed FlatStyle, derives a palette that is first darkened to the scheme's
 * ceilings and then lifted to its contrasts, and hands it to Qt. Widgets with colours of their own
 * carry them as dynamic properties, from which their palettes are worked out again at each change.
 * AppliedColours() reads the stored scheme back for the helpers that dim or lift single colours
 * and pictures. ScaleToScreen() stands apart, since it has to run before the application exists.
 */
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "core/colours/colour_maths.h"
#include "widgets/theme/flat_style.h"

namespace kestrova {
namespace {

// The number of a NoticeColour or a ColourRole, kept on the widget itself. The setters below fill
// one and clear the other, so a widget follows one of them at most.
constexpr char kNoticeProperty[] = "noticeColour";
constexpr char kRoleProperty[] = "textColourRole";

/// The least contrast of each kind of ink. Night trades some of it for the officer's dark adaptation.
struct Contrasts {
    double text, dim_text, disabled_text, line;
};
// Indexed by the scheme's number, so the rows must keep the order of the ColourScheme enumerators;
// the same holds for kCeilings.
constexpr Contrasts kContrasts[kColourSchemeCount] = {
    {4.5, 5.0, 2.0, 1.5}, {4.5, 3.6, 1.9, 1.5}, {3.2, 2.4, 1.5, 1.25}};

const Contrasts& ContrastsOf(const ChartColours& colours) {
    return kContrasts[static_cast<int>(colours.Scheme())];
}

/// The brightest that a colour may be, as relative luminance: of what is read, and of what it is read on. The
/// chart's own dusk and night palettes stay below them; a paper-chart presentation or a palette file may not.
struct Ceilings {
    double ink, ground;
};
constexpr Ceilings kCeilings[kColourSchemeCount] = {{1, 1}, {0.37, 0.06}, {0.15, 0.015}};

// Against black the contrast ratio is (L + 0.05) / 0.05, which is solved here for L: white's 21
// gives 1, black's 1 gives 0.
double LuminanceOf(const QColor& colour) {
    constexpr double kFlare = 0.05;  // of the contrast ratio
    return ContrastRatio(colour, Qt::black) * kFlare - kFlare;
}

/// The same hue, darkened until it is no brighter than `luminance`.
QColor NoBrighterThan(const QColor& colour, double luminance) {
    if (LuminanceOf(colour) <= luminance) return colour;
    double low = 0;
    double high = 1;
    // Sixteen halvings narrow the factor to 1/65536, much finer than one step of an 8-bit channel.
    constexpr int kSteps = 16;
    for (int step = 0; step < kSteps; ++step) {
        const double middle = (low + high) / 2;
        (LuminanceOf(ScaleColour(colour, middle)) <= luminance ? low : high) = middle;
    }
    // `low` is only ever raised to a factor that passed the test, so it keeps to the limit; `high`
    // may lie just above it.
    return ScaleColour(colour, low);
}

/// In the dark the window colours are held below the ceilings, so that no title bar or hint outshines the chart.
WindowColours DarkAdapted(WindowColours w, ColourScheme scheme) {
    const Ceilings& most = kCeilings[static_cast<int>(scheme)];
    for (ColourPair* pair : {&w.info, &w.window, &w.highlight, &w.caption}) {
        pair->text = NoBrighterThan(pair->text, most.ink);
        pair->background = NoBrighterThan(pair->background, most.ground);
    }
    w.face = NoBrighterThan(w.face, most.ground);
    for (QColor* ink : {&w.frame, &w.grey_text, &w.link}) *ink = NoBrighterThan(*ink, most.ink);
    return w;
}

// The ceilings are applied first and the contrasts after them, so where the two disagree
// readability wins over darkness.
QPalette PaletteOf(const ChartColours& colours) {
    const WindowColours w = DarkAdapted(colours.Windows(), colours.Scheme());
    const Contrasts& least = ContrastsOf(colours);
    const bool day = colours.Scheme() == ColourScheme::kDay;
    const QColor text = WithContrast(w.window.text, w.face, least.text);
    const QColor button = day ? MixColours(w.window.background, 0.8, w.face) : MixColours(text, 0.08, w.face);
    const QColor line = WithContrast(MixColours(w.frame, 0.4, w.face), w.face, least.line);
    const QColor accent = WithContrast(w.caption.background, w.face, day ? 2.5 : least.dim_text);
    const auto ink = [&least](const ColourPair& pair) {
        // The text on title bars and hints needs no more than 3.5: a scheme that asks 4.5 of its
        // text is eased to that, while one that asks 3.2 keeps 3.2.
        return WithContrast(pair.text, pair.background, std::min(least.text, 3.5));
    };

    QPalette palette;
    const auto set = [&palette](std::initializer_list<QPalette::ColorRole> roles, const QColor& colour) {
        for (const QPalette::ColorRole role : roles) palette.setColor(role, colour);
    };
    set({QPalette::Window}, w.face);
    set({QPalette::Base}, w.window.background);
    set({QPalette::AlternateBase}, MixColours(w.face, 0.6, w.window.background));
    set({QPalette::Button}, button);
    set({QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, text);
    set({QPalette::Highlight}, day ? w.highlight.background : w.caption.background);
    set({QPalette::HighlightedText}, day ? w.highlight.text : ink(w.caption));
    set({QPalette::ToolTipBase}, w.info.background);
    set({QPalette::ToolTipText}, ink(w.info));
    set({kDimTextRole}, WithContrast(w.grey_text, w.face, least.dim_text));
    set({kLineRole, QPalette::Midlight, QPalette::Shadow}, line);
    set({kAccentRole, QPalette::LinkVisited}, accent);
    set({kHoverRole}, MixColours(accent, 0.18, button));
    set({kActiveRole}, w.caption.background);
    set({kActiveTextRole}, ink(w.caption));

    // This has to follow the calls of set(), which write all three colour groups and would
    // overwrite the disabled one. The ink starts from the outline colour and is lifted from the
    // line's contrast to that of disabled text, 1.5 to 2.0 in the first row.
    const QColor disabled = WithContrast(line, w.face, least.disabled_text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, kDimTextRole, kAccentRole}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    for (const auto role : {QPalette::Base, QPalette::Button}) palette.setColor(QPalette::Disabled, role, w.face);
    return palette;
}

/// Sets only the roles that differ, so that the others keep following the application.
void ApplyOwnColours(QWidget* widget) {
    const ChartColours& colours = AppliedColours();
    // Starts empty on purpose. With neither property set it stays empty, and setting it drops the
    // widget's earlier colours so that it follows the application again.
    QPalette palette;
    if (const QVariant notice = widget->property(kNoticeProperty); notice.isValid()) {
        const ColourPair& pair = colours[static_cast<NoticeColour>(notice.toInt())];
        palette.setColor(QPalette::Window, pair.background);
        palette.setColor(QPalette::WindowText, Legible(pair.text, pair.background));
        // The application's dim text was fitted to the panel face, not to this ground, so captions
        // on a notice take the notice's own text colour.
        palette.setColor(kDimTextRole, palette.color(QPalette::WindowText));
    } else if (const QVariant role = widget->property(kRoleProperty); role.isValid()) {
        const QColor ink = Legible(colours.ByNumber(role.toInt()), colours.Windows().face);
        // The disabled group is left out, so a disabled widget still greys like the others.
        for (const auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(QPalette::Active, text, ink);
            palette.setColor(QPalette::Inactive, text, ink);
        }
    }
    widget->setPalette(palette);
}

void SetOwnColours(QWidget* widget, const QVariant& notice, const QVariant& role) {
    // Callers may repeat a setting freely: an unchanged one causes no new palette and no repaint.
    if (widget->property(kNoticeProperty) == notice && widget->property(kRoleProperty) == role) return;
    // Both properties must be written before ApplyOwnColours(), which reads them back. An invalid
    // QVariant removes the property.
    widget->setProperty(kNoticeProperty, notice);
    widget->setProperty(kRoleProperty, role);
    // A plain child widget does not fill its own ground, so without this a notice would show its
    // text but not its background.
    widget->setAutoFillBackground(notice.isValid());
    ApplyOwnColours(widget);
}

// Null as long as the application runs with another style, which is how the callers tell that no
// scheme has been applied yet.
FlatStyle* InstalledStyle() {
    return qobject_cast<FlatStyle*>(QApplication::style());
}

FlatStyle* InstallStyle() {
    auto* style = new FlatStyle;
    // The application takes ownership of the style. Tool tips keep a font and a palette of their
    // own in Qt, so they are set separately.
    QApplication::setStyle(style);
    QApplication::setFont(FontOf(TextStyle::kBody));
    QToolTip::setFont(FontOf(TextStyle::kBody));
    return style;
}

}  // namespace

// The tighter side decides, rounded down to a quarter and never below 1. For 3840 x 2160 the fits
// are 3.0 and 2.11, which gives 2.0; for 2560 x 1440 they are 2.0 and 1.41, which gives 1.25.
double ScaleFactorFor(QSize screen) {
    const double fit = std::min(screen.width() / 1280.0, screen.height() / 1024.0);
    return std::max(1.0, std::floor(fit * 4) / 4);
}

void ScaleToScreen(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
    // With Qt's own scaling off, the probe reports the screen in real pixels, and the factor set
    // below is not multiplied by a second one.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt reads the factor when it starts, but tells the size of the screen only once it has started.
    std::vector<char*> arguments(argv, argv + argc + 1);
    // Qt removes the arguments it recognises from the array it is given, so the probe gets a copy
    // and the real application still sees them all. The probe is gone when this function returns,
    // as only one application object may exist at a time.
    const QGuiApplication probe(argc, arguments.data());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ScaleFactorFor(screen->size())));
    }
}

void ApplyColourScheme(const ChartColours& colours) {
    FlatStyle* style = InstalledStyle();
    if (!style) style = InstallStyle();
    // The colours go in before the palette, because the palette change makes widgets repaint, and
    // those that paint themselves ask AppliedColours().
    style->SetColours(colours);

    const QPalette palette = PaletteOf(colours);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    // Colours set on a widget outrank the application's palette, so they would stay those of the
    // old scheme unless worked out again.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->property(kNoticeProperty).isValid() || widget->property(kRoleProperty).isValid()) {
            ApplyOwnColours(widget);
        }
    }
}

// Before the first ApplyColourScheme() this is a default ChartColours. Afterwards it refers to the
// style's member, whose content changes with the scheme.
const ChartColours& AppliedColours() {
    static const ChartColours kDay;
    const FlatStyle* style = InstalledStyle();
    return style ? style->Colours() : kDay;
}

QColor NoBrighterThanScheme(const QColor& ink) {
    return NoBrighterThan(ink, kCeilings[static_cast<int>(AppliedColours().Scheme())].ink);
}

QImage DarkAdapted(const QImage& picture) {
    const double most = kCeilings[static_cast<int>(AppliedColours().Scheme())].ink;
    if (most >= 1 || picture.isNull()) return picture;
    QImage dimmed(picture.size(), QImage::Format_RGB32);
    dimmed.fill(Qt::black);
    QPainter painter(&dimmed);
    // Over black, opacity scales each channel, so white comes out as exactly the brightest grey
    // allowed: a ceiling of 0.15 means an opacity of about 0.42. Transparent parts of the picture
    // turn black.
    painter.setOpacity(NoBrighterThan(Qt::white, most).redF());
    painter.drawImage(0, 0, picture);
    return dimmed;
}

QColor Legible(const QColor& ink, const QColor& ground) {
    constexpr double kSignalContrast = 3.0;
    return WithContrast(ink, ground, kSignalContrast);
}

void SetNoticeColours(QWidget* widget, NoticeColour pair) {
    SetOwnColours(widget, static_cast<int>(pair), {});
}

void SetTextColour(QWidget* widget, ColourRole role) {
    SetOwnColours(widget, {}, static_cast<int>(role));
}

void ResetColours(QWidget* widget) {
    SetOwnColours(widget, {}, {});
}

QFont FontOf(TextStyle style) {
    struct Face {
        bool narrow;
        int pixels;
        bool bold;
    };
    // One row for each TextStyle, in the order of the enum, which serves as the index. Sizes are
    // in pixels, not points, so they do not depend on the screen's reported density.
    constexpr Face kFaces[] = {{false, 14, false}, {false, 14, true}, {true, 14, false},
                               {true, 14, true},   {false, 18, true}, {false, 26, true}};
    const Face& face = kFaces[static_cast<int>(style)];
    QFont font(face.narrow ? QStringLiteral("Liberation Sans Narrow") : QStringLiteral("Liberation Sans"));
    font.setPixelSize(face.pixels);
    font.setBold(face.bold);
    // Coloured fringes show on a dark ground, and in screenshots.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

}  // namespace kestrova
