/*
 * Runs a radar link either as client (mode 0) or as radar server, using tasks that carry the
 * module's pointer as their start code. In client mode the core task drives the cycle callback and
 * checks both sources, sending a source's full state request when it comes up or its host changes.
 * Command tasks build reply lines byte by byte and hand them to the parameter store, which the
 * state request in turn reads while it waits for answers. Echo datagrams arrive through the
 * listener and leave through the decoder's two static hooks. ARPA targets have a task of their
 * own, started separately by InitialArpa.
 */
#include "radarlink/radar/radar_module.h"

#include <cstring>

#include "radarlink/corvel/corvel.h"
#include "radarlink/itron/itron.h"

namespace kestrova::radar {
namespace {

constexpr int kTxStbyCode = 0x69;
constexpr int kRangeCode = 0x62;
constexpr int kPictureAllCode = 0x66;
constexpr int kPictureCode = 0x67;
constexpr int kPulseWidthCode = 0x68;
// Counted in passes of ClientCoreTask, each of which also sleeps one time unit.
constexpr int kWatchEvery = 100;
constexpr int kPacedQueries = 10;
constexpr int kWaitReads = 100;
constexpr int kAgeEvery = 20;
// ReadReply's result that ends a read pass just as 0 does; other results besides 1 also discard
// the line in progress.
constexpr int kNothingWaiting = -999;

bool IsClutter(int code) {
    return code >= 0x63 && code <= 0x65;
}
// The number of values that come before the picture in a clutter sentence. The picture goes one
// place after them: value 5 for code 0x64, value 4 for 0x63 and 0x65.
int ClutterCount(int code) {
    return code == 0x64 ? 4 : 3;
}

// Builds the fixed opening of a state request in sending order. Both 0x62 and 0x66 must stay in
// it, because RequestState afterwards waits for their answers and would otherwise run through its
// full wait unless the values were already stored.
std::vector<StateQuery> MakeStateRequestHead() {
    std::vector<StateQuery> queries;
    auto one = [&](int code) { queries.push_back({code, {}, 0}); };
    // Both ends are included, so each(0xA1, 0, 99) adds 100 queries with the selectors 0 to 99.
    // The count of 1 means that only the first of the three selector places is sent on.
    auto each = [&](int code, int from, int to) {
        for (int i = from; i <= to; ++i) queries.push_back({code, {i, 0, 0}, 1});
    };
    auto range = [&](int first, int last) {
        for (int code = first; code <= last; ++code) one(code);
    };
    one(0x8C);
    queries.push_back({kPictureAllCode, {-1, 0, 0}, 1});
    for (int code : {0x62, 0x61, 0x63, 0x64, 0x65, 0x69, 0x6D, 0x6E, 0x70}) one(code);
    range(0x73, 0x77);
    each(0x78, 0, 1);
    for (int code : {0x7A, 0x7C, 0x7D, 0x7E, 0x7F}) one(code);
    for (int code : {0x80, 0x81, 0x82}) each(code, 0, 1);
    one(0x83);
    each(0x84, 0, 1);
    range(0x85, 0x8B);
    range(0x8D, 0x95);
    one(0x96);
    each(0x98, 0, 1);
    // The guard fans of zone 0 and zone 1: one query each, under the setting of its own code.
    queries.push_back({0x99, {0, 0, 0}, 1});
    queries.push_back({0x9A, {1, 0, 0}, 1});
    each(0x9B, 0, 1);
    range(0x9C, 0x9F);
    each(0xA1, 0, 99);
    one(0xA3);
    one(0xA6);
    each(0xA9, 0, 1);
    range(0xAA, 0xAF);
    one(0xB0);
    one(0xB2);
    each(0xB3, 0, 3);
    for (int code : {0xB4, 0xB5, 0xB6, 0xB8, 0xBB, 0xBC, 0xBD}) one(code);
    range(0xBF, 0xC7);
    for (int code : {0xCA, 0xD0, 0xD1, 0xD5, 0xD7, 0xF4}) one(code);
    range(0xF8, 0xFD);
    one(0xFF);
    return queries;
}

}  // namespace

const std::vector<StateQuery>& StateRequestHead() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later state requests reuse the same list.
    static const std::vector<StateQuery> queries = MakeStateRequestHead();
    return queries;
}

RadarModule::RadarModule(RadarNetwork& network) : network_(network) {}

