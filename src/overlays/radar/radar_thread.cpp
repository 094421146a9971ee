/*
 * Starts the radar library in twelve stages on a thread of its own, then polls the link and tells
 * the owner when to show or hide the overlay. RequestStart leaves the host name under the lock,
 * raises the restart flag and wakes the thread, which it creates on first use. Execute climbs from
 * the stage it last reached; a result other than 0 ends the climb, and the stage stays where it
 * failed until a new start. Polling begins once every stage has passed. The library is ended by
 * the same thread as it leaves.
 */
#include "overlays/radar/radar_thread.h"

#include <array>
#include <chrono>
#include <cstring>

#include "platform/thread_name.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

// A change in the radar's state may go unnoticed for this long, as nothing but a new start or a
// stop cuts the wait short.
constexpr auto kPollInterval = 5000ms;
/// Stage 10 gives the network the time to announce its hosts.
constexpr auto kAnnouncementWait = 5000ms;
// The state that RmcGetTxStby gives while the radar transmits; Poll takes every other state for
// stand-by.
constexpr int kTransmitting = 2;
constexpr int kHostNameBytes = 9;
constexpr int kLastStartStage = 12;

// The buffer starts zeroed and at most 8 bytes are copied, so the ninth always ends the string.
// "RADAR1" leaves three zeros.
std::array<char, kHostNameBytes> HostBuffer(const std::string& name) {
    std::array<char, kHostNameBytes> buffer{};
    std::memcpy(buffer.data(), name.data(), std::min<std::size_t>(name.size(), kHostNameBytes - 1));
    return buffer;
}

/// The radar library's command and cycle callbacks: the overlay needs neither.
void RadarCommandCallback(std::int32_t, std::int32_t) {}
void RadarCycleCallback() {}

}  // namespace

RadarThread::RadarThread(RadarLinkCalls& calls, RadarThreadEvents events, QString own_address, RmEchoFunc echo_callback)
    : calls_(calls), events_(std::move(events)), own_address_(std::move(own_address)), echo_callback_(echo_callback) {}

// The stages do not look at the stop request, so a join during the climb waits for all that
// remain, the five seconds of stage 10 included.
RadarThread::~RadarThread() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

void RadarThread::RequestStart(const std::string& sensor_host) {
    {
        std::lock_guard lock(lock_);
        sensor_host_ = sensor_host;
        // From 13 back to 11: the host check and the choice of radar run again, while the library
        // set up by stages 1 to 10 is not initialised twice. A lower stage is kept, so a failure
        // at 3 resumes at 3.
        if (stage_ > kLastStartStage) stage_ = 11;
        restart_requested_ = true;
        standby_reported_ = false;
        // Set under the lock, so that the thread cannot test it, miss it and then sleep through
        // the request.
        wake_ = true;
    }
    woken_.notify_all();
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
        NameThread(thread_, "radar overlay");
    }
}

void RadarThread::RequestStop() {
    if (thread_.joinable()) thread_.request_stop();
    woken_.notify_all();
}

std::string RadarThread::Host() {
    std::lock_guard lock(lock_);
    return sensor_host_;
}

void RadarThread::Report(RadarStatusCode code, int value1, int value2) {
    // Any later report clears this, so Poll can tell whether "connecting" is still the last thing
    // said.
    starting_reported_ = code == RadarStatusCode::kStarting;
    if (events_.status) events_.status({code, value1, value2});
}

void RadarThread::ChooseAddress() {
    chosen_ = ChooseLocalAddress(calls_.LocalAddresses(), ParseOctets(own_address_).value_or(Octets{}));
    station_name_ = kestrova::StationName(chosen_);
}

bool RadarThread::IsSensorHostPresent(const std::string& host) {
    std::int32_t count = 0;
    const int result = calls_.RmGetSensorHostCount(&count);
    // A result of -2 still counts as an answer if hosts were counted; any other failure means
    // absent.
    if ((result != 0 && result != -2) || count == 0) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::array<char, kHostNameBytes> name{};
        // A name that cannot be read is passed over, so that it does not hide the hosts after it.
        if (calls_.RmGetSensorHostName(i, name.data()) != 0) continue;
        name.back() = 0;
        if (std::string(name.data()) == host) return true;
    }
    return false;
}

