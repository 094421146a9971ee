/*
 * Builds the settings that hold before anyone changes them: a built-in palette, the first marks of
 * the display options for the category, and a date window on the present day.
 */
#include "chartengine/portrayal/draw_settings.h"

#include "platform/date_time.h"

namespace kestrova {

DrawSettings DefaultDrawSettings(Presentation presentation, PaletteIndex palette, DisplayCategory category) {
    DrawSettings settings{.presentation = presentation,
                          .palette = BuiltInPalette(presentation, palette),
                          .coverage_boundary = true,
                          .scale_boundaries = category != DisplayCategory::kBase};
    DrawParameters& parameters = settings.parameters;
    // Works on the constructor's defaults, so values that no option drives, such as the contours,
    // keep theirs.
    ApplyDisplayOptions(DefaultDisplayOptions(category), category, parameters);
    parameters.Set(DrawParameter::kPaperChartDetail, true);
    // Read once, so both ends of the window agree even when the call runs across midnight UTC.
    const double today = ToDayCount(QDateTime::currentDateTimeUtc());
    parameters.Set(DrawParameter::kUseDateWindow, true);
    parameters.Set(DrawParameter::kDateWindowStart, today);
    parameters.Set(DrawParameter::kDateWindowEnd, today);
    return settings;
}

}  // namespace kestrova
