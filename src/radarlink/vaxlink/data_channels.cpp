// The datagram channels: NMEA 0183 text and the serial-port networks, the sensor pass-through channels and CIF.
// Each has rings, a datagram end point whose callback queues what comes in, a task that feeds the rings, and
// buffered senders for what goes out.
#include <cstdio>
#include <cstring>
#include <utility>

#include "radarlink/vaxlink/link.h"
#include "radarlink/vaxlink/wire.h"

namespace vaxlink {

namespace {

enum class Net { Main, Wired, Wifi };

Network NetworkOf(Net net) {
    std::lock_guard lock(Here().identity);
    switch (net) {
        case Net::Wired: return Here().wired;
        case Net::Wifi: return Here().wifi;
        default: return Here().main;
    }
}

void ResetNetwork(Net net) {
    std::lock_guard lock(Here().identity);
    Network& network = net == Net::Wired ? Here().wired : Here().wifi;
    network.address = {0, 0, 0, 0};
    network.mask = {255, 255, 255, 255};
}

/// Collects small writes into datagrams of at most 1015 payload bytes behind a header of 8 (or 12 for CIF).
class BufferedSender {
public:
    explicit BufferedSender(int head = 8, uint8_t index = 0) : head_(head), index_(index) {}

    /// A write of 0 bytes sends what is buffered.
    int Write(int cep, uint32_t address, int port, const uint8_t* bytes, int n) {
        std::lock_guard lock(mutex_);
        int result = n;
        if (!buffer_.empty() && (n == 0 || static_cast<int>(buffer_.size()) + n > 1015)) {
            std::vector<uint8_t> datagram(static_cast<size_t>(head_), 0);
            DatagramHeader::Put(datagram.data(), 1, sequence_++);
            if (head_ == 12) datagram[8] = index_;
            datagram.insert(datagram.end(), buffer_.begin(), buffer_.end());
            int sent =
                udp_snd_dat(cep, Endpoint(address, port), datagram.data(), static_cast<int>(datagram.size()), 100);
            if (sent < 0) result = sent;
            buffer_.clear();
        }
        if (bytes && n > 0) buffer_.insert(buffer_.end(), bytes, bytes + n);
        return result;
    }