// The tasks are stopped before the listener is removed, and both happen before the members go, so
// the network keeps no pointer to a module that no longer exists.
RadarModule::~RadarModule() {
    End();
    network_.Listen(nullptr);
}

// ---- Mode, start and end ---------------------------------------------------------------------------------------

int RadarModule::SetMode(int mode) {
    // The mode decides which tasks run and how sources are looked up, so it can change only before
    // Initial or after End.
    if (initialised_) return -3;
    mode_ = mode;
    return 0;
}

// Returns -3 when already initialised, -4 for a bad host name and -1 when the lock or a task
// cannot be had. The host is checked in server mode too, although only a client connects to it. A
// null callback keeps the one set earlier through SetCommandCallback, and a callback given here
// stays registered even if a later step fails.
int RadarModule::Initial(const char* host, CommandCallback callback) {
    if (initialised_) return -3;
    if (callback != nullptr) reports_.command = callback;
    if (!IsHostName(host)) return -4;
    // The lock number is taken once and kept, so a second Initial after End goes on with the same
    // lock.
    if (lock_.Number() < 0 && !lock_.Take()) return -1;
    const bool server = mode_ != 0;
    sources_.SetServerMode(server);
    const bool started = server ? StartServer() : StartClient(host);
    if (!started) {
        // A module without its reader tasks would report success and never hear its radar.
        for (int task = 0; task < kTasks; ++task)
            if (task != kArpaCommand) StopTask(static_cast<Task>(task));
        return -1;
    }
    initialised_ = true;
    return 0;
}

// Registers the module as listener before connecting, so that connection events and echoes from
// the new link already have a receiver. Only client mode registers; a server gets neither OnEcho
// nor OnConnection.
bool RadarModule::StartClient(const char* host) {
    network_.Listen(this);
    network_.InitialClient();
    {
        ModuleGuard guard(lock_);
        network_.ConnectServer(host);
    }
    sources_.SetFirst(host);
    if (!StartTask(kClientCore, "RadarClientCoreTask", 5, &RadarModule::ClientCoreTask)) return false;
    if (!StartTask(kCommand1, "RadarCommandTask1", 4, &RadarModule::CommandTask)) return false;
    if (!StartTask(kCommand2, "RadarCommandTask2", 4, &RadarModule::CommandTask)) return false;
    connection_[0] = 0;
    connection_[1] = 0;
    // Opens ChangeHost and GetHost, which return -3 until a client start has succeeded.
    client_started_ = true;
    return true;
}

bool RadarModule::StartServer() {
    network_.InitialServer();
    if (!StartTask(kServerCore, "RadarServerCoreTask", 5, &RadarModule::ServerCoreTask)) return false;
    // A server needs one command task: it runs on channel 0 and goes through all client slots
    // itself.
    return StartTask(kCommand1, "RadarCommandTask1", 4, &RadarModule::CommandTask);
}

// Creates and starts one task and reports whether both steps worked. The extended information
// stays 0; the object reaches the entry function through the start code given to sta_tsk.
bool RadarModule::StartTask(Task task, const char* name, int priority, void (*entry)(intptr_t)) {
    TaskSpec spec;
    spec.attribute = 1;
    spec.extended_info = 0;
    spec.entry = entry;
    spec.priority = priority;
    spec.stack_size = 4096;
    spec.name = name;
    const int id = acre_tsk(spec);
    if (id <= 0) return false;
    // The id is stored before the task starts, since CommandTask compares its own id with this
    // table to learn its channel.
    tasks_[task] = id;
    if (sta_tsk(id, reinterpret_cast<intptr_t>(this)) != kOk) {
        StopTask(task);
        return false;
    }
    return true;
}

void RadarModule::StopTask(Task task) {
    // Taking the id out atomically means that two overlapping stops terminate a task once; the
    // second finds 0 and does nothing.
    const int id = tasks_[task].exchange(0);
    if (id > 0) ter_tsk(id);
}

// Stops the tasks and clears the echo, cycle and command callbacks, so these must be set again
// before the next use. The mode, the alarm callback, the lock and the ARPA resource number are
// kept. Calling it when nothing runs is harmless, and it returns 0 in every case.
int RadarModule::End() {
    StopTask(kServerCore);
    StopTask(kCommand1);
    StopTask(kClientCore);
    StopTask(kCommand2);
    echo_ = nullptr;
    echoes_.StartDelivery();
    cycle_ = nullptr;
    reports_.command = nullptr;
    reports_.free_command = nullptr;
    reports_.free_command_data = nullptr;
    StopTask(kArpaCommand);
    arpa_started_ = false;
    initialised_ = false;
    return 0;
}

