/*
 * Paints SVG pictograms in inks that are looked up at the moment of painting. An icon's engine
 * holds just a name and a tool bar flag; its pixmap() picks the inks for the mode and state, and
 * Render() puts them into the SVG text and rasterises it. Results are shared through QPixmapCache,
 * and since the inks are part of the key, a change of scheme leads to new entries instead of stale
 * ones.
 */
#include "widgets/theme/glyph.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// The order is that of the list InksFor() returns: text, accent, red, yellow, green. The quotes
// belong to the match, so a colour is replaced only where it is a whole double-quoted value.
constexpr std::array kPlaceholders = {"\"#000\"", "\"#00f\"", "\"#f00\"", "\"#ff0\"", "\"#0f0\""};
using Inks = std::array<QColor, kPlaceholders.size()>;

Inks OneInk(const QColor& ink) {
    Inks inks;
    inks.fill(ink);
    return inks;
}

// Disabled is tested before On, so a disabled button that is down looks disabled. Signal colours
// are first held below the scheme's ceiling and then lifted for contrast, so legibility has the
// last word.
Inks InksFor(QIcon::Mode mode, QIcon::State state, bool tool_bar) {
    const QPalette palette = QApplication::palette();
    if (mode == QIcon::Disabled) return OneInk(palette.color(QPalette::Disabled, QPalette::ButtonText));
    if (state == QIcon::On) return OneInk(palette.color(kActiveTextRole));
    const auto signal = [&palette, tool_bar](ColourRole role) {
        const ChartColours& colours = AppliedColours();
        return Legible(NoBrighterThanScheme(tool_bar ? colours.ToolbarInk(role) : colours[role]),
                       palette.window().color());
    };
    return {palette.color(QPalette::ButtonText), palette.color(kAccentRole), signal(ColourRole::kGlyphRed),
            signal(ColourRole::kGlyphYellow), signal(ColourRole::kGlyphGreen)};
}

QPixmap Render(const QString& name, int device_size, const Inks& inks) {
    QString key = name + QString::number(device_size);
    for (const QColor& ink : inks) key += ink.name();
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;

    QFile file(name.startsWith(':') ? name : QStringLiteral(":/widgets/glyphs/%1.svg").arg(name));
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // QColor::name() writes six digits, as in "#ff0000", so an ink just put in cannot be taken for
    // a later three-digit placeholder.
    for (std::size_t i = 0; i < inks.size(); ++i) svg.replace(kPlaceholders[i], '"' + inks[i].name().toLatin1() + '"');

    QImage image(device_size, device_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(svg).render(&painter);
    painter.end();
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QString name, bool tool_bar) : name_(std::move(name)), tool_bar_(tool_bar) {}

    QIconEngine* clone() const override { return new GlyphEngine(name_, tool_bar_); }

    // Glyphs are square, so the shorter side decides: 30 x 20 gives 20 x 20.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QSize(1, 1) * std::min(size.width(), size.height());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Render(name_, actualSize(size, mode, state).width(), InksFor(mode, state, tool_bar_));
    }

    // Renders in device pixels and draws into the logical rectangle: 24 wide at a ratio of 1.5 is
    // rendered 36 wide, which keeps it sharp.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

private:
    QString name_;
    bool tool_bar_;
};

}  // namespace

QIcon Glyph(const QString& name) {
    return QIcon(new GlyphEngine(name, false));
}

QIcon ToolBarGlyph(const QString& name) {
    return QIcon(new GlyphEngine(name, true));
}

QPixmap GlyphPixmap(const QString& name, int size, const QColor& ink) {
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap = Render(name, qRound(size * ratio), OneInk(ink));
    // A size of 20 at a ratio of 1.5 has 30 pixels and still takes up 20 logical ones. The call
    // detaches this copy, so the cached pixmap keeps its own ratio.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace kestrova
