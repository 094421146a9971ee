/// The radar network link: the station's identity and host table, the common channel, the radar, target-data,
/// command, data, GMM, relay and share-group channels, over the task and socket layer of radarlink/itron.
///
/// Results: 0 success, -1 failure, -3 already set up, -4 bad argument, unless said otherwise. An IPv4 address as a
/// single value is packed first octet lowest ("packed" below); as octets, first octet first. Host names are at most
/// 8 characters on the wire; callers pass buffers of at least 9 (names of channel targets up to 9 + terminator).
/// Hooks run on the library's own tasks; a null hook restores one that does nothing.
#pragma once

#include <cstdint>

// ---- Hooks ----------------------------------------------------------------------------------------------------

using NcCyclicFunc = void (*)(int place);
using NcCommonUdpRxFunc = void (*)(const uint8_t* datagram, uint32_t sender, int length);
using NcFuncCodeFunc = void (*)(uint32_t sender, const char* host_name, int code);
using NcOctetsFunc = void (*)(const uint8_t* octets);  ///< four octets
using NcTextFunc = void (*)(const char* text);
using NcFlagFunc = void (*)(int value);
using NcEchoFunc = void (*)(const uint8_t* datagram, int length, int channel);
using NcEchoTxTriggerFunc = void (*)(const uint8_t* header, int length);
using NcPacketFunc = void (*)(int slot, const uint8_t* packet, int length);
using NcRelayStartFunc = void (*)(int zero, int relay_id1, int relay_id2);
using NcRelayDataFunc = void (*)(int relay_id2, const uint8_t* bytes, int length);

// ---- Start, end and the common channel --------------------------------------------------------------------------

/// Starts the layer as `name` offering `codes` (up to 20, ending at the first 0).
int NcInitialQuorraCommon(const char* name, const int32_t* codes);
int NcEndQuorraCommon(int unused = 0);
int NcKillAllTask();
int NcGetAliveFlag(int* valid, int* count);
int NcWakeUpVaxlinkTask();
int NcSendPutVaxlinkStartRequest();
int NcEntryVaxlinkCallback(NcCyclicFunc function);
int NcEntryCommonUdpRxFunction(int kind, NcCommonUdpRxFunc function);
NcFuncCodeFunc NcEntryCallbackRxFuncCode(NcFuncCodeFunc function);
/// Copies "00.05" and its terminator (6 bytes).
int NcGetModuleVersionNo(char* buffer);
int NcGetCommonUdpCepID();

// ---- Identity and addresses -----------------------------------------------------------------------------------

