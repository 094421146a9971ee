/*
 * Turns button and list choices into the switches of each TWParam, and reads those switches back
 * to set up the controls. For the easy page, EasyReleases names the buttons that go up after a
 * click, ApplyEasyRules writes the switches from the buttons that are down, and EasyButtonOf
 * derives a button's state from them again. For the custom page, OfferCustom builds the lists and
 * ApplyCustomRules writes the choice back. Both writers clear an entry before setting it, so a
 * call replaces the earlier picture, whichever page it came from. Entries that are not Present are
 * left as they are.
 */
#include "dialogs/weather/display_selection.h"

#include <algorithm>

namespace kestrova {
namespace {

// Parameter kinds, as the weather manager numbers them.
enum Kind {
    kPressure = 1,
    kPressureHL = 2,
    kTemperature = 3,
    kWind = 4,
    kRain = 6,
    kSwell = 8,
    kTotalWaves = 10,
    kClouds = 12,
    kAlarmZone = 15,
    kCycloneTrack = 16,
    kCyclone = 17,
};

// What a switch of TWParam means on the window's pages.
bool Fill(const TWParam& p) {
    return p.ShowArea;
}
bool Lines(const TWParam& p) {
    return p.ShowLines;
}
bool Points(const TWParam& p) {
    return p.ShowValues;
}
// ShowValues turns the points on at all; PointSymbols then picks values instead of arrows.
// ApplyCustomRules sets it only along with ShowValues, and only where HasValueChoice holds.
bool ValueMode(const TWParam& p) {
    return p.PointSymbols;
}
bool CanPoints(const TWParam& p) {
    return p.CanValues;
}
bool HasValueChoice(const TWParam& p) {
    return p.CanPointSymbols;
}

void ClearSwitches(TWParam& p) {
    p.Visible = p.ShowArea = p.ShowLines = p.ShowValues = p.PointSymbols = false;
}

// Only adds layers, so several calls for one entry add up and the caller has to clear the entry
// first. PointSymbols is not touched.
void TurnOn(TWParam& p, bool fill, bool lines, bool points) {
    p.Visible = true;
    p.ShowArea = p.ShowArea || fill;
    p.ShowLines = p.ShowLines || lines;
    p.ShowValues = p.ShowValues || points;
}

int CountDown(const EasyButtons& down, std::initializer_list<EasyTheme> themes) {
    return static_cast<int>(std::ranges::count_if(themes, [&](EasyTheme t) { return down[static_cast<int>(t)]; }));
}

// Items count from 1 because 0 is "Off", so the size after the push is the new item's own index.
// The first selected entry keeps the selection; a later one is listed but cannot take it over.
void AddItem(CustomOffer::List& list, const TWParam& p, bool select) {
    list.kinds.push_back(p.Type);
    list.names.push_back(p.Name);
    if (select && list.selected == 0) list.selected = static_cast<int>(list.kinds.size());
}

}  // namespace

// Tests just the layer that ApplyEasyRules sets for the theme in every combination. Wind beside
// waves loses its fill but keeps its points, so its button still reads as down.
std::optional<EasyButtonState> EasyButtonOf(const TWParam& p) {
    const bool on = p.Visible;
    switch (p.Type) {
        case kPressure: return EasyButtonState{EasyTheme::kPressure, on && Lines(p)};
        case kTemperature: return EasyButtonState{EasyTheme::kTemp, on && Fill(p)};
        case kWind: return EasyButtonState{EasyTheme::kWind, on && Points(p)};
        case kRain: return EasyButtonState{EasyTheme::kRain, on && Fill(p)};
        case kTotalWaves: return EasyButtonState{EasyTheme::kWaves, on && Fill(p)};
        case kClouds: return EasyButtonState{EasyTheme::kClouds, on && Fill(p)};
        case kAlarmZone: return EasyButtonState{EasyTheme::kAlarms, on && Fill(p)};
        case kCyclone: return EasyButtonState{EasyTheme::kCyclones, on && Points(p)};
        default: return std::nullopt;
    }
}

// Alarms and cyclones are left out of the count for `one`: pressure with alarms still counts as
// alone and keeps its fill.
void ApplyEasyRules(const EasyButtons& down, std::vector<TWParam>& list) {
    using T = EasyTheme;
    const auto is = [&](EasyTheme t) { return down[static_cast<int>(t)]; };
    // A theme shown alone gets all its layers; together with others, fewer, so that the chart stays readable.
    const bool one = CountDown(down, {T::kPressure, T::kWind, T::kWaves, T::kTemp, T::kClouds, T::kRain}) == 1;
    // These themes colour the chart themselves, so wind gives up its own fill beside them. Wind
    // with pressure is filled; wind with rain shows points only.
    const bool fill_button = CountDown(down, {T::kWaves, T::kTemp, T::kClouds, T::kRain}) > 0;
    // These three compete for lines. Waves with wind keep their lines, while temperature with
    // pressure is left with its fill.
    const bool one_of_pvt = CountDown(down, {T::kPressure, T::kWaves, T::kTemp}) == 1;
    // Wind and waves compete for points in the same way: waves with pressure keep theirs, waves
    // with wind do not.
    const bool one_of_wv = CountDown(down, {T::kWind, T::kWaves}) == 1;
    for (TWParam& p : list) {
        if (!p.Present) continue;
        ClearSwitches(p);
        switch (p.Type) {
            case kPressure:
                if (is(T::kPressure)) TurnOn(p, one, true, false);
                break;
            case kPressureHL:
                if (is(T::kPressure)) TurnOn(p, false, false, true);
                break;
            case kTemperature:
                if (is(T::kTemp)) TurnOn(p, true, one || one_of_pvt, false);
                break;
            case kWind:
                if (is(T::kWind)) TurnOn(p, one || !fill_button, false, true);
                break;
            case kRain:
                if (is(T::kRain)) TurnOn(p, true, false, false);
                break;
            case kTotalWaves:
                if (is(T::kWaves)) TurnOn(p, true, one || one_of_pvt, one || one_of_wv);
                break;
            case kClouds:
                if (is(T::kClouds)) TurnOn(p, true, false, false);
                break;
            case kAlarmZone:
                if (is(T::kAlarms)) TurnOn(p, true, false, false);
                break;
            case kCycloneTrack:
                if (is(T::kCyclones)) TurnOn(p, false, true, false);
                break;
            case kCyclone:
                if (is(T::kCyclones)) TurnOn(p, false, false, true);
                break;
            default: break;
        }
    }
}

// The result only marks buttons; `down` is unchanged, so raising them is up to the caller. A click
// on pressure, wind, alarms or cyclones marks none.
EasyButtons EasyReleases(EasyTheme clicked, const EasyButtons& down) {
    using enum EasyTheme;
    EasyButtons released{};
    const auto release = [&](std::initializer_list<EasyTheme> themes) {
        for (EasyTheme t : themes) released[static_cast<int>(t)] = true;
    };
    // Clouds and rain share the chart only while no other theme is drawn over them.
    const bool other_theme = CountDown(down, {kPressure, kWind, kAlarms, kCyclones}) > 0;
    switch (clicked) {
        case kWaves: release({kTemp, kClouds, kRain}); break;
        case kTemp: release({kWaves, kClouds, kRain}); break;
        case kClouds:
            release({kTemp, kWaves});
            // With rain and wind down, a click on clouds releases rain; with rain alone down, both
            // stay.
            if (other_theme) release({kRain});
            break;
        case kRain:
            release({kTemp, kWaves});
            if (other_theme) release({kClouds});
            break;
        default: break;
    }
    return released;
}

CustomOffer OfferCustom(const std::vector<TWParam>& list) {
    CustomOffer offer;
    for (const TWParam& p : list) {
        if (!p.Present) continue;
        const bool on = p.Visible;
        if (p.CanArea && p.Type != kAlarmZone) AddItem(offer.area, p, on && Fill(p));
        if (p.CanLines && p.Type != kCycloneTrack) {
            const bool select = on && Lines(p);
            // Has to be read before AddItem changes lines1, or the same parameter would be
            // selected in both lists. The first visible line parameter goes to lines1, the second
            // to lines2, and a third is offered but not selected.
            const bool first_free = offer.lines1.selected == 0;
            AddItem(offer.lines1, p, select && first_free);
            AddItem(offer.lines2, p, select && !first_free);
        }
        if (CanPoints(p) && p.Type != kPressureHL && p.Type != kAlarmZone && p.Type != kCyclone) {
            // A parameter without a choice between arrows and values counts as shown here as soon
            // as its points are on.
            AddItem(offer.values, p, on && (ValueMode(p) || (Points(p) && !HasValueChoice(p))));
        }
        const bool arrows = on && Points(p) && !ValueMode(p);
        switch (p.Type) {
            case kWind: offer.wind = {true, arrows}; break;
            case kSwell: offer.swell = {true, arrows}; break;
            case kTotalWaves: offer.total_waves = {true, arrows}; break;
            case kAlarmZone: offer.alarms = {true, on && Fill(p)}; break;
            case kCyclone: offer.cyclones = {true, on && Points(p)}; break;
            default: break;
        }
    }
    return offer;
}

// Each entry is decided from `choice` alone, so the order of the list does not matter. One entry
// may match several rules, such as fill and lines for the same kind, and TurnOn combines them.
void ApplyCustomRules(const CustomChoice& choice, std::vector<TWParam>& list) {
    for (TWParam& p : list) {
        if (!p.Present) continue;
        ClearSwitches(p);
        if (p.CanArea && p.Type == choice.area) TurnOn(p, true, false, false);
        if (p.CanLines && (p.Type == choice.lines1 || p.Type == choice.lines2)) TurnOn(p, false, true, false);
        if (CanPoints(p) && p.Type == choice.values) {
            TurnOn(p, false, false, true);
            p.PointSymbols = HasValueChoice(p);
        }
        // The highs and lows follow the isobars.
        if (p.Type == kPressureHL && (choice.lines1 == kPressure || choice.lines2 == kPressure)) {
            TurnOn(p, false, false, true);
        }
        const bool arrows = (p.Type == kWind && choice.wind) || (p.Type == kSwell && choice.swell) ||
                            (p.Type == kTotalWaves && choice.total_waves);
        if (arrows && !ValueMode(p)) TurnOn(p, false, false, true);
        if (p.Type == kAlarmZone && choice.alarms) TurnOn(p, true, false, false);
        if (p.Type == kCycloneTrack && choice.cyclones) TurnOn(p, false, true, false);
        if (p.Type == kCyclone && choice.cyclones) TurnOn(p, false, false, true);
    }
}

}  // namespace kestrova