// ---- Sources and hosts -------------------------------------------------------------------------------------------

int RadarModule::SetSource(int index, const char* host, int antenna) {
    return sources_.Bind(index, host, antenna,
                         [this](const char* name, int channel) { return network_.ConnectServerEx(name, channel); });
}

// The host buffer needs room for kHostNameLength + 1 bytes. Bad arguments give -4 and an unset
// source gives -3, and in both cases the outputs are left untouched.
int RadarModule::GetSource(int index, char* host, std::int32_t* antenna) {
    if (host == nullptr || antenna == nullptr || index < 0 || index > 1) return -4;
    const auto source = sources_.Get(index);
    if (!source || !source->valid) return -3;
    std::memcpy(host, source->host.data(), kHostNameLength + 1);
    *antenna = source->antenna;
    return 0;
}

// Nothing is requested here. The next Watch that finds the source connected sees a host other than
// the remembered one and sends the state request, even if the connection never showed as lost.
int RadarModule::ChangeHost(const char* host) {
    if (!IsHostName(host)) return -4;
    if (!client_started_) return -3;
    {
        ModuleGuard guard(lock_);
        network_.ConnectServer(host);
    }
    sources_.SetFirst(host);
    return 0;
}

int RadarModule::GetHost(char* host) {
    if (host == nullptr) return -4;
    if (!client_started_) return -3;
    const auto source = sources_.Get(0);
    std::memcpy(host, source->host.data(), kHostNameLength + 1);
    return 0;
}

int RadarModule::SensorHostCount(std::int32_t* count) {
    if (count == nullptr) return -4;
    // Every host offering the radar is listed, not the first few: each console announces the radar function
    // too, and with a handful of consoles heard first the radar itself would be left out.
    std::vector<char> names(static_cast<std::size_t>(kSensorHosts) * 9, 0);
    // Names come back in slots of nine bytes, so name i starts at byte 9 * i. The call is made
    // before the lock is taken, which then covers only the replacement of the list.
    const int found = network_.ConnectionHosts(names.data(), kSensorHosts, network_.FunctionCode());
    ModuleGuard guard(lock_);
    sensor_hosts_.clear();
    // A negative count from the network skips the loop, leaves the list empty and so ends in -2.
    for (int i = 0; i < std::min(found, kSensorHosts); ++i) {
        std::array<char, 9> name{};
        // Eight bytes are copied and the ninth keeps its initial zero, so each stored name is
        // terminated even when it fills all eight.
        std::memcpy(name.data(), names.data() + static_cast<std::ptrdiff_t>(i) * 9, 8);
        sensor_hosts_.push_back(name);
    }
    if (sensor_hosts_.empty()) return -2;
    *count = static_cast<std::int32_t>(sensor_hosts_.size());
    return 0;
}

// The index refers to the list left by the last SensorHostCount, so that call must come first. The
// buffer needs nine bytes.
int RadarModule::SensorHostName(int index, char* name) {
    if (name == nullptr) return -4;
    ModuleGuard guard(lock_);
    if (index < 0 || index >= static_cast<int>(sensor_hosts_.size())) return -4;
    std::memcpy(name, sensor_hosts_[static_cast<std::size_t>(index)].data(), 9);
    return 0;
}

// ---- Callbacks and settings -------------------------------------------------------------------------------------

int RadarModule::SetAlarmCallback(AlarmCallback callback) {
    AlarmCallback none = nullptr;
    return alarm_.compare_exchange_strong(none, callback) ? -1 : 0;
}

// The index is the command code itself. A value of 1 leaves that code out of the state request, as
// RequestState tests; values outside 0 to 2 are refused.
int RadarModule::SetCommandSetting(int index, int value) {
    if (index < 0 || index > 255 || value < 0 || value > 2) return -4;
    reports_.settings[static_cast<std::size_t>(index)] = value;
    return 0;
}

int RadarModule::GetCommandSetting(int index, std::int32_t* value) const {
    if (index < 0 || index > 255 || value == nullptr) return -4;
    *value = reports_.settings[static_cast<std::size_t>(index)];
    return 0;
}

// ---- State -----------------------------------------------------------------------------------------------------