int NcSetHostName(const char* name);
int NcGetHostName(char* buffer);
int NcSetNetworkIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkSubnetMask(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkDefaultGateway(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcGetNetworkIpAddress(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkSubnetMask(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkDefaultGateway(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcSetNetworkIpAddressWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkSubnetMaskWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkDefaultGatewayWifi(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcGetNetworkIpAddressWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkSubnetMaskWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkDefaultGatewayWifi(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcSetNetworkIpAddressWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkSubnetMaskWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcSetNetworkDefaultGatewayWiredClassC(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
int NcGetNetworkIpAddressWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkSubnetMaskWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
int NcGetNetworkDefaultGatewayWiredClassC(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d);
/// -4 outside 10000 to 30000.
int NcSetBasePortNo(int port);
int NcGetNetworkBasePortNo(int* port);
int NcGetBasePortNo();
const uint8_t* NcGetIpAddress();
const uint8_t* NcGetSubnetMask();
const uint8_t* NcGetGatewayMask();
int NcSetSubnetMask(const uint8_t* octets);
int NcSetGatewayMask(const uint8_t* octets);
uint32_t NcMakeBroadcastAddress();
uint32_t NcMakeBroadcastAddressWifi();
uint32_t NcMakeBroadcastAddressWiredClassC();

/// Where radar echoes go (server) and which group a client joins when it is a multicast address; 239.255.0.2
/// unless set. A unicast address (the client's own) is not joined.
int NcSetRadarEchoAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
/// The 44-byte text of the port query; shorter texts are padded with zeros. Every station must use the same.
int NcSetHandshakeText(const char* text);

// ---- Host table -----------------------------------------------------------------------------------------------

/// Names of hosts announcing `code` (-1: any) whose class shares a bit with `mask` (0: any), into 9-byte places.
int NcGetConnectionHost(char* names, int count, int code, int mask);
int NcGetTargetHostName(uint32_t address, char* buffer);
uint32_t NcHostNameToIpAddr(const char* name);
int NcGetClientIP(int code, int slot, uint8_t* octets);
int NcDeleteHostTableByIP(uint32_t address);
int NcDeleteHostTableByHostName(const char* name);

// ---- Remote requests and their hooks ----------------------------------------------------------------------------

int NcSendChangeIpAddress(const char* name, const uint8_t* octets);
int NcSendChangeHostName(const char* name, const char* new_name);
int NcSendChangeGatewayAddress(const char* name, const uint8_t* octets);
int NcSendChangeSubnetMask(const char* name, const uint8_t* octets);
int NcSendRestart(const char* name, int unused = 0);
int NcSetChangeIpAddressCallbackFunc(NcOctetsFunc function);
int NcSetChangeHostNameCallbackFunc(NcTextFunc function);
int NcSetChangeGatewayAddressCallbackFunc(NcOctetsFunc function);
int NcSetChangeSubnetMaskCallbackFunc(NcOctetsFunc function);
int NcSetRestartCallbackFunc(NcFlagFunc function);
int NcSetSleepCallbackFunc(NcFlagFunc function);
int NcSetSleepMode(int on);

// ---- Watches and log --------------------------------------------------------------------------------------------

int NcWatchAlarmVaxlinkServerDown(const char* name, int flag_number);
int NcWatchAlarmVaxlinkClientDown(int slot, int code);
int NcInitialLogOutput(int unused, const char* module);
int NcOutputLogData(int a, int b, int unused, const char* text);

// ---- Radar channel (code 1) and target data ---------------------------------------------------------------------

int NcInitialRadarServer(int unused = 0);
int NcInitialRadarClient(int unused = 0);
int NcConnectRadarServer(const char* name);
int NcConnectRadarServerEx(const char* name, int channel);
int NcIsRadarServer();
int NcGetRadarFunctionCode(int* code);
const char* NcGetRadarSourceName();
uint32_t NcGetRadarIpAddress();
uint32_t NcGetRadarIpAddressEx(int channel);
int NcSetRadarConnectionFunc(NcFlagFunc function);
int NcSetRadarEchoCallbackFunc(NcEchoFunc function);
int NcSetRadarEchoTxTriggerCallbackFunc(NcEchoTxTriggerFunc function);
int NcRadarEchoTxTrigger();
int NcSendRadarEchoData(const uint8_t* data, int length);
int NcSendRadarCommand(const char* text);
int NcSendRadarCommandEx(int channel, const char* text);
int NcReadRadarData(int channel, int index, uint8_t* buffer, int length);
int NcInitialTargetInfo();
int NcReadTargetData(int ring, uint8_t* buffer, int length);
int NcReadTargetDataForNMEA0183(int channel, uint8_t* buffer, int length);
int NcSendTargetData(const uint8_t* data, int length);
int NcPutArpaData(const uint8_t* data, int length, uint32_t sender);

// ---- Command channels: ETR (2), system (9), key (10), database (11), settings (17) ----------------------------

int NcInitialEtrServer(int unused = 0);
int NcInitialEtrClient(int unused = 0);
int NcConnectEtrServer(const char* name);
int NcConnectEtrServerEx(const char* name, int channel);
int NcIsEtrServer();
int NcGetEtrFunctionCode(int* code);
const char* NcGetEtrSourceName();
int NcSetEtrConnectionFunc(NcFlagFunc function);
int NcSetEtrEchoCallbackFunc(NcEchoFunc function);
int NcSetEtrEchoTxTriggerCallbackFunc(NcEchoTxTriggerFunc function);
int NcEtrEchoTxTrigger();
int NcSendEtrEchoData(const uint8_t* data, int length);
int NcSendEtrCommand(const char* text);
int NcSendEtrCommandEx(int channel, const char* text);
int NcReadEtrData(int channel, int index, uint8_t* buffer, int length);
int NcSetThroughEtrEchoWiredClassC(int on);
int NcSetThroughEtrEchoWifi(int on);
int NcGetThroughEtrEchoWiredClassC();
int NcGetThroughEtrEchoWifi();

int NcInitialSystemServer(int unused = 0);
int NcGetSystemFunctionCode(int* code);
int NcGetSystemServer();
int NcGetSystemConnectionStatus();
int NcSendSystemCommand(const char* text);
int NcConnectSystemServer(const char* name);
int NcReadSystemData(int ring, uint8_t* buffer, int length);

int NcInitialDataBaseServer(int unused = 0);
int NcGetDataBaseFunctionCode(int* code);
int NcGetDataBaseServer();
int NcGetDataBaseConnectionStatus();
int NcSendDataBaseCommand(const char* text);
int NcSendDataBaseCommandSingle(int slot, const char* text);
int NcConnectDataBaseServer(const char* name);
int NcReadDatabaseData(int ring, uint8_t* buffer, int length);

int NcInitialSettingsServer(int unused = 0);
int NcGetSettingsFunctionCode(int* code);
int NcGetSettingsServer();
int NcGetSettingsConnectionStatus();
int NcSendSettingsCommand(const char* text);
int NcSendSettingsCommandSingle(int slot, const char* text);
int NcConnectSettingsServer(const char* name);
int NcReadSettingsData(int ring, uint8_t* buffer, int length);

int NcInitialKeyServer(int unused = 0);
int NcGetKeyFunctionCode(int* code);
const char* NcGetKeySourceName();
int NcGetKeyServer();
int NcSendKeyCommand(int slot, const char* text);
int NcConnectKeyServer(const char* name);
int NcReadKeyData(int ring, uint8_t* buffer, int length);

// ---- Data channels: NMEA 0183, serial-port networks, pass-through, CIF ----------------------------------------------

int NcInitialNmea0183PortStatus(int on);
int NcInitialNmea0183SPPortStatus(int on);
int NcInitialNmea0183SPWIFIPortStatus(int on);
int NcInitialCommonSPPortStatus(int on);
int NcInitialCommonSPWIFIPortStatus(int on);
int NcInitialNmea183Server();
int NcInitialNmea183SPServer();
int NcInitialNmea183SPWIFIServer();
int NcInitialCommonSPServer();
int NcInitialCommonSPWIFIServer();
int NcNetworkWriteNMEA0183(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA0183SP(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA0183SPWIFI(int unused, const uint8_t* data, int length);
int NcNetworkReadNMEA0183(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA0183SP(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA0183SPWIFI(int unused, uint8_t* buffer, int length);
int NcReadTargetDataForNMEA0183SP(int channel, uint8_t* buffer, int length);
int NcReadTargetDataForNMEA0183SPWIFI(int channel, uint8_t* buffer, int length);
int NcPutNmeaData(const uint8_t* data, int length, uint32_t sender);
int NcNmea0183InitializeUnicast();
int NcCommonSPInitializeUnicast();
int NcCommonSPWIFIInitializeUnicast();
int NcNmea0183WriteUnicast(int unused, const uint8_t* data, int length);
int NcCommonSPWriteUnicast(int unused, const uint8_t* data, int length);
int NcCommonSPWIFIWriteUnicast(int unused, const uint8_t* data, int length);
int NcNmea0183GetUnicastAddress(int* valid, uint32_t* address);
int NcCommonSPGetUnicastAddress(int* valid, uint32_t* address);
int NcCommonSPWIFIGetUnicastAddress(int* valid, uint32_t* address);
int NcNmea0183SetUnicastAddress(uint32_t address);
int NcCommonSPSetUnicastAddress(uint32_t address);
int NcCommonSPWIFISetUnicastAddress(uint32_t address);
int NcNmea0183SPTryConnect();
int NcNmea0183SPWIFITryConnect();
int NcCommonSPTryConnect();
int NcCommonSPWIFITryConnect();
int NcCommonSpTxDepthRange(int range);
int NcCommonSpWifiTxDepthRange(int range);

int NcInitialNmea183FHeadingServer();
int NcInitialNmea183FHeaveServer();
int NcInitialNmea183FRollPitchServer();
int NcInitialNmea183FWindServer();
int NcInitialNmea2000FEngineServer();
int NcFuncThroughNmea183FHeading(int value, uint32_t time_stamp, const uint8_t* data, int length);
int NcFuncThroughNmea183FHeave(int value, uint32_t time_stamp, const uint8_t* data, int length);
int NcFuncThroughNmea183FRollPitch(int value, uint32_t time_stamp, const uint8_t* data, int length);
int NcFuncThroughNmea183FWind(int value, uint32_t time_stamp, const uint8_t* data, int length);
int NcFuncThroughNmea2000FEngine(int value, uint32_t time_stamp, const uint8_t* data, int length);
int NcNmea0183FHeading(const uint8_t* data, int length, uint32_t sender);
int NcNmea0183FHeave(const uint8_t* data, int length, uint32_t sender);
int NcNmea0183FRollPitch(const uint8_t* data, int length, uint32_t sender);
int NcNmea0183FWind(const uint8_t* data, int length, uint32_t sender);
int NcNmea2000FEngine(const uint8_t* data, int length, uint32_t sender);
int NcNetworkWriteNMEA0183FHeading(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA0183FHeave(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA0183FRollPitch(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA0183FWind(int unused, const uint8_t* data, int length);
int NcNetworkWriteNMEA2000FEngine(int unused, const uint8_t* data, int length);
int NcNetworkReadNMEA0183FHeading(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA0183FHeave(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA0183FRollPitch(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA0183FWind(int unused, uint8_t* buffer, int length);
int NcNetworkReadNMEA2000FEngine(int unused, uint8_t* buffer, int length);
const char* NcGetNetRingName0183FHeading();
const char* NcGetNetRingName0183FHeave();
const char* NcGetNetRingName0183FRollPitch();
const char* NcGetNetRingName0183FWind();
const char* NcGetNetRingName2000FEngine();

int NcInitialCifServer();
int NcCifWrite(int index, const uint8_t* data, int length);
int NcCifRead(int index, uint8_t* buffer, int length);

// ---- GMM channel (code 18) and plain TCP links ------------------------------------------------------------------

int NcGmmGetFunctionCode(int* code);
int NcGmmServerInitialize();
int NcGmmServerEntryFunctionReceivePacket(NcPacketFunc function);
int NcGmmServerWrite(int slot, const uint8_t* data, int length, int type);
int NcGmmClientInitialize();
int NcGmmClientConnectServer(const char* name, int index);
int NcGmmClientEntryFunctionReceivePacket(NcPacketFunc function);
int NcGmmClientWrite(int index, const uint8_t* data, int length, int hold);

/// `text` is one character, then "port:a.b.c.d".
int NcOpenTcpIp(const char* text, int unused1 = 0, int unused2 = 0);
int NcCloseTcpIp(int link);
int NcReadTcpIp(int link, uint8_t* buffer, int length);
int NcWriteTcpIp(int link, const uint8_t* data, int length);
int NcSetTcpIpStatus(int link, int what, NcFlagFunc function);
int NcGetTcpIpStatus(int link, int what, int* out);

// ---- Share group and relay (code 15) ----------------------------------------------------------------------------

int NcSetShareGroup(int group);
int NcGetMaster(char* buffer);
int NcGetMasterEx(char* buffer, int group);
int NcStartRelayConnection(const char* name, const uint8_t* key, NcTextFunc connect_hook);
int NcStopRelayConnection(const char* name, const uint8_t* key);
int NcInitRelay(NcRelayStartFunc function);
int NcEntryTxFunc(NcRelayDataFunc function);
int NcSendRelayData(int unused, const uint8_t* bytes, int length);
int NcGetRelayServer();
int NcGetRelayConnectionStatus();
int NcGetRelayFunctionCode(int* code);
