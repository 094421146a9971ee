/// What the bridge display can be told, and the frames that tell it.
#pragma once

#include <vector>

#include "nmea/panel/panel_frame.h"

namespace kestrova {

struct Settings;

enum class DisplayCommand {
    kBuzzerOn = 0,
    kBuzzerOff = 1,
    // The backlight, or the colour mode of a display that has one, of each colour scheme.
    kDay = 2,
    kDusk = 3,
    kNight = 4,
    // The adjustments of the calibration file, in the order in which they are sent.
    kContrast = 12,
    kColourTemperature = 13,
    kResolutionFactor = 14,
    kRedLevel = 15,
    kGreenLevel = 16,
    kBlueLevel = 17,
    kEndAdjustment = 18,
    kStatusQuery = 19,  ///< Its answer shows that the link is alive.
    // Our own video input, and another, in each of the three ways in which displays name them.
    kOwnVideo = 30,
    kOtherVideo = 31,
    kOwnVideoByName = 32,
    kOtherVideoByName = 33,
    kOwnVideoByNumber = 34,
    kOtherVideoByNumber = 35,
    kModelQuery = 36,
    kMinimumBrightness = 37,
};

/// `model` is what the display has called itself, if anything; `other_source` the video input of the kOther commands.
/// None for a video input that does not exist.
std::vector<PanelFrame> BuildDisplayFrames(DisplayCommand command, const Settings& settings,
                                           const QByteArray& model = {}, int other_source = -1);

}  // namespace kestrova
