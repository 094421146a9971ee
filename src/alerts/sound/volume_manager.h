/// The loudness of the alert sounds: the master output, and the wave output under it.
#pragma once

namespace kestrova {

class HostControl;

/// Sets the system mixer where the host allows it, and otherwise only our own stream.
class VolumeManager {
public:
    static constexpr int kMaximum = 65535;

    /// Leaves the system mixer as it is until a volume is set.
    VolumeManager(HostControl& host, int alarm_volume);

    /// A value outside 0 to `kMaximum` is ignored.
    void SetMasterVolume(int value);
    /// Of our own stream, 0 to 1.
    double StreamVolume() const { return stream_volume_; }

private:
    HostControl& host_;
    double stream_volume_;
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

/// At start-up: the wave output goes to the middle of its range, so that the alarm volume is the master's alone.
void SetWaveOutputToMiddle(HostControl& host);

}  // namespace kestrova
