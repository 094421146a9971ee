/// What the chart and the target window say about a target.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/state/target_table.h"

namespace kestrova {

struct Settings;

/// Its name, or failing that its number or MMSI.
QString TargetLabel(const Arpa_typ& target);
QString TargetTitle(const Arpa_typ& target, const Settings& settings);

QString RateOfTurnText(std::int8_t rot);
/// From status 0 up. A status beyond the list has no text.
QStringList NavigationalStatusTexts();
/// For a distress transmitter its name, which tells whether it is a test.
QString NavigationalStatusText(const Arpa_typ& target);

/// A "type of ship and cargo" as entries of the two lists.
struct ShipTypeChoice {
    int type = 0;
    int cargo = 0;

    bool operator==(const ShipTypeChoice&) const = default;
};
/// The last entry stands for every type that has none of its own.
QStringList ShipTypeTexts();
QStringList CargoTexts();
ShipTypeChoice ShipTypeChoiceOf(int ship_type);
/// Nothing for the last entry.
std::optional<int> ShipTypeCode(ShipTypeChoice choice);
/// Whether the code's second digit tells the cargo.
bool ShipTypeHasCargo(int type);

QString EtaText(const AisStaticData& statics);
QString ShipSizeText(const AisStaticData& statics);

QString AtonTypeText(int type);
QString AtonStatusText(std::uint8_t flags);
QString AtonSizeText(const AisStaticData& statics);

QString RadarStatusText(const Arpa_typ& target);
QString RadarTypeText(const Arpa_typ& target);
QString RadarAlertText(const Arpa_typ& target);
QString AcquisitionText(Acquisition acquisition);

/// "---" for an empty text.
QString OrDashes(const QString& text);

}  // namespace kestrova