    void Reset() {
        std::lock_guard lock(mutex_);
        buffer_.clear();
        sequence_ = 0;
    }

private:
    std::mutex mutex_;
    std::vector<uint8_t> buffer_;
    uint8_t sequence_ = 0;
    int head_;
    uint8_t index_;
};

/// What every datagram channel has.
struct DatagramChannel {
    std::mutex mutex;
    std::atomic<bool> set_up{false};
    std::atomic<int> cep{0};
    std::atomic<int> task{0};
    PacketQueue queue{20, 1024};
    int lock_number = 0;
};

/// Takes a datagram for a channel's queue: kind 1, not from this station, at most 1024 bytes.
void QueueDatagram(DatagramChannel& channel, int cep) {
    uint8_t datagram[2048];
    uint32_t sender = 0;
    int n = TakeDatagram(cep, datagram, sizeof datagram, sender, channel.set_up);
    if (n <= 0 || sender == OwnAddress() || datagram[0] != 1 || n > 1024) return;
    if (channel.queue.Put(datagram, n, sender) == 0) {
        if (int task = channel.task; task > 0) wup_tsk(task);
    }
}

/// Runs `serve` for each queued datagram until the task is stopped.
template <typename Serve>
void Drain(DatagramChannel& channel, Serve serve) {
    while (!tsk_stopping()) {
        if (slp_tsk() == kErrReleased) return;
        Packet packet;
        while (channel.queue.Take(packet)) serve(packet);
    }
}

int StartTask(TaskEntry entry, const char* name, intptr_t code) {
    int task = acre_tsk(TaskSpec{.entry = entry, .priority = 3, .stack_size = 2048, .name = name});
    if (task < 0 || sta_tsk(task, code) != kOk) {
        if (task > 0) ter_tsk(task);
        return -1;
    }
    return task;
}

int OpenEndpoint(uint32_t own, int port, UdpCallback callback) {
    int cep = udp_vcre_cep(Endpoint(own, port), callback);
    if (cep < 0) return cep;
    uint32_t on = 1, source = OwnAddress();
    udp_set_opt(cep, kUdpOptionBroadcast, &on, 4);
    if (own == 0) udp_set_opt(cep, kUdpOptionSource, &source, 4);
    return cep;
}

void EndDatagramChannel(DatagramChannel& channel, std::initializer_list<int*> rings) {
    int task;
    {
        std::lock_guard lock(channel.mutex);
        if (int cep = channel.cep.exchange(0); cep > 0) udp_del_cep(cep);
        task = channel.task.exchange(0);
        channel.set_up = false;
    }
    StopTask(task);
    for (int* ring : rings) RingDelete(*ring);
    channel.queue.Clear();
    if (channel.lock_number > 0) EmuPermitResourceNo(std::exchange(channel.lock_number, 0));
}

int ReadRingOf(int ring, uint8_t* buffer, int length) {
    if (!buffer) return 0;
    int got = RingRead(ring, buffer, length);
    return got < 0 ? 0 : got;
}

// ---- NMEA 0183 and the serial-port networks ---------------------------------------------------------------------

struct SerialKind {
    int port;
    Net net;
    bool on_own_address;
    const char* task_name;
    bool has_unicast;
    bool resets_network;
};

constexpr SerialKind kSerialKinds[5] = {
    {kNmeaPort, Net::Main, false, "Nmea0183UdpRxTask", true, false},
    {kNmeaSerialPort, Net::Wired, true, "Nmea0183UdpRxTask", false, true},
    {kNmeaSerialPort, Net::Wifi, true, "Nmea0183UdpRxTask", false, true},
    {kCommonSerialPort, Net::Wired, true, "CommonSPUdpRxTask", true, false},
    {kCommonSerialPort, Net::Wifi, true, "CommonSPWifiUdpRxTask", true, false},
};
constexpr int kNmea = 0, kNmeaWired = 1, kNmeaWifi = 2, kCommonWired = 3, kCommonWifi = 4;

struct SerialChannel : DatagramChannel {
    std::atomic<bool> port_status{true};
    int all = kNoRing;
    int radar[2] = {kNoRing, kNoRing};
    BufferedSender sender;
    std::atomic<uint32_t> destination{0};
    std::mutex unicast_mutex;
    int unicast_cep = 0;
    uint32_t unicast_address = 0;
    BufferedSender unicast_sender;
};

SerialChannel& Serial(int which) {
    static auto* channels = new SerialChannel[5];
    return channels[which];
}

template <int Which>
int SerialReceive(int cep, int event, void*) {
    if (event == kUdpEventReceived) QueueDatagram(Serial(Which), cep);
    return 0;
}

void SerialTask(intptr_t which) {
    SerialChannel& channel = Serial(static_cast<int>(which));
    Drain(channel, [&channel](const Packet& packet) {
        if (packet.bytes.size() <= 8) return;
        const uint8_t* payload = packet.bytes.data() + 8;
        int n = static_cast<int>(packet.bytes.size()) - 8;
        RingFeedDatagram(channel.all, payload, n, channel.set_up);
        for (int radar = 0; radar < 2; ++radar) {
            uint32_t address = RadarServerAddress(radar);
            if (address && address == packet.sender) RingFeedDatagram(channel.radar[radar], payload, n, channel.set_up);
        }
    });
}

constexpr UdpCallback kSerialCallbacks[5] = {SerialReceive<0>, SerialReceive<1>, SerialReceive<2>, SerialReceive<3>,
                                             SerialReceive<4>};

/// The end point on the network's present address, with its destination; false when it cannot be had.
bool OpenSerialEndpoint(int which) {
    SerialChannel& channel = Serial(which);
    const SerialKind& kind = kSerialKinds[which];
    Network network = NetworkOf(kind.net);
    int cep =
        OpenEndpoint(kind.on_own_address ? network.Address() : 0, BasePort() + kind.port, kSerialCallbacks[which]);
    if (cep < 0) {
        if (kind.resets_network) ResetNetwork(kind.net);
        return false;
    }
    channel.cep = cep;
    channel.destination = network.Broadcast();
    channel.sender.Reset();
    return true;
}

int CreateUnicast(int which) {
    SerialChannel& channel = Serial(which);
    std::lock_guard lock(channel.unicast_mutex);
    if (channel.unicast_cep > 0) return -1;
    int cep = OpenEndpoint(0, 0, nullptr);
    if (cep < 0) return -1;
    channel.unicast_cep = cep;
    channel.unicast_address = NcMakeBroadcastAddress();
    return 0;
}

int SetUpSerial(int which) {
    SerialChannel& channel = Serial(which);
    const SerialKind& kind = kSerialKinds[which];
    std::lock_guard lock(channel.mutex);
    if (channel.set_up) return -3;
    channel.all = RingCreate(8192);
    channel.radar[0] = RingCreate(16384);
    channel.radar[1] = RingCreate(16384);
    if (channel.all == kNoRing || channel.radar[0] == kNoRing || channel.radar[1] == kNoRing) {
        for (int* ring : {&channel.all, &channel.radar[0], &channel.radar[1]}) RingDelete(*ring);
        return -1;
    }
    if (channel.port_status) {
        channel.lock_number = EmuGetResourceNo();
        if (!OpenSerialEndpoint(which)) {
            // The ring table is the process's: a set-up tried again must not use it up.
            for (int* ring : {&channel.all, &channel.radar[0], &channel.radar[1]}) RingDelete(*ring);
            return -1;
        }
        if (kind.has_unicast) CreateUnicast(which);
        channel.task = StartTask(SerialTask, kind.task_name, which);
    }
    channel.set_up = true;
    return 0;
}

int TryConnect(int which) {
    SerialChannel& channel = Serial(which);
    if (!channel.set_up) {
        SetUpSerial(which);
        return 0;
    }
    std::lock_guard lock(channel.mutex);
    if (int cep = channel.cep.exchange(0); cep > 0) udp_del_cep(cep);
    return OpenSerialEndpoint(which) ? 0 : -1;
}

int WriteSerial(int which, const uint8_t* data, int n) {
    if (!data) return 0;
    SerialChannel& channel = Serial(which);
    return channel.sender.Write(channel.cep, channel.destination, BasePort() + kSerialKinds[which].port, data, n);
}

int WriteUnicast(int which, const uint8_t* data, int n) {
    if (!data) return 0;
    SerialChannel& channel = Serial(which);
    {
        std::lock_guard lock(channel.unicast_mutex);
        if (channel.unicast_cep <= 0) {
            int cep = OpenEndpoint(0, 0, nullptr);
            if (cep > 0) {
                channel.unicast_cep = cep;
                channel.unicast_address = NcMakeBroadcastAddress();
            }
        }
    }
    uint32_t address;
    int cep;
    {
        std::lock_guard lock(channel.unicast_mutex);
        address = channel.unicast_address;
        cep = channel.unicast_cep;
    }
    channel.unicast_sender.Write(cep, address, BasePort() + kSerialKinds[which].port, data, n);
    return n;
}

int GetUnicast(int which, int* valid, uint32_t* address) {
    if (!valid) return -1;
    if (!address) {
        *valid = 0;
        return -1;
    }
    std::lock_guard lock(Serial(which).unicast_mutex);
    *valid = 1;
    *address = Serial(which).unicast_address;
    return 0;
}

int SetUnicast(int which, uint32_t address) {
    std::lock_guard lock(Serial(which).unicast_mutex);
    Serial(which).unicast_address = address;
    return 0;
}

int DepthRange(int which, int range) {
    SerialChannel& channel = Serial(which);
    char text[32];
    int length = std::snprintf(text, sizeof text, "$N12,%d,1\r\n", range & 0xFF);
    uint8_t datagram[48];
    DatagramHeader::Put(datagram, 1, 0);
    std::memcpy(datagram + 8, text, static_cast<size_t>(length));
    return udp_snd_dat(channel.cep,
                       Endpoint(NetworkOf(kSerialKinds[which].net).Broadcast(), BasePort() + kCommonSerialPort),
                       datagram, 8 + length, 100);
}

void EndSerial(int which) {
    SerialChannel& channel = Serial(which);
    EndDatagramChannel(channel, {&channel.all, &channel.radar[0], &channel.radar[1]});
    std::lock_guard lock(channel.unicast_mutex);
    if (channel.unicast_cep > 0) udp_del_cep(channel.unicast_cep);
    channel.unicast_cep = 0;
}

// ---- Pass-through channels ------------------------------------------------------------------------------------------

struct ThroughKind {
    int port;
    const char* receive_task;
    const char* transmit_task;
    bool engine;
};

constexpr ThroughKind kThroughKinds[5] = {
    {kHeadingPort, "VaxlinkNmea0183FHeadingUdpRxTask", "VaxlinkNmea0183FHeadingUdpTxTask", false},
    {kHeavePort, "VaxlinkNmea0183FHeaveUdpRxTask", "VaxlinkNmea0183FHeaveUdpTxTask", false},
    {kRollPitchPort, "VaxlinkNmea0183FRollPitchUdpRxTask", "VaxlinkNmea0183FRollPitchUdpTxTask", false},
    {kWindPort, "VaxlinkNmea0183FWindUdpRxTask", "VaxlinkNmea0183FWindUdpTxTask", false},
    {kEnginePort, "", "", true},
};
constexpr int kHeading = 0, kHeave = 1, kRollPitch = 2, kWind = 3, kEngine = 4;
constexpr int kRecordHead = 12;
constexpr int kMaxRecord = 94;

struct ThroughChannel : DatagramChannel {
    int ring = kNoRing;
    BufferedSender sender;
    PacketQueue outgoing{20, kMaxRecord};
    std::atomic<int> transmit_task{0};
};

ThroughChannel& Through(int which) {
    static auto* channels = new ThroughChannel[5];
    return channels[which];
}

uint32_t Be32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

void PutBe32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

template <int Which>
int ThroughReceive(int cep, int event, void*) {
    if (event == kUdpEventReceived) QueueDatagram(Through(Which), cep);
    return 0;
}

constexpr UdpCallback kThroughCallbacks[5] = {ThroughReceive<0>, ThroughReceive<1>, ThroughReceive<2>,
                                              ThroughReceive<3>, ThroughReceive<4>};

void ThroughReceiveTask(intptr_t which) {
    ThroughChannel& channel = Through(static_cast<int>(which));
    bool engine = kThroughKinds[which].engine;
    Drain(channel, [&](const Packet& packet) {
        if (packet.bytes.size() < 8 + kRecordHead) return;
        const uint8_t* record = packet.bytes.data() + 8;
        int n = static_cast<int>(packet.bytes.size()) - 8;
        if (engine) {
            std::string line = EngineLine(record, n);
            RingFeedDatagram(channel.ring, reinterpret_cast<const uint8_t*>(line.data()), static_cast<int>(line.size()),
                             channel.set_up);
            return;
        }
        RingFeedDatagram(channel.ring, record + kRecordHead, n - kRecordHead, channel.set_up);
    });
}

void ThroughTransmitTask(intptr_t which) {
    ThroughChannel& channel = Through(static_cast<int>(which));
    int port = BasePort() + kThroughKinds[which].port;
    while (!tsk_stopping()) {
        if (slp_tsk() == kErrReleased) return;
        Packet packet;
        while (channel.outgoing.Take(packet)) {
            PutBe32(packet.bytes.data() + 8, NowMs() - Be32(packet.bytes.data() + 4));
            uint32_t broadcast = NcMakeBroadcastAddress();
            channel.sender.Write(channel.cep, broadcast, port, packet.bytes.data(),
                                 static_cast<int>(packet.bytes.size()));
            channel.sender.Write(channel.cep, broadcast, port, nullptr, 0);
        }
    }
}

int SetUpThrough(int which) {
    ThroughChannel& channel = Through(which);
    const ThroughKind& kind = kThroughKinds[which];
    std::lock_guard lock(channel.mutex);
    if (channel.set_up) return -3;
    channel.ring = RingCreate(8192);
    if (channel.ring == kNoRing) return -1;
    channel.lock_number = EmuGetResourceNo();
    int cep = OpenEndpoint(0, BasePort() + kind.port, kThroughCallbacks[which]);
    if (cep < 0) LogStop();
    channel.cep = std::max(cep, 0);
    channel.sender.Reset();
    channel.task = StartTask(ThroughReceiveTask, kind.receive_task, which);
    channel.transmit_task = StartTask(ThroughTransmitTask, kind.transmit_task, which);
    if (channel.task < 0 || channel.transmit_task < 0) LogStop();
    channel.set_up = true;
    return 0;
}

int FuncThrough(int which, int value, uint32_t time_stamp, const uint8_t* data, int n) {
    if (n < 0 || (!data && n > 0)) return -4;
    if (n + kRecordHead > kMaxRecord) return n + kRecordHead;
    uint8_t record[kMaxRecord] = {};
    record[0] = static_cast<uint8_t>(n >> 8);
    record[1] = static_cast<uint8_t>(n);
    record[2] = static_cast<uint8_t>(value >> 8);
    record[3] = static_cast<uint8_t>(value);
    PutBe32(record + 4, time_stamp);
    if (n > 0) std::memcpy(record + kRecordHead, data, static_cast<size_t>(n));
    ThroughChannel& channel = Through(which);
    if (channel.outgoing.Put(record, n + kRecordHead, 0) == 0) {
        if (int task = channel.transmit_task; task > 0) wup_tsk(task);
    }
    return 0;
}

int PutThrough(int which, const uint8_t* data, int n, uint32_t sender) {
    ThroughChannel& channel = Through(which);
    if (data && n > 0 && data[0] == 1 && channel.queue.Put(data, n, sender) == 0) {
        if (int task = channel.task; task > 0) wup_tsk(task);
    }
    return 0;
}

int WriteThrough(int which, const uint8_t* data, int n) {
    if (!data) return 0;
    ThroughChannel& channel = Through(which);
    channel.sender.Write(channel.cep, NcMakeBroadcastAddress(), BasePort() + kThroughKinds[which].port, data, n);
    return n;
}

int ReadThrough(int which, uint8_t* buffer, int n) {
    return ReadRingOf(Through(which).ring, buffer, n);
}

void EndThrough(int which) {
    ThroughChannel& channel = Through(which);
    int transmit = channel.transmit_task.exchange(0);
    StopTask(transmit);
    channel.outgoing.Clear();
    EndDatagramChannel(channel, {&channel.ring});
}

// ---- CIF ----------------------------------------------------------------------------------------------------------

struct CifChannel : DatagramChannel {
    int rings[2] = {kNoRing, kNoRing};
    BufferedSender senders[2] = {BufferedSender(12, 0), BufferedSender(12, 1)};
};

CifChannel& Cif() {
    static auto* channel = new CifChannel;
    return *channel;
}

int CifReceive(int cep, int event, void*) {
    if (event == kUdpEventReceived) QueueDatagram(Cif(), cep);
    return 0;
}

void CifTask(intptr_t) {
    Drain(Cif(), [](const Packet& packet) {
        if (packet.bytes.size() <= 12) return;
        int index = packet.bytes[8];
        if (index > 1) return;
        RingFeedDatagram(Cif().rings[index], packet.bytes.data() + 12, static_cast<int>(packet.bytes.size()) - 12,
                         Cif().set_up);
    });
}

}  // namespace

void LogStop() {
    NcOutputLogData(0, 0, 0, "STOP() function is called!!");
}

void EndDataChannels() {
    for (int which : {kNmea, kCommonWired, kCommonWifi, kNmeaWired}) EndSerial(which);
    for (int which : {kHeading, kHeave, kRollPitch, kWind, kEngine}) EndThrough(which);
    EndSerial(kNmeaWifi);
    EndDatagramChannel(Cif(), {&Cif().rings[0], &Cif().rings[1]});
}

}  // namespace vaxlink

