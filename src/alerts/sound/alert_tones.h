/// The alert sounds, synthesised: three short signals for an alarm and two for a warning, as on every bridge.
#pragma once

#include <QByteArray>

namespace kestrova {

enum class Tone { kAlarm, kWarning, kVolumeSample, kBeep };

inline constexpr int kToneSampleRate = 44100;

/// One channel of signed 16-bit samples, in this computer's byte order.
QByteArray SynthesiseTone(Tone tone);

}  // namespace kestrova
