/// The radar module: client or radar-server mode, its start and end with the tasks that read replies, watch the
/// connections and call back, the two sources, the sensor-host list, the echo decoder and the ARPA target store.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "radarlink/radar/arpa_targets.h"
#include "radarlink/radar/echo_decoder.h"
#include "radarlink/radar/radar_network.h"
#include "radarlink/radar/radar_parameters.h"

namespace kestrova::radar {

using CycleCallback = void (*)();
using AlarmCallback = void (*)();
/// The nine arguments of one echo line.
using EchoCallback = void (*)(std::int16_t source, std::int32_t kind, const std::uint8_t* samples,
                              std::uint16_t sample_count, std::uint16_t range_value, std::uint16_t range_index,
                              std::uint16_t sweep, std::uint16_t second_angle, std::int32_t second_angle_flag);

/// The most sensor hosts a listing keeps: every host of the link's host table.
constexpr int kSensorHosts = 128;
/// The clients a radar server serves, each in a slot of its own.
constexpr int kServerClientSlots = 10;
/// A reply line with its line feed and a terminating zero.
constexpr int kReplyLineRoom = 256;

class RadarModule : private LinkListener {
public:
    explicit RadarModule(RadarNetwork& network);
    ~RadarModule() override;
    RadarModule(const RadarModule&) = delete;
    RadarModule& operator=(const RadarModule&) = delete;

    // ---- Mode, start and end
    int SetMode(int mode);
    int Mode() const { return mode_; }
    int Initial(const char* host, CommandCallback callback);
    int End();
    bool Initialised() const { return initialised_; }

    // ---- Sources and hosts
    int SetSource(int index, const char* host, int antenna);
    int GetSource(int index, char* host, std::int32_t* antenna);
    int ChangeHost(const char* host);
    int GetHost(char* host);
    int SensorHostCount(std::int32_t* count);
    int SensorHostName(int index, char* name);

    // ---- Callbacks and settings
    void SetCommandCallback(CommandCallback callback) { reports_.command = callback; }
    void SetCycleCallback(CycleCallback callback) { cycle_ = callback; }
    void SetCycleTick(int passes) { cycle_tick_ = passes; }
    void SetFreeCommandCallback(FreeCommandCallback callback) { reports_.free_command = callback; }
    void SetFreeCommandDataCallback(GetFreeCommandDataCallback callback) { reports_.free_command_data = callback; }
    int SetAlarmCallback(AlarmCallback callback);
    int SetCommandSetting(int index, int value);
    int GetCommandSetting(int index, std::int32_t* value) const;

    // ---- State
    /// 1 connected, 2 not connected (or the connection closed since the last look) after having been, 0 never.
    int Connection(std::int32_t* value, int source);
    int AliveFlag(std::int32_t* count, std::int32_t* counts) const;

    // ---- Echoes
    int SetEchoCallback(EchoCallback callback);
    EchoDecoder& Echoes() { return echoes_; }

    // ---- Parameters
    RadarParameters& Parameters() { return parameters_; }
    /// A request export's sentence, its selectors being values 1, 2, ...
    int Request(int code, int source, std::initializer_list<std::int32_t> selectors);
    /// A setting export; texts fill the code's text values in order.
    int Set(int code, int source, std::initializer_list<std::int32_t> numbers,
            std::initializer_list<const char*> texts = {});
    /// GAIN, ACSEA, ACRAIN: without a picture the current custom picture, 0 when it cannot be read.
    int RequestClutter(int code, int source, std::optional<std::int32_t> picture);
    int SetClutter(int code, int source, std::optional<std::int32_t> picture,
                   std::initializer_list<std::int32_t> numbers);

    // ---- ARPA targets
    int InitialArpa();
    bool ArpaStarted() const { return arpa_started_; }
    ArpaStore& Targets() { return targets_; }
    /// The store place of a source; nothing for an unset source.
    std::optional<ArpaPlace> ArpaPlaceOf(int source) const;

private:
    enum Task { kClientCore, kServerCore, kCommand1, kCommand2, kArpaCommand, kTasks };

    void OnEcho(const std::uint8_t* datagram, int length, int channel) override;
    void OnConnection(int open) override;

    bool StartClient(const char* host);
    bool StartServer();
    bool StartTask(Task task, const char* name, int priority, void (*entry)(intptr_t));
    void StopTask(Task task);

    static void ClientCoreTask(intptr_t self);
    static void ServerCoreTask(intptr_t self);
    static void CommandTask(intptr_t self);
    static void ArpaTask(intptr_t self);
    void CycleStep();
    void Watch();
    void RequestState(int source);
    void Paced();
    bool WaitForValue(int code, int source);
    /// A reply line being put together from the bytes of one link channel and slot.
    struct ReplyLine {
        std::array<char, kReplyLineRoom> text{};
        int length = 0;
        bool in_line = false;
    };
    void ReadReplies(int channel);
    /// Reads what is waiting of one slot; each complete line is handled.
    void ReadLines(int channel, int slot, ReplyLine& line);
    void ReadTargets();
    void DropTransmitState(int source);
    /// The current custom picture of the source, 0 when it cannot be read.
    std::int32_t CurrentPicture(int source);

    static int SourceLookup(int channel, int antenna, void* context);
    static void DeliverLine(const EchoLine& line, void* context);

    RadarNetwork& network_;
    ModuleLock lock_;
    RadarSources sources_{lock_};
    CommandReports reports_;
    RadarParameters parameters_{sources_, lock_, network_, reports_};
    EchoDecoder echoes_{&RadarModule::SourceLookup, &RadarModule::DeliverLine, this};
    ArpaStore targets_;

    std::atomic<int> mode_{0};
    std::atomic<bool> initialised_{false};
    std::atomic<bool> client_started_{false};
    std::atomic<bool> arpa_started_{false};
    std::atomic<int> arpa_resource_{-1};
    std::array<std::atomic<int>, 2> connection_{};
    /// Set when the radar connection closes, cleared when the connection value is next read.
    std::array<std::atomic<bool>, 2> closed_since_read_{};
    std::array<std::array<char, 12>, 2> remembered_{};
    std::array<std::array<char, 12>, 2> watched_{};
    std::vector<std::array<char, 9>> sensor_hosts_;
    std::array<std::atomic<int>, kTasks> tasks_{};

    std::atomic<CycleCallback> cycle_{nullptr};
    std::atomic<AlarmCallback> alarm_{nullptr};
    std::atomic<EchoCallback> echo_{nullptr};
    std::atomic<int> cycle_tick_{100};
    int cycle_counter_ = 0;
    int watch_counter_ = 0;
    int pacing_ = 0;
    std::atomic<int> command_passes_{0};
    std::atomic<int> client_passes_{0};
    std::atomic<int> server_passes_{0};

    /// The shared record the ARPA task takes its alarm settings from (byte 0 its write sequence). Nothing in the
    /// library writes it, so the alarm flags stay off until a writer comes.
    std::array<std::uint8_t, 20> arpa_settings_{};
};

/// Sends every query of the state request for a source through `query`, skipping the codes whose command setting is
/// 1; `waits` is called where the request waits for the range and the current custom picture.
struct StateQuery {
    int code;
    std::array<std::int32_t, 3> selectors;
    int selector_count;
};
/// The queries of the state request up to its waits (steps before the range wait), in order.
const std::vector<StateQuery>& StateRequestHead();

}  // namespace kestrova::radar
