/// How the weather window's easy theme buttons and custom choices become the drawing switches of the parameters.
#pragma once

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "weather/weather_parameters.h"

namespace kestrova {

/// The eight theme buttons of the easy page.
enum class EasyTheme { kPressure, kWind, kAlarms, kCyclones, kWaves, kTemp, kClouds, kRain };
inline constexpr int kEasyThemeCount = 8;
/// Which buttons are down; a disabled button never counts as down.
using EasyButtons = std::array<bool, kEasyThemeCount>;

struct EasyButtonState {
    EasyTheme theme;
    bool down;
};

/// The button of a parameter, and whether its switches show that theme; none for a parameter without a button.
std::optional<EasyButtonState> EasyButtonOf(const TWParam& param);
/// Clears the switches of every present entry and sets those that the buttons call for.
void ApplyEasyRules(const EasyButtons& down, std::vector<TWParam>& list);
/// The buttons that a click on `clicked` releases, whether it pressed or released it; `down` is after the click.
EasyButtons EasyReleases(EasyTheme clicked, const EasyButtons& down);

/// What the custom page offers: the parameter kinds of each list (after "Off") and the check boxes' states.
struct CustomOffer {
    struct List {
        std::vector<int> kinds;
        QStringList names;
        int selected = 0;  ///< Item index; 0 is "Off".
    };
    struct Box {
        bool enabled = false;
        bool ticked = false;
    };
    List area, lines1, lines2, values;
    Box alarms, cyclones, wind, total_waves, swell;
};

/// The operator's custom choice: the kind chosen in each list (0 for "Off") and the boxes that are enabled and ticked.
struct CustomChoice {
    int area = 0;
    int lines1 = 0;
    int lines2 = 0;
    int values = 0;
    bool alarms = false;
    bool cyclones = false;
    bool wind = false;
    bool total_waves = false;
    bool swell = false;
};

CustomOffer OfferCustom(const std::vector<TWParam>& list);
void ApplyCustomRules(const CustomChoice& choice, std::vector<TWParam>& list);

}  // namespace kestrova