int RadarModule::Connection(std::int32_t* value, int source) {
    if (value == nullptr || source < 0 || source > 1) return -4;
    *value = 0;
    const int code = network_.FunctionCode();
    if (mode_ != 0) {
        *value = network_.WatchClient(0, code) == 0 ? 1 : 0;
        return 0;
    }
    ModuleGuard guard(lock_);
    const auto bound = sources_.Get(source);
    const int watched = network_.WatchServer(bound->host.data(), code);
    // A radar that takes each connection and closes it at once is connected for a moment at a time: a connection
    // that closed since the last look did not hold, though another may have been opened since.
    const bool held = !closed_since_read_[static_cast<std::size_t>(source)].exchange(false);
    *value = watched == 0 && held ? 1 : watched == -1 || watched == 0 ? 2 : 0;
    return 0;
}

// The caller's array needs two places. The counters carry no meaning by themselves; a change
// between two calls shows that the command and core loops are still turning.
int RadarModule::AliveFlag(std::int32_t* count, std::int32_t* counts) const {
    if (count == nullptr || counts == nullptr) return -4;
    counts[0] = command_passes_;
    counts[1] = mode_ != 0 ? server_passes_.load() : client_passes_.load();
    *count = 2;
    return 0;
}

// ---- Tasks -------------------------------------------------------------------------------------------------------

void RadarModule::ClientCoreTask(intptr_t self) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto& module = *reinterpret_cast<RadarModule*>(self);
    while (!tsk_stopping()) {
        module.CycleStep();
        if (module.watch_counter_ >= kWatchEvery) {
            // Watch may send a whole state request from within this task. Until it returns, the
            // cycle callback is not called and the pass counter stands still.
            module.Watch();
            module.watch_counter_ = 1;
        } else {
            ++module.watch_counter_;
        }
        dly_tsk(1);
        ++module.client_passes_;
    }
}

void RadarModule::ServerCoreTask(intptr_t self) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto& module = *reinterpret_cast<RadarModule*>(self);
    while (!tsk_stopping()) {
        module.CycleStep();
        dly_tsk(1);
        ++module.server_passes_;
    }
}

// With the default tick of 100 the first callback comes on pass 101, as the counter starts at 0,
// and then every 100 passes, as it restarts at 1.
void RadarModule::CycleStep() {
    if (cycle_counter_ >= cycle_tick_) {
        if (const CycleCallback callback = cycle_; callback != nullptr) callback();
        cycle_counter_ = 0;
    }
    ++cycle_counter_;
}

// Turns the network's answer into the states 1 (connected), 2 (lost) and 0 (anything else), and
// acts on the changes. A state request is due when the old state was 0 or when the bound host
// differs from the one last asked.
void RadarModule::Watch() {
    for (int source = 0; source < 2 && !tsk_stopping(); ++source) {
        const int code = network_.FunctionCode();
        int result;
        {
            // The lock covers the check alone. RequestState sends many queries with sleeps between
            // them and must not keep other users of the lock out for that long.
            ModuleGuard guard(lock_);
            result = network_.WatchServer(sources_.Get(source)->host.data(), code);
        }
        const int old = connection_[source];
        auto& remembered = remembered_[static_cast<std::size_t>(source)];
        auto& copy = watched_[static_cast<std::size_t>(source)];
        int now;
        if (result == 0) {
            now = 1;
            if (const auto bound = sources_.Get(source); bound->valid) copy = bound->host;
            if (old == 0 || copy != remembered) {
                RequestState(source);
                remembered = copy;
            }
        } else if (result == -1) {
            now = 2;
            // Forgetting the host makes it differ again when the link returns, so going 1, 2, 1
            // triggers a new state request although the host is the same.
            if (old == 0 || old == 1) remembered.fill(0);
            // The transmit state of a radar that is gone is no longer known.
            if (old == 1) DropTransmitState(source);
        } else {
            now = 0;
        }
        connection_[source] = now;
    }
}

// Only a close matters here. The event names no source, so both are marked; state 0 also makes the
// next successful Watch ask for the full state again.
void RadarModule::OnConnection(int open) {
    if (open != 0) return;
    connection_[0] = 0;
    connection_[1] = 0;
    closed_since_read_[0] = true;
    closed_since_read_[1] = true;
    DropTransmitState(0);
    DropTransmitState(1);
}

void RadarModule::DropTransmitState(int source) {
    parameters_.Forget(kTxStbyCode, source);
}