using namespace vaxlink;

int NcInitialNmea0183PortStatus(int on) {
    Serial(kNmea).port_status = on != 0;
    return 0;
}
int NcInitialNmea0183SPPortStatus(int on) {
    Serial(kNmeaWired).port_status = on != 0;
    return 0;
}
int NcInitialNmea0183SPWIFIPortStatus(int on) {
    Serial(kNmeaWifi).port_status = on != 0;
    return 0;
}
int NcInitialCommonSPPortStatus(int on) {
    Serial(kCommonWired).port_status = on != 0;
    return 0;
}
int NcInitialCommonSPWIFIPortStatus(int on) {
    Serial(kCommonWifi).port_status = on != 0;
    return 0;
}
int NcInitialNmea183Server() {
    return SetUpSerial(kNmea);
}
int NcInitialNmea183SPServer() {
    return SetUpSerial(kNmeaWired);
}
int NcInitialNmea183SPWIFIServer() {
    return SetUpSerial(kNmeaWifi);
}
int NcInitialCommonSPServer() {
    return SetUpSerial(kCommonWired);
}
int NcInitialCommonSPWIFIServer() {
    return SetUpSerial(kCommonWifi);
}
int NcNetworkWriteNMEA0183(int, const uint8_t* data, int length) {
    return WriteSerial(kNmea, data, length);
}
int NcNetworkWriteNMEA0183SP(int, const uint8_t* data, int length) {
    return WriteSerial(kNmeaWired, data, length);
}
int NcNetworkWriteNMEA0183SPWIFI(int, const uint8_t* data, int length) {
    return WriteSerial(kNmeaWifi, data, length);
}
int NcNetworkReadNMEA0183(int, uint8_t* buffer, int length) {
    return ReadRingOf(Serial(kNmea).all, buffer, length);
}
int NcNetworkReadNMEA0183SP(int, uint8_t* buffer, int length) {
    return ReadRingOf(Serial(kNmeaWired).all, buffer, length);
}
int NcNetworkReadNMEA0183SPWIFI(int, uint8_t* buffer, int length) {
    return ReadRingOf(Serial(kNmeaWifi).all, buffer, length);
}
int NcReadTargetDataForNMEA0183(int channel, uint8_t* buffer, int length) {
    if (channel < 0 || channel > 1) return 0;
    return ReadRingOf(Serial(kNmea).radar[channel], buffer, length);
}
int NcReadTargetDataForNMEA0183SP(int channel, uint8_t* buffer, int length) {
    if (channel < 0 || channel > 1) return 0;
    return ReadRingOf(Serial(kNmeaWired).radar[channel], buffer, length);
}
int NcReadTargetDataForNMEA0183SPWIFI(int channel, uint8_t* buffer, int length) {
    if (channel < 0 || channel > 1) return 0;
    return ReadRingOf(Serial(kNmeaWifi).radar[channel], buffer, length);
}
int NcPutNmeaData(const uint8_t* data, int length, uint32_t sender) {
    SerialChannel& channel = Serial(kNmea);
    if (data && length > 0 && channel.queue.Put(data, length, sender) == 0) {
        if (int task = channel.task; task > 0) wup_tsk(task);
    }
    return 0;
}
int NcNmea0183InitializeUnicast() {
    return CreateUnicast(kNmea);
}
int NcCommonSPInitializeUnicast() {
    return CreateUnicast(kCommonWired);
}
int NcCommonSPWIFIInitializeUnicast() {
    return CreateUnicast(kCommonWifi);
}
int NcNmea0183WriteUnicast(int, const uint8_t* data, int length) {
    return WriteUnicast(kNmea, data, length);
}
int NcCommonSPWriteUnicast(int, const uint8_t* data, int length) {
    return WriteUnicast(kCommonWired, data, length);
}
int NcCommonSPWIFIWriteUnicast(int, const uint8_t* data, int length) {
    return WriteUnicast(kCommonWifi, data, length);
}
int NcNmea0183GetUnicastAddress(int* valid, uint32_t* address) {
    return GetUnicast(kNmea, valid, address);
}
int NcCommonSPGetUnicastAddress(int* valid, uint32_t* address) {
    return GetUnicast(kCommonWired, valid, address);
}
int NcCommonSPWIFIGetUnicastAddress(int* valid, uint32_t* address) {
    return GetUnicast(kCommonWifi, valid, address);
}
int NcNmea0183SetUnicastAddress(uint32_t address) {
    return SetUnicast(kNmea, address);
}
int NcCommonSPSetUnicastAddress(uint32_t address) {
    return SetUnicast(kCommonWired, address);
}
int NcCommonSPWIFISetUnicastAddress(uint32_t address) {
    return SetUnicast(kCommonWifi, address);
}
int NcNmea0183SPTryConnect() {
    return TryConnect(kNmeaWired);
}
int NcNmea0183SPWIFITryConnect() {
    return TryConnect(kNmeaWifi);
}
int NcCommonSPTryConnect() {
    return TryConnect(kCommonWired);
}
int NcCommonSPWIFITryConnect() {
    return TryConnect(kCommonWifi);
}
int NcCommonSpTxDepthRange(int range) {
    return DepthRange(kCommonWired, range);
}
int NcCommonSpWifiTxDepthRange(int range) {
    return DepthRange(kCommonWifi, range);
}

