/// The operator's function keyboard: its knobs and keys, its lighting and its buzzer.
#pragma once

#include <QObject>

#include "alerts/sound/alert_announcer.h"
#include "core/colours/colour_scheme.h"

namespace kestrova {

class KeyPanel;
struct DeviceState;
struct Settings;

/// Without a keyboard every operation does nothing. The knobs are progressive: a quick turn goes much further.
class FunctionKeyboard : public QObject {
    Q_OBJECT

public:
    FunctionKeyboard(const KeyPanel& library, const Settings& settings, DeviceState& devices);

    bool IsPresent() const;
    /// Every 25 ms: takes all the commands that wait.
    void Poll();
    /// False when none was waiting.
    bool HandleKeyboardCommand();

    void SendKeyboardString(const QByteArray& text) const;
    /// Every ten seconds.
    void KeepAlive() const;
    /// If `alarm_sound_keyboard` is on.
    void Sound(AlertSound sound) const;
    /// Likewise; after the operator has changed the volume.
    void SendVolume(bool alarm_sounding) const;
    void LightFor(ColourScheme scheme);
    /// Dims it and silences it.
    void SwitchOff();

Q_SIGNALS:
    void KeyPressed(int group, int value);
    /// The selected bearing line is to be turned clockwise by so much.
    void EblKnobTurned(double degrees);
    /// The selected range marker is to be widened by so much on the screen.
    void VrmKnobTurned(int pixels);
    /// Only the sign counts.
    void TransparencyKnobTurned(int step);

private:
    void SetDimmerLevel(int level);

    const KeyPanel& library_;
    const Settings& settings_;
    DeviceState& devices_;
    int KeyboardBrightness;
};

}  // namespace kestrova