// Lets ten queries through and sleeps one time unit on the eleventh, so that a long state request
// does not flood the link.
void RadarModule::Paced() {
    if (++pacing_ > kPacedQueries) {
        dly_tsk(1);
        pacing_ = 0;
    }
}

// Polls the stored value up to 100 times with a sleep after each miss. The replies are stored by a
// command task, so this works only while that task is running. False means that time ran out or
// the task is stopping.
bool RadarModule::WaitForValue(int code, int source) {
    for (int read = 0; read < kWaitReads && !tsk_stopping(); ++read) {
        int result;
        if (code == kRangeCode) {
            std::int16_t index = 0, table = 0;
            const OutValue outs[] = {Out(&index), Out(&table)};
            result = parameters_.Read(kRangeCode, source, nullptr, outs);
        } else {
            std::int32_t picture = -1;
            std::array<std::int16_t, 26> values{};
            result = parameters_.ReadCustomPictureAll(source, &picture, values.data());
        }
        if (result == 0) return true;
        dly_tsk(1);
    }
    return false;
}

// Asks a source for everything in a fixed order: the head list, a wait for range and current
// picture, then the picture items, pulse widths and whole pictures. A missing answer does not end
// the request; the waits merely give up. Codes whose setting is 1 are neither asked nor waited
// for.
void RadarModule::RequestState(int source) {
    auto wanted = [&](int code) { return reports_.Setting(code) != 1; };
    for (const StateQuery& query : StateRequestHead()) {
        if (tsk_stopping()) break;
        if (!wanted(query.code)) continue;
        if (IsClutter(query.code)) {
            RequestClutter(query.code, source, std::nullopt);
        } else {
            ParameterValues values;
            // Selectors count from 0 in the query and from 1 in the values.
            for (int i = 0; i < query.selector_count; ++i) values[i + 1] = query.selectors[static_cast<std::size_t>(i)];
            parameters_.Request(query.code, source, values);
        }
        Paced();
    }
    if (wanted(kRangeCode)) WaitForValue(kRangeCode, source);
    if (wanted(kPictureAllCode)) WaitForValue(kPictureAllCode, source);

    std::int32_t current = -1;
    {
        std::array<std::int16_t, 26> values{};
        parameters_.ReadCustomPictureAll(source, &current, values.data());
    }
    if (wanted(kPictureCode))
        for (int item = 0; item < 26 && !tsk_stopping(); ++item) {
            Request(kPictureCode, source, {current, item});
            Paced();
        }
    if (wanted(kPulseWidthCode)) {
        auto pictures = [&](int picture) {
            for (int table = 0; table < 4; ++table)
                for (int index = 0; index < 22 && !tsk_stopping(); ++index) {
                    Request(kPulseWidthCode, source, {0, index, table, picture});
                    Paced();
                }
        };
        // Each picture takes 4 * 22 = 88 queries. When the current picture is 0 to 11, the other
        // eleven go first and its own 88 come last.
        for (int picture = 0; picture < 12; ++picture)
            if (picture != current) pictures(picture);
        pictures(current);
    }
    if (wanted(kPictureAllCode)) {
        for (int picture = 0; picture < 12 && !tsk_stopping(); ++picture) {
            Request(kPictureAllCode, source, {picture});
            Paced();
        }
        Request(kPictureAllCode, source, {-1});
        Paced();
    }
    pacing_ = 0;
}

void RadarModule::CommandTask(intptr_t self) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    auto& module = *reinterpret_cast<RadarModule*>(self);
    const int own = vget_tid();
    int channel = -1;
    // Both command tasks share this entry and tell their channel from the id table: kCommand1
    // reads channel 0, kCommand2 channel 1. If the id has not turned up after 1000 tries, the task
    // ends without reading.
    for (int tries = 0; tries < 1000 && channel < 0 && !tsk_stopping(); ++tries) {
        if (own == module.tasks_[kCommand1])
            channel = 0;
        else if (own == module.tasks_[kCommand2])
            channel = 1;
        else
            dly_tsk(1);
    }
    if (channel < 0) return;
    module.ReadReplies(channel);
}

void RadarModule::ReadReplies(int channel) {
    // A server reads the lines of each of its clients, each client's line apart from the others'.
    const int slots = mode_ != 0 ? kServerClientSlots : 1;
    // Kept across passes, so a line that has only half arrived is continued on the next one.
    std::array<ReplyLine, kServerClientSlots> lines{};
    while (!tsk_stopping()) {
        for (int slot = 0; slot < slots && !tsk_stopping(); ++slot)
            ReadLines(channel, slot, lines[static_cast<std::size_t>(slot)]);
        dly_tsk(5);
        ++command_passes_;
    }
}