int NcInitialNmea183FHeadingServer() {
    return SetUpThrough(kHeading);
}
int NcInitialNmea183FHeaveServer() {
    return SetUpThrough(kHeave);
}
int NcInitialNmea183FRollPitchServer() {
    return SetUpThrough(kRollPitch);
}
int NcInitialNmea183FWindServer() {
    return SetUpThrough(kWind);
}
int NcInitialNmea2000FEngineServer() {
    return SetUpThrough(kEngine);
}
int NcFuncThroughNmea183FHeading(int value, uint32_t time_stamp, const uint8_t* data, int length) {
    return FuncThrough(kHeading, value, time_stamp, data, length);
}
int NcFuncThroughNmea183FHeave(int value, uint32_t time_stamp, const uint8_t* data, int length) {
    return FuncThrough(kHeave, value, time_stamp, data, length);
}
int NcFuncThroughNmea183FRollPitch(int value, uint32_t time_stamp, const uint8_t* data, int length) {
    return FuncThrough(kRollPitch, value, time_stamp, data, length);
}
int NcFuncThroughNmea183FWind(int value, uint32_t time_stamp, const uint8_t* data, int length) {
    return FuncThrough(kWind, value, time_stamp, data, length);
}
int NcFuncThroughNmea2000FEngine(int value, uint32_t time_stamp, const uint8_t* data, int length) {
    return FuncThrough(kEngine, value, time_stamp, data, length);
}
int NcNmea0183FHeading(const uint8_t* data, int length, uint32_t sender) {
    return PutThrough(kHeading, data, length, sender);
}
int NcNmea0183FHeave(const uint8_t* data, int length, uint32_t sender) {
    return PutThrough(kHeave, data, length, sender);
}
int NcNmea0183FRollPitch(const uint8_t* data, int length, uint32_t sender) {
    return PutThrough(kRollPitch, data, length, sender);
}
int NcNmea0183FWind(const uint8_t* data, int length, uint32_t sender) {
    return PutThrough(kWind, data, length, sender);
}
int NcNmea2000FEngine(const uint8_t* data, int length, uint32_t sender) {
    return PutThrough(kEngine, data, length, sender);
}
int NcNetworkWriteNMEA0183FHeading(int, const uint8_t* data, int length) {
    return WriteThrough(kHeading, data, length);
}
int NcNetworkWriteNMEA0183FHeave(int, const uint8_t* data, int length) {
    return WriteThrough(kHeave, data, length);
}
int NcNetworkWriteNMEA0183FRollPitch(int, const uint8_t* data, int length) {
    return WriteThrough(kRollPitch, data, length);
}
int NcNetworkWriteNMEA0183FWind(int, const uint8_t* data, int length) {
    return WriteThrough(kWind, data, length);
}
int NcNetworkWriteNMEA2000FEngine(int, const uint8_t* data, int length) {
    return WriteThrough(kEngine, data, length);
}
int NcNetworkReadNMEA0183FHeading(int, uint8_t* buffer, int length) {
    return ReadThrough(kHeading, buffer, length);
}
int NcNetworkReadNMEA0183FHeave(int, uint8_t* buffer, int length) {
    return ReadThrough(kHeave, buffer, length);
}
int NcNetworkReadNMEA0183FRollPitch(int, uint8_t* buffer, int length) {
    return ReadThrough(kRollPitch, buffer, length);
}
int NcNetworkReadNMEA0183FWind(int, uint8_t* buffer, int length) {
    return ReadThrough(kWind, buffer, length);
}
int NcNetworkReadNMEA2000FEngine(int, uint8_t* buffer, int length) {
    return ReadThrough(kEngine, buffer, length);
}

