/*
 * Finds the address and station name under which the link announces itself, and passes the link
 * calls on to the radar libraries. The address list comes from the configuration if it names an
 * address, else from the system's network interfaces, and the choice among its entries goes by
 * leading octets. Most library calls are forwarded with their arguments and result unchanged;
 * setting the network address also applies the configured port, echo group and handshake first.
 */
#include "overlays/radar/radar_link_calls.h"

#include <cstdio>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "radarlink/itron/itron.h"
#include "radarlink/vaxlink/vaxlink.h"

namespace kestrova {
namespace {

constexpr Octets kPreferredNetwork = {172, 31, 3, 0};
constexpr Octets kDefaultMask = {255, 255, 255, 0};

Octets OctetsOf(const sockaddr* address) {
    Octets octets{};
    if (!address || address->sa_family != AF_INET) return octets;
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    std::memcpy(octets.data(), &in->sin_addr.s_addr, 4);  // network order: first octet first
    return octets;
}

int LeadingMatch(const Octets& a, const Octets& b) {
    int count = 0;
    while (count < 4 && a[count] == b[count]) ++count;
    return count;
}

}  // namespace

std::vector<IPAddressAndSubnet> CollectLocalAddresses() {
    std::vector<IPAddressAndSubnet> addresses;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, for which ChooseLocalAddress falls back to the own
    // address.
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may carry no address at all, so the null test must come before the family
        // is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        const IPAddressAndSubnet found{OctetsOf(entry->ifa_addr), OctetsOf(entry->ifa_netmask)};
        // Address and mask are compared together: the same address under another mask stays as a
        // second entry.
        if (std::ranges::find(addresses, found) == addresses.end()) addresses.push_back(found);
    }
    freeifaddrs(list);
    return addresses;
}

IPAddressAndSubnet ChooseLocalAddress(const std::vector<IPAddressAndSubnet>& addresses, Octets own) {
    const IPAddressAndSubnet* preferred = nullptr;
    const IPAddressAndSubnet* best = nullptr;
    int best_match = 0;
    for (const IPAddressAndSubnet& entry : addresses) {
        if (!entry.IsUsable()) continue;
        // There is no break, so a later match replaces an earlier one. Three equal octets suffice;
        // the fourth, 0 in the constant, need not match.
        if (LeadingMatch(entry.address, kPreferredNetwork) >= 3) preferred = &entry;
        // Without an own address there is nothing to compare with, but the search for the
        // preferred network goes on.
        if (own == Octets{}) continue;
        const int match = LeadingMatch(entry.address, own);
        if (match >= 1 && match > best_match) {
            best = &entry;
            best_match = match;
        }
    }
    if (preferred) return *preferred;
    if (best) return *best;
    // This test also guards the front() below, which needs at least one entry.
    if (addresses.empty()) return {own, kDefaultMask};
    return addresses.front();
}

std::string StationName(const IPAddressAndSubnet& chosen) {
    char name[16];
    // The octet is padded to three digits, so 7 gives LODEX007; eight characters and the
    // terminator fit the buffer.
    std::snprintf(name, sizeof name, "LODEX%03d", chosen.address[3]);
    return name;
}

int LibraryLinkCalls::InitialITRON() {
    // The leading :: selects the library's function; without it the name would resolve to this
    // method, which would call itself without end. The same holds for the forwards below.
    return ::InitialITRON();
}

// Returns -4 if the base port is refused, before anything else is set; otherwise the result is
// that of the address call alone.
int LibraryLinkCalls::NcSetNetworkIpAddress(Octets a) {
    // What the machine's radar network needs is set before the layer starts.
    if (config_.base_port && ::NcSetBasePortNo(*config_.base_port) != 0) return -4;
    if (config_.echo_group) {
        const Octets& g = *config_.echo_group;
        ::NcSetRadarEchoAddress(g[0], g[1], g[2], g[3]);
    }
    if (config_.handshake) ::NcSetHandshakeText(config_.handshake->c_str());
    return ::NcSetNetworkIpAddress(a[0], a[1], a[2], a[3]);
}

int LibraryLinkCalls::NcSetNetworkSubnetMask(Octets m) {
    return ::NcSetNetworkSubnetMask(m[0], m[1], m[2], m[3]);
}

int LibraryLinkCalls::NcInitialQuorraCommon(const char* name, const std::int32_t* codes) {
    return ::NcInitialQuorraCommon(name, codes);
}

int LibraryLinkCalls::RmSetCommandCallbackFunc(RmCommandFunc callback) {
    return ::RmSetCommandCallbackFunc(callback);
}

int LibraryLinkCalls::RmSetCycleCallbackFunc(RmCycleFunc callback) {
    return ::RmSetCycleCallbackFunc(callback);
}

int LibraryLinkCalls::RmSetEchoCallbackFunc(RmEchoFunc callback) {
    return ::RmSetEchoCallbackFunc(callback);
}

int LibraryLinkCalls::RmSetServerClientMode(std::int32_t mode) {
    return ::RmSetServerClientMode(mode);
}

int LibraryLinkCalls::RmInitialModule(const char* host, RmCommandFunc callback) {
    return ::RmInitialModule(host, callback);
}

int LibraryLinkCalls::RmSetEchoSweepTotal(std::int32_t choice) {
    return ::RmSetEchoSweepTotal(choice);
}

int LibraryLinkCalls::RmSetEchoInterpolationFunc(std::int32_t mode) {
    return ::RmSetEchoInterpolationFunc(mode);
}

int LibraryLinkCalls::RmSetRadarSource(std::int32_t source, const char* host, std::int32_t antenna) {
    return ::RmSetRadarSource(source, host, antenna);
}

int LibraryLinkCalls::RmGetSensorHostCount(std::int32_t* count) {
    return ::RmGetSensorHostCount(count);
}

int LibraryLinkCalls::RmGetSensorHostName(std::int32_t index, char* name) {
    return ::RmGetSensorHostName(index, name);
}

int LibraryLinkCalls::RmGetConnectionEx(std::int32_t* value, std::int32_t source) {
    return ::RmGetConnectionEx(value, source);
}

int LibraryLinkCalls::RmcGetTxStby(std::int32_t source, std::int16_t* state, std::int16_t* antenna, std::int32_t* x3,
                                   std::int32_t* x4) {
    return ::RmcGetTxStby(source, state, antenna, x3, x4);
}

int LibraryLinkCalls::RmEndModule(std::int32_t unused) {
    return ::RmEndModule(unused);
}

int LibraryLinkCalls::NcEndQuorraCommon(std::int32_t unused) {
    return ::NcEndQuorraCommon(unused);
}

std::vector<IPAddressAndSubnet> LibraryLinkCalls::LocalAddresses() {
    // A configured address replaces the interface scan. As the only entry, it is what
    // ChooseLocalAddress returns for this list, whatever the own address.
    if (config_.address) return {{*config_.address, config_.mask}};
    return CollectLocalAddresses();
}

}  // namespace kestrova
