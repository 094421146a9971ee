/*
 * Checks the text that WeatherTipText makes of a list of values, a mode and a final switch that
 * empties it when false.
 */
#include <gtest/gtest.h>

#include "overlays/weather/weather_tip_painter.h"

namespace kestrova {
namespace {

// Wind is the inactive value, and precipitation has neither text, which leaves its name and colon
// with no space after them.
std::vector<TWValue> Values() {
    return {{.Type = 1, .Name = "Pressure", .ValueText = "1025.8 hPa", .Text = "1025.8 hPa", .Active = true},
            {.Type = 4, .Name = "Wind", .ValueText = "5.8 m/s", .Text = "5.8 m/s 182\u00B0", .Active = false},
            {.Type = 6, .Name = "Precipitation", .Active = true}};
}

TEST(WeatherTip, WhatEachModeShows) {
    // Mode 2 leaves out the inactive wind, mode 3 adds it by its ValueText, and mode 4 takes Text
    // instead, which brings the direction.
    const std::vector<std::pair<WeatherTipMode, QString>> cases{
        {{.display_mode = 0}, ""},
        {{.display_mode = 1}, ""},
        {{.display_mode = 2}, "Pressure: 1025.8 hPa\nPrecipitation:"},
        {{.display_mode = 3}, "Pressure: 1025.8 hPa\nWind: 5.8 m/s\nPrecipitation:"},
        {{.display_mode = 4}, "Pressure: 1025.8 hPa\nWind: 5.8 m/s 182\u00B0\nPrecipitation:"},
        {{.display_mode = 4, .cyclones_only = true}, ""},
    };
    for (const auto& [mode, text] : cases) EXPECT_EQ(WeatherTipText(Values(), mode, true), text) << mode.display_mode;
    EXPECT_EQ(WeatherTipText(Values(), {}, false), "");
}

TEST(WeatherTip, ACycloneShowsItsLabelInEveryMode) {
    // The label stands without "Cyclone:" before it, and mode 1 shows it although that mode hides
    // ordinary values.
    const std::vector<TWValue> cyclone{{.Type = 17, .Name = "Cyclone", .Text = "Hurricane ALBA\nCourse: 315\u00B0"}};
    for (const int mode : {1, 2, 4}) {
        EXPECT_EQ(WeatherTipText(cyclone, {.display_mode = mode}, true), "Hurricane ALBA\nCourse: 315\u00B0");
    }
    EXPECT_EQ(WeatherTipText(cyclone, {.display_mode = 0}, true), "");
}

}  // namespace
}  // namespace kestrova
