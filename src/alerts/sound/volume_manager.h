/// The loudness of the alert sounds: the master output, and the wave output under it.
#pragma once

#include <memory>
#include <optional>

namespace kestrova {

class HostControl;

/// Sets the system mixer's master volume where the host allows the mixer and the mixer has that control, and
/// otherwise only our own stream.
class VolumeManager {
public:
    static constexpr int kMaximum = 65535;

    /// Leaves the system mixer as it is until a volume is set, but asks it for its master control at once.
    VolumeManager(HostControl& host, int alarm_volume);

    /// A value outside 0 to `kMaximum` is ignored.
    void SetMasterVolume(int value);
    /// Of our own stream, 0 to 1.
    double StreamVolume() const { return stream_volume_; }
    /// Whether the mixer's master control is in use. None while the mixer has not answered yet.
    std::optional<bool> ControlAvailable() const { return control_available_; }

private:
    void TakeAnswer(bool found);
    /// Our own stream carries the alarm volume.
    void UseOwnStream();

    HostControl& host_;
    double stream_volume_;
    int alarm_volume_;
    std::optional<bool> control_available_;
    std::shared_ptr<VolumeManager*> self_;  ///< Lets a late answer of the mixer find this, or find it gone.
};

/// The system mixer's wave output, in per cent. Without the host's leave to use the mixer it has no range.
class VolumeWaveManager {
public:
    explicit VolumeWaveManager(HostControl& host) : host_(host) {}

    /// -1 without a mixer to use.
    int GetMinimum() const;
    int GetMaximum() const;
    /// A value outside the range is ignored.
    void SetWaveOutputVolume(int value);

private:
    bool ControlAvailable() const;

    HostControl& host_;
};

/// At start-up: where the mixer has a wave output, it goes to the middle of its range, so that the alarm volume is the
/// master's alone.
void SetWaveOutputToMiddle(HostControl& host);

}  // namespace kestrova