// Drains one slot until nothing waits. A '$' starts a line afresh even in the middle of another,
// bytes outside a line are skipped, and a line feed completes it.
void RadarModule::ReadLines(int channel, int slot, ReplyLine& line) {
    std::uint8_t byte = 0;
    for (int result = network_.ReadReply(channel, slot, &byte); result != 0 && result != kNothingWaiting;
         result = network_.ReadReply(channel, slot, &byte)) {
        // A failed read may have lost bytes, so the partial line is given up and reading resumes
        // at the next '$'.
        if (result != 1) {
            line.in_line = false;
            continue;
        }
        if (byte == '$') {
            line.in_line = true;
            line.text[0] = '$';
            line.length = 1;
            continue;
        }
        if (!line.in_line) continue;
        // The last byte that can be stored goes to index 254, which leaves index 255 for the
        // terminating zero.
        if (line.length >= kReplyLineRoom - 1) {
            // Longer than any radar sentence: the line is dropped, never written past its buffer.
            line.in_line = false;
            continue;
        }
        line.text[static_cast<std::size_t>(line.length++)] = static_cast<char>(byte);
        if (byte == '\n') {
            line.text[static_cast<std::size_t>(line.length)] = 0;
            line.in_line = false;
            parameters_.HandleLine(line.text.data(), channel);
        }
    }
}

// ---- Echoes ------------------------------------------------------------------------------------------------------

int RadarModule::SetEchoCallback(EchoCallback callback) {
    // Stored before StartDelivery, so lines delivered from then on meet the new callback. A null
    // callback makes DeliverLine drop them.
    echo_ = callback;
    echoes_.StartDelivery();
    return 0;
}

void RadarModule::OnEcho(const std::uint8_t* datagram, int length, int channel) {
    if (datagram == nullptr || length <= 0) return;
    echoes_.Decode(datagram, static_cast<std::size_t>(length), channel);
}

int RadarModule::SourceLookup(int channel, int antenna, void* context) {
    return static_cast<RadarModule*>(context)->sources_.Find(channel, antenna);
}

void RadarModule::DeliverLine(const EchoLine& line, void* context) {
    // Loaded once, so a callback cleared by End in the meantime cannot turn null between the test
    // and the call.
    const EchoCallback callback = static_cast<RadarModule*>(context)->echo_;
    if (callback == nullptr) return;
    callback(line.source, static_cast<std::int32_t>(line.kind), line.samples, line.sample_count, line.range_value,
             line.range_index, line.sweep, line.second_angle, line.second_angle_flag);
}

// ---- Parameters --------------------------------------------------------------------------------------------------

int RadarModule::Request(int code, int source, std::initializer_list<std::int32_t> selectors) {
    ParameterValues values;
    int value = 1;
    for (std::int32_t selector : selectors) values[value++] = selector;
    return parameters_.Request(code, source, values);
}

// Numbers become values 1, 2 and so on, while texts are placed by the code's field table. A null
// text returns -4 before anything is sent.
int RadarModule::Set(int code, int source, std::initializer_list<std::int32_t> numbers,
                     std::initializer_list<const char*> texts) {
    ParameterValues values;
    int value = 1;
    for (std::int32_t number : numbers) values[value++] = number;
    const ParameterEntry& entry = Parameter(code);
    auto text = texts.begin();
    for (int i = 0; i < entry.field_count && text != texts.end(); ++i) {
        const FieldEntry& field = entry.fields[static_cast<std::size_t>(i)];
        if (field.wire != Wire::kText) continue;
        for (int r = 0; r < field.repeat && text != texts.end(); ++r, ++text) {
            if (*text == nullptr) return -4;
            // Field values count from 1 and text places from 0: a text field at value 3 with
            // repeat 2 fills places 2 and 3.
            const int at = field.value - 1 + r;
            values.text[static_cast<std::size_t>(at)] = *text;
        }
    }
    if (text != texts.end()) {
        // Texts without a field of their own (the free command's) fill the values in order.
        for (std::size_t slot = 0; text != texts.end() && slot < values.text.size(); ++slot)
            if (values.text[slot] == nullptr) {
                if (*text == nullptr) return -4;
                values.text[slot] = *text++;
            }
    }
    return parameters_.Set(code, source, values);
}

