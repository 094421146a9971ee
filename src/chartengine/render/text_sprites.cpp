/*
 * Paints labels and depth figures into 8-bit masks and keeps them for reuse. A mask holds coverage
 * but no colour, so the store depends on the magnification alone and survives a change of palette.
 * Prepare sets the magnification and has to come before the other calls; LetteringOf then gives
 * letters with a halo, SoundingOf a figure without one. Both trim their mask and place its box
 * relative to the pivot.
 */
#include "chartengine/render/text_sprites.h"

#include <QFontMetrics>
#include <QPainter>

#include "chartengine/render/symbol_sprites.h"

namespace kestrova {
namespace {

constexpr std::size_t kMostTexts = 6000;
constexpr double kSoundingSize = 12;
constexpr double kSubscriptSize = 10;

QFont FontOf(ChartTextStyle style, double magnification) {
    struct Face {
        double size;
        bool italic;
        bool bold;
    };
    // Indexed by the value of the style, so the rows have to keep the order of the enumeration.
    constexpr Face kByStyle[] = {{11, false, false}, {11, true, false}, {12, false, false},
                                 {12, true, false},  {13, false, true}, {14, true, false}};
    const Face& face = kByStyle[static_cast<std::size_t>(style)];
    return ChartFont(face.size * magnification, face.italic, face.bold);
}

QImage BlankMask(int width, int height) {
    QImage image(width, height, QImage::Format_Alpha8);
    // A new QImage holds uninitialised memory, and only the letters are painted afterwards.
    image.fill(0);
    return image;
}

/// Strengthens the half-covered pixels: small grey figures on blue would otherwise fade.
void Embolden(QImage& mask) {
    // 0 and 255 stay as they are and 128 becomes 168. The gain never carries a value past 255, so
    // the byte cannot overflow.
    for (uchar& ink : std::span(mask.bits(), mask.sizeInBytes())) ink += ink * (255 - ink) / 400;
}

Sprite HaloOf(const Sprite& ink, int radius) {
    if (ink.image.isNull()) return {};
    constexpr int kInkThreshold = 48;
    constexpr uchar kHaloOpacity = 220;
    const QRect box = ink.box.adjusted(-radius, -radius, radius, radius);
    QImage halo = BlankMask(box.width(), box.height());
    uchar* pixels = halo.bits();
    const qsizetype stride = halo.bytesPerLine();
    for (int y = 0; y < ink.image.height(); ++y) {
        const uchar* row = ink.image.constScanLine(y);
        for (int x = 0; x < ink.image.width(); ++x) {
            if (row[x] < kInkThreshold) continue;
            for (int below = 0; below <= 2 * radius; ++below) {
                // The halo's box starts a radius further up and left, so a square starting at (x,
                // y) here is centred on the ink pixel: 3 by 3 for a radius of 1. Opacity is set,
                // not added, so overlapping squares stay even.
                std::fill_n(pixels + (y + below) * stride + x, 2 * radius + 1, kHaloOpacity);
            }
        }
    }
    return {halo, box};
}

}  // namespace

QFont ChartFont(double pixel_size, bool italic, bool bold) {
    QFont font("Liberation Sans");
    // Qt refuses a pixel size of 0 or less, so tiny sizes end at 1.
    font.setPixelSize(std::max(1, qRound(pixel_size)));
    font.setItalic(italic);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

void TextSprites::Prepare(double magnification) {
    if (magnification == magnification_ && letterings_.size() + soundings_.size() < kMostTexts) return;
    magnification_ = magnification;
    letterings_.clear();
    soundings_.clear();
}

const TextSprites::Lettering& TextSprites::LetteringOf(const QString& text, ChartTextStyle style) {
    const auto [entry, is_new] = letterings_.try_emplace({style, text});
    if (!is_new) return entry->second;

    const QFont font = FontOf(style, magnification_);
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(u'\n');
    std::vector<int> widths;
    for (const QString& line : lines) widths.push_back(metrics.horizontalAdvance(line));
    const int line_height = font.pixelSize() + 1;
    // One line more than the text has leaves room below the last baseline for descenders.
    // Splitting gives at least one line even for an empty text, so there is a widest one.
    QImage image =
        BlankMask(std::ranges::max(widths) + line_height, line_height * (static_cast<int>(lines.size()) + 1));
    {
        QPainter painter(&image);
        painter.setFont(font);
        for (int i = 0; i < lines.size(); ++i) {
            painter.drawText((image.width() - widths[i]) / 2, (i + 1) * line_height, lines[i]);
        }
    }
    Sprite ink = Trimmed(image, {});
    // Centres the trimmed ink itself on the pivot, not the lines' nominal height.
    ink.box.moveCenter({});
    return entry->second = {ink, HaloOf(ink, std::max(1, qRound(magnification_)))};
}

const Sprite& TextSprites::SoundingOf(DepthFigure figure, bool bold, bool italic) {
    const auto [entry, is_new] = soundings_.try_emplace({figure, bold, italic});
    if (!is_new) return entry->second;

    const QFont font = ChartFont(kSoundingSize * magnification_, italic, bold);
    const QString whole = QString::number(figure.whole);
    const int size = font.pixelSize();
    const int width = QFontMetrics(font).horizontalAdvance(whole);
    const QPoint baseline(size / 2, size);
    // The figure starts half a size in, which leaves one and a half sizes to its right for the
    // subscript.
    QImage image = BlankMask(width + 2 * size, 2 * size);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(baseline, whole);
        const int rule = std::max(1, size / 12);
        if (figure.drying) painter.fillRect(QRect(baseline + QPoint(0, rule), QSize(width, rule)), Qt::black);
        if (figure.subscript != 0) {
            painter.setFont(ChartFont(kSubscriptSize * magnification_, italic, bold));
            painter.drawText(baseline + QPoint(width, size / 4), QString::number(figure.subscript));
        }
    }
    // After the subscript and drying line are painted, so that they are strengthened too.
    if (!bold) Embolden(image);
    const int subscript_width = figure.subscript != 0 ? size * 2 / 5 : 0;
    // The pivot is the middle of the figure with its subscript, at about half the height of the
    // digits. For size 12, a whole part 13 wide and a subscript, it lies 8 right of the baseline's
    // start and 5 above it.
    return entry->second = Trimmed(image, baseline + QPoint((width + subscript_width) / 2, -size * 2 / 5 - 1));
}

}  // namespace kestrova
