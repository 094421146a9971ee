/// The read-only parts of the target window.
#pragma once

#include <QDateTime>
#include <optional>

#include "core/state/target_table.h"
#include "dialogs/targets/value_grid.h"
#include "targets/met_hydro_record.h"
#include "widgets/controls/data_table.h"

namespace kestrova {

/// Where the target is and how it moves; for an aid to navigation, what it is.
class TargetDataPanel : public ValueGrid {
public:
    TargetDataPanel() : ValueGrid("Panel1") {}
    /// `partner` is the AIS target that a radar target is associated with.
    void Show(const Arpa_typ& target, const Arpa_typ* partner);

private:
    void ShowMotion(const Arpa_typ& target);
    void ShowAton(const Arpa_typ& target);

    ValueRow bearing_ = AddValue("txArpaBrg", "BRG:", 0);
    ValueRow distance_ = AddValue("txArpaDst", "DIST:", 1);
    ValueRow course_ = AddValue("txArpaCrs", "COG:", 2);
    ValueRow speed_ = AddValue("txArpaSog", "SOG:", 3);
    ValueRow heading_ = AddValue("txArpaHDG", "HDG:", 4);
    ValueRow latitude_ = AddValue("txArpaLat", "Pos.:", 0, 1);
    ValueRow longitude_ = AddValue("txArpaLon", "", 1, 1);
    ValueRow position_quality_ = AddValue("txArpaPosQual", "", 1, 2);  ///< Beside the position, not as its caption.
    ValueRow cpa_ = AddValue("txArpaCpa", "CPA:", 2, 1);
    ValueRow tcpa_ = AddValue("txArpaTcpa", "TCPA:", 3, 1);
    ValueRow turn_ = AddValue("txArpaROT", "ROT:", 4, 1);
    ValueRow status_ = AddValue("txStatus", "Status:", 5, 0, 2);
    ValueRow aton_type_ = AddValue("txTypeAtoN", "Type:", 6, 0, 2);
    ValueRow aton_status_ = AddValue("txStatusAtoN", "Status:", 7, 0, 2);
    ValueRow aton_mmsi_ = AddValue("txMmsiAtoN", "Mmsi:", 8);
    ValueRow aton_size_ = AddValue("txSizeAtoN", "Size:", 8, 1);
};

/// Static and voyage data.
class AisInfoPage : public ValueGrid {
public:
    AisInfoPage() : ValueGrid("pnAis") {}
    void Show(const Arpa_typ& target, const Arpa_typ* partner);

private:
    ValueRow mmsi_ = AddValue("pnMmsi", "MMSI:", 0);
    ValueRow call_sign_ = AddValue("pnCall", "Call:", 0, 1);
    ValueRow imo_ = AddValue("pnImo", "IMO:", 1);
    ValueRow eta_ = AddValue("pnEta", "ETA:", 1, 1);
    ValueRow destination_ = AddValue("pnDest", "Dest.:", 2, 0, 2);
    ValueRow type_ = AddValue("pnType", "Type:", 3, 0, 2);
    ValueRow cargo_ = AddValue("pnCargo", "Cargo:", 4, 0, 2);
    ValueRow size_ = AddValue("pnSize", "Size:", 5, 0, 2);
    ValueRow second_ = AddValue("pnUtc", "Second:", 6);
    ValueRow channel_ = AddValue("pnChannel", "Channel:", 6, 1);
};

/// How the radar tracks it.
class RadarInfoPage : public ValueGrid {
public:
    RadarInfoPage() : ValueGrid("pnRadar") {}
    void Show(const Arpa_typ& target);

private:
    ValueRow status_ = AddValue("pnStatusRadar", "Status:", 0);
    ValueRow type_ = AddValue("pnTypeRadar", "Type:", 1);
    ValueRow alert_ = AddValue("pnAlertRadar", "Alert:", 2);
    ValueRow acquisition_ = AddValue("pnAcqRadar", "Acquisition:", 3);
    ValueRow mmsi_ = AddValue("pnMmsiRadar", "MMSI:", 4);
};

/// A weather station's readings: `pnMeto`, holding the grid `gdAtoN` of label and value.
class MetHydroPage : public QWidget {
public:
    MetHydroPage();
    void FillMetHydroGrid(const std::optional<MetHydroRecord>& record, QDate utc_today, int sensor_hour);

private:
    DataTable* grid_;
};

/// Lets one cell of a table stand out as a warning, or not.
void MarkCell(DataTable& table, int row, int column, bool warning);

}  // namespace kestrova
