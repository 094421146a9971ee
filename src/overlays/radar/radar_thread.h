/// Brings the radar link up in its stages, selects the radar by its host name, and watches whether it transmits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "overlays/radar/radar_link_calls.h"

namespace kestrova {

/// The codes that the thread reports.
enum class RadarStatusCode {
    kTransmitting = 0,  ///< the overlay has just been switched on
    kLinkLost = 1,      ///< while the overlay was shown or the radar in stand-by; it is off now
    kStageFailed = 5,   ///< value 1 the stage, value 2 its result
    kNotFound = 6,      ///< the radar's host is not on the network
    kStarting = 7,
    kStandby = 8,  ///< once, until it transmits again or a new start
    /// From the overlay, not the thread: the radar transmits but no turn has come for a while; it ends with the next
    /// turn, which the overlay reports as transmitting.
    kEchoesStopped = 9,
};

struct RadarStatus {
    RadarStatusCode code;
    int value1 = 0, value2 = 0, value3 = 0;
    QString text{};
};

/// What the thread tells its owner. Each is called on the radar thread.
struct RadarThreadEvents {
    std::function<void(const RadarStatus&)> status;
    std::function<void()> show_overlay;
    std::function<void()> hide_overlay;
};

class RadarThread {
public:
    static constexpr int kRunning = 13;
    /// A stage result that means the radar's host was not found.
    static constexpr int kHostMissing = -30;

    /// Created stopped; the first start request starts it. `own_address` only chooses an adapter.
    RadarThread(RadarLinkCalls& calls, RadarThreadEvents events, QString own_address, RmEchoFunc echo_callback);
    /// Asks it to end and waits: the libraries that it started are ended.
    ~RadarThread();
    RadarThread(const RadarThread&) = delete;
    RadarThread& operator=(const RadarThread&) = delete;

    /// A running link goes back to the host check; a failed stage is tried again.
    void RequestStart(const std::string& sensor_host);
    void SwitchRadar(const std::string& sensor_host) { RequestStart(sensor_host); }
    void RequestStop();
    /// Kept by the owner as it shows and hides the overlay.
    void SetOverlayShown(bool shown) { overlay_shown_ = shown; }
    /// The owner is stopped: the thread keeps the link but does not poll.
    void SetOwnerStopped(bool stopped) { owner_stopped_ = stopped; }

    int Stage() const { return stage_; }
    const std::string& StationName() const { return station_name_; }

    /// Stage 11: a sensor host of exactly that name, cut at 8 characters.
    bool IsSensorHostPresent(const std::string& host);

private:
    void Execute(std::stop_token stop);
    void ChooseAddress();
    int RunStage(int stage, const std::string& host);
    void Poll();
    void Report(RadarStatusCode code, int value1 = 0, int value2 = 0);
    std::string Host();
    bool WaitForWake(std::stop_token stop);

    RadarLinkCalls& calls_;
    RadarThreadEvents events_;
    QString own_address_;
    RmEchoFunc echo_callback_;

    IPAddressAndSubnet chosen_{};
    std::string station_name_;
    std::array<std::int32_t, 32> codes_{1};
    std::int16_t transmit_state_ = 99;

    std::atomic<bool> overlay_shown_ = false;
    std::atomic<bool> owner_stopped_ = false;
    std::atomic<bool> standby_reported_ = false;
    /// "Connecting" is on the operator's screen: only the thread touches it.
    bool starting_reported_ = false;
    std::atomic<bool> restart_requested_ = false;
    std::atomic<int> stage_ = 0;
    int result_ = 0;

    std::mutex lock_;
    std::condition_variable_any woken_;
    bool wake_ = false;
    std::string sensor_host_ = "RADAR1";
    std::jthread thread_;  ///< Last: it stops and is joined before the rest goes.
};

}  // namespace kestrova
