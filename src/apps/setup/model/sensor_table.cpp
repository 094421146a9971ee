/*
 * Applies each choice made for inputs and outputs to the settings, together with what follows from
 * it for other fields. Reading goes through `settings_`, and writing through Edit(), which also
 * marks the settings as modified. The two must refer to the same object, since methods store a
 * value and then call others that read it back. Inputs pass ObjectionTo and leave everything as it
 * was when refused, whereas a refused output port becomes 0. RefreshOutputLists then brings the
 * serial ports in line with the new use.
 */
#include "apps/setup/model/sensor_table.h"

#include "apps/setup/model/port_rules.h"
#include "apps/setup/model/setup_settings.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using Slot = SensorSlot;

constexpr int kLongestInfoText = 20;
constexpr int kLongestAddress = 15;

// A sentence that is not listed leaves the info text as it is, while kNone clears it.
constexpr std::pair<SentenceId, const char*> kFixedInfoTexts[] = {
    {SentenceId::kOrcaStreamers, "Orca streames"},      {SentenceId::kTrinavStreamers, "Trinav streamers"},
    {SentenceId::kVhfBearing, "VHF bearing"},           {SentenceId::kOpticalBearing, "Optical bearing"},
    {SentenceId::kCurrentCamera, "Current Night Nav."}, {SentenceId::kFlirCamera, "Flir Thermal camera"},
    {SentenceId::kDynamicObjects, "Dynamic objects"},   {SentenceId::kNone, ""},
};

// Port 0 would match every slot without a port, so callers must rule it out first.
bool IsPortOfAny(const Settings& settings, int port, std::initializer_list<Slot> slots) {
    return std::ranges::any_of(slots, [&](Slot slot) { return settings.PortOf(slot) == port; });
}

}  // namespace

SensorTable::SensorTable(SetupSettings& model, Prompts& prompts)
    : model_(model), settings_(model.Values()), prompts_(prompts) {}

QStringList SensorTable::RowTexts(const SensorRow& row) const {
    const int port = settings_.PortOf(row.slot);
    // Each branch must give exactly three cells, as the info text has to land in the sixth column.
    QStringList link{"- - -", BaudText(kNoBaud), ""};
    if (IsSerialPort(port)) {
        link = {Format("Com%d", port), BaudText(settings_.port_baud[port - 1]), ""};
    } else if (IsNetworkPort(port)) {
        const int line = NetworkLineOf(port);
        const int number = settings_.tcp_port[line];
        link = {Format("IP%d", line + 1), settings_.tcp_adr[line], number > 0 ? QString::number(number) : "----"};
    }
    return QStringList{row.label, SentenceName(SentenceIdOf(settings_, row.slot))}
           << link << settings_.sensor_txt[static_cast<int>(row.slot)];
}

// Counts rows of the table only, so a port used just by kAutopilotPosition gives 0.
int SensorTable::RowsOn(int port) const {
    return static_cast<int>(std::ranges::count_if(
        SensorRowTable(), [&](const SensorRow& row) { return settings_.PortOf(row.slot) == port; }));
}

bool SensorTable::HasConflict(const SensorRow& row) const {
    const int port = settings_.PortOf(row.slot);
    if (port == 0) return false;
    const bool exclusive = IsPortOfAny(
        settings_, port,
        {Slot::kAlarmControl, Slot::kCamera, Slot::kControlUnit, Slot::kTrackControl, Slot::kMonitorControl});
    // The row itself is counted, hence more than 1. A plain sensor that shares the port of such a
    // device is in conflict as well.
    return (exclusive && RowsOn(port) > 1) || port == settings_.monitor_forward_port;
}

void SensorTable::SetSentence(Slot slot, SentenceId id) {
    Settings& settings = model_.Edit();
    SetSentenceId(settings, slot, id);
    // Both radars must speak alike.
    if (slot == Slot::kRadarTargets1) SetSentenceId(settings, Slot::kRadarTargets2, id);
    if (slot == Slot::kRadarTargets2) SetSentenceId(settings, Slot::kRadarTargets1, id);
    for (const auto& [sentence, text] : kFixedInfoTexts) {
        if (sentence == id) SetInfoText(slot, text);
    }
    // Only autopilot sentences are found here; for all others the work is done.
    const auto* autopilot = std::ranges::find(kAutopilotModels, id, &AutopilotModel::sentence);
    if (autopilot == kAutopilotModels.end()) return;
    // The position in kAutopilotModels is the AutopilotType. It must be stored before SetBaud,
    // because ForcedBaud reads it: after a change from AP80 to NP2025 the old type would still
    // force kBaud38400.
    settings.tc_ap_type = static_cast<AutopilotType>(autopilot - kAutopilotModels.begin());
    SetInfoText(slot, autopilot->name);
    SetBaud(slot, autopilot->baud);
}

void SensorTable::SetInfoText(Slot slot, const QString& text) {
    // The longest model name, "Emri SEM200/FAP-2000", has exactly 20 characters and just fits.
    model_.Edit().sensor_txt[static_cast<int>(slot)] = text.left(kLongestInfoText);
}

