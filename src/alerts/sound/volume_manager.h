/// The loudness of the alert sounds.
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

}  // namespace kestrova
