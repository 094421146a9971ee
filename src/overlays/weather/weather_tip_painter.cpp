/*
 * Turns weather values into the tip's lines and draws them beside the pointer, with empty text
 * meaning that nothing is drawn.
 */
#include "overlays/weather/weather_tip_painter.h"

#include <QStringList>

#include "overlays/drawing/labels.h"

namespace kestrova {
namespace {

constexpr int kCyclone = 17;

}  // namespace

QString WeatherTipText(const std::vector<TWValue>& values, WeatherTipMode mode, bool data_loaded) {
    if (mode.display_mode < 1 || values.empty()) return {};
    // Comes before the checks below, so a lone cyclone shows in mode 1 and without loaded data.
    if (values.size() == 1 && values.front().Type == kCyclone) return values.front().Text;
    if (mode.display_mode == 1 || mode.cyclones_only || !data_loaded) return {};
    QStringList lines;
    for (const TWValue& value : values) {
        // Modes below 2 have returned by now: mode 2 drops inactive values, 3 and 4 keep them.
        if (!value.Active && mode.display_mode <= 2) continue;
        if (value.Text.isEmpty()) {
            lines << value.Name + ':';
        } else {
            lines << value.Name + ": " + (mode.display_mode == 4 ? value.Text : value.ValueText);
        }
    }
    return lines.join('\n');
}

void DrawWeatherTip(const PaintContext& context, QPoint cursor, const QString& text) {
    if (text.isEmpty()) return;
    DrawTextBlock(context, QPointF(cursor.x() + 10, cursor.y() - 6), context.colours.Windows().window.background, text);
}

}  // namespace kestrova