// A failed read gives 0, so clutter sentences always carry a picture number. This also applies
// early in a state request, when the picture may not have been answered yet.
std::int32_t RadarModule::CurrentPicture(int source) {
    std::int32_t current = -1;
    std::array<std::int16_t, kPictureItems> items{};
    return parameters_.ReadCustomPictureAll(source, &current, items.data()) == 0 ? current : 0;
}

int RadarModule::RequestClutter(int code, int source, std::optional<std::int32_t> picture) {
    ParameterValues values;
    values[ClutterCount(code) + 1] = picture ? *picture : CurrentPicture(source);
    return parameters_.Request(code, source, values);
}

int RadarModule::SetClutter(int code, int source, std::optional<std::int32_t> picture,
                            std::initializer_list<std::int32_t> numbers) {
    ParameterValues values;
    int value = 1;
    for (std::int32_t number : numbers) values[value++] = number;
    // Written after the numbers, so passing more than ClutterCount(code) of them would have the
    // picture overwrite one.
    values[ClutterCount(code) + 1] = picture ? *picture : CurrentPicture(source);
    return parameters_.Set(code, source, values);
}

// ---- ARPA targets ------------------------------------------------------------------------------------------------

int RadarModule::InitialArpa() {
    if (arpa_started_) return -3;
    if (arpa_resource_ < 0) {
        // Read as a signed 16-bit number, so 0xFFFF counts as -1 and is taken as failure. The
        // number is kept through End and through a failed start, so a later call does not take
        // another.
        const int number = static_cast<std::int16_t>(EmuGetResourceNo());
        if (number < 0) return -1;
        EmuPermitResourceNo(number);
        arpa_resource_ = number;
        targets_.SetLock(number);
    }
    network_.InitialTargets();
    if (!StartTask(kArpaCommand, "ArpaCommandTask", 3, &RadarModule::ArpaTask)) return -1;
    arpa_started_ = true;
    return 0;
}

std::optional<ArpaPlace> RadarModule::ArpaPlaceOf(int source) const {
    if (source < 0 || source > 1) return std::nullopt;
    // A server has no bound sources to consult, so the source number itself serves as the antenna
    // on channel 0.
    if (mode_ != 0) return ArpaPlace{0, source};
    const auto bound = sources_.Get(source);
    if (!bound || !bound->valid || bound->antenna > 1) return std::nullopt;
    return ArpaPlace{bound->channel, bound->antenna};
}

void RadarModule::ArpaTask(intptr_t self) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a task's one start code carries its object, as sta_tsk passes it.
    reinterpret_cast<RadarModule*>(self)->ReadTargets();
}

// Each pass picks up the alarm settings, empties both target queues for both reader kinds, ages
// the store on every twentieth pass and sleeps. If the settings cannot be picked up, the earlier
// ones stay in force.
void RadarModule::ReadTargets() {
    // One framing state for each reader kind and queue: a message split over two reads of one queue is not mixed
    // with the other queue's bytes.
    std::array<std::array<ArpaReader, 2>, 2> readers{};
    for (auto& kind : readers)
        for (ArpaReader& reader : kind) reader.Reset();
    int passes = 0;
    while (!tsk_stopping()) {
        std::array<std::uint8_t, 20> record{};
        if (PickupCramData(record.data(), arpa_settings_.data(), static_cast<int>(record.size()), 5) == 0)
            targets_.SetAlarmSettings(ParseAlarmSettings(record.data()));
        for (int queue = 0; queue < 2; ++queue)
            for (int kind = 0; kind < 2; ++kind) {
                ArpaReader& reader = readers[static_cast<std::size_t>(kind)][static_cast<std::size_t>(queue)];
                std::uint8_t byte = 0;
                while (!tsk_stopping() && network_.ReadTarget(kind, queue, &byte) == 1) {
                    // Take returns true only on the byte that completes a message. It is stored at
                    // once, before the reader gets another byte, with the time of its completion.
                    if (!reader.Take(byte)) continue;
                    const ArpaReader::Message& message = reader.Last();
                    SysTime now;
                    get_tim(&now);
                    targets_.StoreRecord(queue, message.record, message.length, message.body_count, message.mark,
                                         static_cast<std::int32_t>(now.ms));
                }
            }
        if (++passes % kAgeEvery == 0) targets_.Age();
        dly_tsk(5);
    }
}

}  // namespace kestrova::radar
