/// The calls that the radar thread makes into the radar link libraries, behind an interface so that a test can stand
/// in for the libraries; and the choice of the link's own network address.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform_config.h"
#include "radarlink/radar/radar.h"

namespace kestrova {

/// One local IPv4 address and its mask, first octet first. Usable unless either is all zero.
struct IPAddressAndSubnet {
    Octets address{};
    Octets mask{};

    bool operator==(const IPAddressAndSubnet&) const = default;
    bool IsUsable() const { return address != Octets{} && mask != Octets{}; }
};

/// The system's IPv4 addresses with their masks, loopback left out.
std::vector<IPAddressAndSubnet> CollectLocalAddresses();

/// The address that the link announces: the last usable 172.31.3.x; else the first with the most leading octets equal
/// to `own` (at least one); else `own` with the mask 255.255.255.0 when there are none; else the first.
IPAddressAndSubnet ChooseLocalAddress(const std::vector<IPAddressAndSubnet>& addresses, Octets own);
/// "LODEX%03d" with the last octet.
std::string StationName(const IPAddressAndSubnet& chosen);

class RadarLinkCalls {
public:
    virtual ~RadarLinkCalls() = default;

    virtual int InitialITRON() = 0;
    /// The base port, echo group and handshake of the configuration go with the address.
    virtual int NcSetNetworkIpAddress(Octets address) = 0;
    virtual int NcSetNetworkSubnetMask(Octets mask) = 0;
    virtual int NcInitialQuorraCommon(const char* name, const std::int32_t* codes) = 0;
    virtual int RmSetCommandCallbackFunc(RmCommandFunc callback) = 0;
    virtual int RmSetCycleCallbackFunc(RmCycleFunc callback) = 0;
    virtual int RmSetEchoCallbackFunc(RmEchoFunc callback) = 0;
    virtual int RmSetServerClientMode(std::int32_t mode) = 0;
    virtual int RmInitialModule(const char* host, RmCommandFunc callback) = 0;
    virtual int RmSetEchoSweepTotal(std::int32_t choice) = 0;
    virtual int RmSetEchoInterpolationFunc(std::int32_t mode) = 0;
    virtual int RmSetRadarSource(std::int32_t source, const char* host, std::int32_t antenna) = 0;
    virtual int RmGetSensorHostCount(std::int32_t* count) = 0;
    virtual int RmGetSensorHostName(std::int32_t index, char* name) = 0;
    virtual int RmGetConnectionEx(std::int32_t* value, std::int32_t source) = 0;
    virtual int RmcGetTxStby(std::int32_t source, std::int16_t* state, std::int16_t* antenna, std::int32_t* x3,
                             std::int32_t* x4) = 0;
    virtual int RmEndModule(std::int32_t unused) = 0;
    virtual int NcEndQuorraCommon(std::int32_t unused) = 0;
    /// The adapters of the machine.
    virtual std::vector<IPAddressAndSubnet> LocalAddresses() = 0;
};

/// The libraries themselves.
class LibraryLinkCalls final : public RadarLinkCalls {
public:
    explicit LibraryLinkCalls(RadarNetworkConfig config) : config_(std::move(config)) {}

    int InitialITRON() override;
    int NcSetNetworkIpAddress(Octets address) override;
    int NcSetNetworkSubnetMask(Octets mask) override;
    int NcInitialQuorraCommon(const char* name, const std::int32_t* codes) override;
    int RmSetCommandCallbackFunc(RmCommandFunc callback) override;
    int RmSetCycleCallbackFunc(RmCycleFunc callback) override;
    int RmSetEchoCallbackFunc(RmEchoFunc callback) override;
    int RmSetServerClientMode(std::int32_t mode) override;
    int RmInitialModule(const char* host, RmCommandFunc callback) override;
    int RmSetEchoSweepTotal(std::int32_t choice) override;
    int RmSetEchoInterpolationFunc(std::int32_t mode) override;
    int RmSetRadarSource(std::int32_t source, const char* host, std::int32_t antenna) override;
    int RmGetSensorHostCount(std::int32_t* count) override;
    int RmGetSensorHostName(std::int32_t index, char* name) override;
    int RmGetConnectionEx(std::int32_t* value, std::int32_t source) override;
    int RmcGetTxStby(std::int32_t source, std::int16_t* state, std::int16_t* antenna, std::int32_t* x3,
                     std::int32_t* x4) override;
    int RmEndModule(std::int32_t unused) override;
    int NcEndQuorraCommon(std::int32_t unused) override;
    std::vector<IPAddressAndSubnet> LocalAddresses() override;

private:
    RadarNetworkConfig config_;
};

}  // namespace kestrova