// The ring names are kept for callers that show them; the link gives its rings none.
const char* NcGetNetRingName0183FHeading() {
    return "";
}
const char* NcGetNetRingName0183FHeave() {
    return "";
}
const char* NcGetNetRingName0183FRollPitch() {
    return "";
}
const char* NcGetNetRingName0183FWind() {
    return "";
}
const char* NcGetNetRingName2000FEngine() {
    return "";
}

int NcInitialCifServer() {
    CifChannel& channel = Cif();
    std::lock_guard lock(channel.mutex);
    if (channel.set_up) return 0;
    channel.rings[0] = RingCreate(2560);
    channel.rings[1] = RingCreate(2560);
    channel.lock_number = EmuGetResourceNo();
    int cep = OpenEndpoint(0, BasePort() + kCifPort, CifReceive);
    if (cep < 0) LogStop();
    channel.cep = std::max(cep, 0);
    channel.task = StartTask(CifTask, "CifUdpRxTask", 0);
    if (channel.task < 0) LogStop();
    channel.set_up = true;
    return 0;
}

int NcCifWrite(int index, const uint8_t* data, int length) {
    if (!data || index < 0 || index > 1) return 0;
    CifChannel& channel = Cif();
    channel.senders[index].Write(channel.cep, NcMakeBroadcastAddress(), BasePort() + kCifPort, data, length);
    return length;
}

int NcCifRead(int index, uint8_t* buffer, int length) {
    if (index < 0 || index > 1) return 0;
    return ReadRingOf(Cif().rings[index], buffer, length);
}
