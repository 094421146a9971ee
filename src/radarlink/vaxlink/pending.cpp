/*
 * Defines channel, relay and share-group entry points with empty bodies: calling them changes
 * nothing, and the master query answers false for whatever group number it is given.
 */
#include "radarlink/vaxlink/link.h"
namespace vaxlink {
void EndCommandChannels() {}
void EndDataChannels() {}
void EndGmm() {}
void EndRelay() {}
void OnAnnouncementForShareGroup(uint32_t, const char*, int, const uint16_t*, int) {}
void ClearShareGroupEntries(uint32_t, const char*, bool) {}
void OnRelayMessage(int, const uint8_t*, int, intptr_t) {}
void OnShareGroupMessage(int, const uint8_t*, int, intptr_t) {}
void ResetShareGroup(int) {}
bool MasterKnown(int) {
    return false;
}
void ConnectCommandChannel(int, const char*) {}
}  // namespace vaxlink