int RadarThread::RunStage(int stage, const std::string& host) {
    const std::array<char, kHostNameBytes> empty{};
    switch (stage) {
        case 1:
            if (const int result = calls_.InitialITRON(); result != 0) return result;
            return calls_.NcSetNetworkIpAddress(chosen_.address);
        case 2: return calls_.NcSetNetworkSubnetMask(chosen_.mask);
        case 3: {
            const std::array<char, kHostNameBytes> name = HostBuffer(station_name_);
            return calls_.NcInitialQuorraCommon(name.data(), codes_.data());
        }
        case 4: return calls_.RmSetCommandCallbackFunc(RadarCommandCallback);
        case 5: return calls_.RmSetCycleCallbackFunc(RadarCycleCallback);
        case 6: return calls_.RmSetEchoCallbackFunc(echo_callback_);
        case 7: return calls_.RmSetServerClientMode(0);
        case 8: return calls_.RmInitialModule(empty.data(), nullptr);
        case 9: return calls_.RmSetEchoSweepTotal(1);
        case 10: {
            int result = calls_.RmSetEchoInterpolationFunc(1);
            if (result == 0) result = calls_.RmSetRadarSource(1, empty.data(), 0);
            // Whatever the result: the hosts of the network announce themselves meanwhile. A stop takes effect after.
            std::this_thread::sleep_for(kAnnouncementWait);
            return result;
        }
        // An absent host is no library error: its own code lets Execute report it as not found
        // rather than as a failed stage.
        case 11: return IsSensorHostPresent(host) ? 0 : kHostMissing;
        case 12: {
            const std::array<char, kHostNameBytes> name = HostBuffer(host);
            return calls_.RmSetRadarSource(0, name.data(), 0);
        }
        default: return 0;
    }
}

bool RadarThread::WaitForWake(std::stop_token stop) {
    std::unique_lock lock(lock_);
    woken_.wait_for(lock, stop, kPollInterval, [this] { return wake_; });
    // Taking the wake back makes one request end one wait; left set, it would turn the next waits
    // into a busy loop.
    return std::exchange(wake_, false);
}

// Sorts the link into lost, transmitting or stand-by, and reports a lasting state once. Polls that
// find stand-by, stand-by, lost, lost report stand-by once and the loss once, because the loss
// also clears the stand-by mark.
void RadarThread::Poll() {
    std::int32_t connection = 0;
    std::int16_t state = 0, antenna = 0;
    std::int32_t x3 = 0, x4 = 0;
    bool failed = calls_.RmGetConnectionEx(&connection, 0) != 0;
    if (!failed) failed = calls_.RmcGetTxStby(0, &state, &antenna, &x3, &x4) != 0;
    // A dropped link reads 2: only 1 is connected. What the radar said before the drop no longer holds.
    const bool lost = failed || connection != 1 || !IsSensorHostPresent(Host());
    if (lost) {
        transmit_state_ = 99;
        // A radar in stand-by that is lost is lost too; once it is back, it says again whether it transmits.
        const bool was_heard = overlay_shown_ || standby_reported_.exchange(false);
        if (overlay_shown_) {
            if (events_.hide_overlay) events_.hide_overlay();
            overlay_shown_ = false;
        }
        if (was_heard) Report(RadarStatusCode::kLinkLost);
        return;
    }
    transmit_state_ = state;
    if (transmit_state_ == kTransmitting) {
        standby_reported_ = false;
        if (!overlay_shown_) {
            overlay_shown_ = true;
            if (events_.show_overlay) events_.show_overlay();
            Report(RadarStatusCode::kTransmitting);
        } else if (starting_reported_) {
            // A new start (another radar chosen) while the echoes are shown: its "connecting" gives way once the radar
            // answers, though the overlay never went.
            Report(RadarStatusCode::kTransmitting);
        }
        return;
    }
    if (overlay_shown_) {
        overlay_shown_ = false;
        if (events_.hide_overlay) events_.hide_overlay();
    }
    if (!standby_reported_.exchange(true)) Report(RadarStatusCode::kStandby);
}

void RadarThread::Execute(std::stop_token stop) {
    ChooseAddress();
    while (!stop.stop_requested()) {
        if (restart_requested_.exchange(false)) {
            result_ = 0;
            Report(RadarStatusCode::kStarting);
        }
        const std::string host = Host();
        for (int stage = 1; stage <= kLastStartStage; ++stage) {
            // Skips the stages already passed and, after a failure, all the later ones, so stage_
            // still names the one that failed.
            if (result_ != 0 || stage_ > stage) continue;
            stage_ = stage;
            result_ = RunStage(stage, host);
        }
        if (result_ == 0 && stage_ <= kLastStartStage) {
            stage_ = kRunning;
        } else if (result_ == kHostMissing) {
            Report(RadarStatusCode::kNotFound);
        } else if (result_ != 0) {
            Report(RadarStatusCode::kStageFailed, stage_, result_);
        }
        while (!stop.stop_requested() && !restart_requested_) {
            WaitForWake(stop);
            if (stop.stop_requested() || restart_requested_) break;
            // After a failure the stage is below 13, so the thread only waits here for a new
            // start: a missing host is not looked for again by itself.
            if (owner_stopped_ || stage_ < kRunning) continue;
            Poll();
        }
    }
    // Ended in the reverse order of the start, and only what succeeded: a failure at stage 8
    // leaves stage_ at 8, so the module is not ended but the common part is.
    if (stage_ > 8) calls_.RmEndModule(0);
    if (stage_ > 3) calls_.NcEndQuorraCommon(0);
}

}  // namespace kestrova