const char* SensorTable::ObjectionTo(Slot slot, int port) const {
    if (port == 0) return nullptr;
    // The devices after the plain sensors are also sent to, so they cannot share a port with another output.
    const bool sends = slot > Slot::kRoute;
    const bool is_bnwas = port == settings_.fitness_alarm_port;
    // A digital contact needs the port to itself, so every slot is refused. When BNWAS sends
    // sentences, a plain sensor may still use the port as input, and only slots that send are
    // refused further down.
    if (is_bnwas && settings_.fitness_alarm_mode == FitnessAlarmMode::kContact) return "Port is set for BNWAS use.";
    if (port == settings_.monitor_forward_port) return "Port is set for monitor forwarding (See Kestrova.ini).";
    if (sends && port == settings_.vdr_port) return "Port is set for alarm VDR use.";
    if (sends && is_bnwas) return "Port is set for BNWAS use.";
    if (slot == Slot::kAlarmControl && !IsSerialPort(port)) return "Alarm control needs a serial port.";
    return nullptr;
}

bool SensorTable::SetPort(Slot slot, int port) {
    if (const char* objection = ObjectionTo(slot, port)) {
        prompts_.Tell(PromptIcon::Warning, "Not allowed selection !", objection);
        return false;
    }
    Settings& settings = model_.Edit();
    SetSlotPort(settings, slot, port);
    if (slot == Slot::kNavtex) settings.show_navtex = port > 0;
    // SetBaud looks up the port of the slot, so this must follow SetSlotPort. A port without a
    // speed is raised to kBaud4800. The speed belongs to the port, so it changes for all rows that
    // share it.
    if (IsSerialPort(port)) SetBaud(slot, std::max<int>(settings.port_baud[port - 1], kBaud4800));
    return true;
}

void SensorTable::SetBaud(Slot slot, int choice) {
    const int port = settings_.PortOf(slot);
    if (IsSerialPort(port)) model_.Edit().port_baud[port - 1] = ForcedBaud(settings_, slot, choice);
}

void SensorTable::StoreIpInput(Slot slot, const QString& address, int network_port) {
    if (!IsNetworkPort(settings_.PortOf(slot))) return;
    const int own = NetworkLineOf(settings_.PortOf(slot));
    Settings& settings = model_.Edit();
    settings.tcp_adr[own] = address.left(kLongestAddress).replace(',', '.');
    settings.tcp_port[own] = network_port;
    // Compares after the address has been cut and its commas replaced, so the same address typed
    // differently is still found. If IP1 already has the address and number now given to IP2, IP1
    // keeps them and IP2 gets 0, which MarkActivePorts takes as inactive.
    for (int line = 0; line <= NetworkLineOf(kInputPortCount); ++line) {
        if (line != own && settings.tcp_port[line] == network_port && settings.tcp_adr[line] == settings.tcp_adr[own]) {
            settings.tcp_port[own] = 0;
        }
    }
}

bool SensorTable::IsReserved(int port) const {
    return port == settings_.fitness_alarm_port || port == settings_.vdr_port ||
           port == settings_.monitor_forward_port ||
           IsPortOfAny(
               settings_, port,
               {Slot::kAlarmControl, Slot::kNavtex, Slot::kControlUnit, Slot::kTrackControl, Slot::kMonitorControl});
}

void SensorTable::RefreshOutputLists() {
    for (int port = 1; port <= kSerialPortCount; ++port) {
        if (IsReserved(port)) {
            // Tested first because Edit() marks the settings as modified even when the value stays
            // the same.
            if (settings_.port_xmit[port - 1] != 0) model_.Edit().port_xmit[port - 1] = 0;
        } else if (RowsOn(port) == 0 && settings_.port_baud[port - 1] != kBaud4800) {
            model_.Edit().port_baud[port - 1] = kBaud4800;
        }
    }
}

void SensorTable::SetOutput(int port, int xmit_bit, bool on) {
    int& flags = model_.Edit().port_xmit[port - 1];
    flags = on ? flags | xmit_bit : flags & ~xmit_bit;
}

int SensorTable::FreeOutputPort(int port, int present, const QString& title) {
    // `present` is the port that this output has now. IsReserved reports it as taken by that very
    // output, so choosing it again must be let through.
    if (port == 0 || port == present || !IsReserved(port)) return port;
    prompts_.Tell(PromptIcon::Warning, title, "Output on selected port is already in use!");
    return 0;
}

void SensorTable::cbVdrPortChange(int port) {
    model_.Edit().vdr_port = FreeOutputPort(port, settings_.vdr_port, "Not allowed as VDR output port !");
    RefreshOutputLists();
}

void SensorTable::cbBnwasPortChange(int port) {
    Settings& settings = model_.Edit();
    // The marks may be older than the latest choices, and the test for a digital port below relies
    // on them.
    MarkActivePorts(settings);
    if (settings.fitness_alarm_mode == FitnessAlarmMode::kSentences) {
        port = FreeOutputPort(port, settings.fitness_alarm_port, "Not allowed as nmea BNWAS output port !");
    } else if (port > 0 && port != settings.fitness_alarm_port &&
               (settings.port_active[port - 1] || IsReserved(port))) {
        prompts_.Tell(PromptIcon::Warning, "Not allowed as digital BNWAS port !", "Selected port is already in use!");
        port = 0;
    }
    settings.fitness_alarm_port = port;
    RefreshOutputLists();
}

void SensorTable::cbBnwasModeChange(FitnessAlarmMode mode) {
    model_.Edit().fitness_alarm_mode = mode;
    RefreshOutputLists();
}

void SensorTable::SetGgaOutputPort(int port) {
    const int present = settings_.PortOf(Slot::kAutopilotPosition);
    // The output lists need no refresh, as neither IsReserved nor RowsOn looks at this slot.
    SetSlotPort(model_.Edit(), Slot::kAutopilotPosition,
                FreeOutputPort(port, present, "Not allowed as NP5500 GGA output port !"));
}

}  // namespace kestrova
