/*
 * Fills the target window's read-only panels from a target record. Each `Show` writes its rows'
 * texts anew; rows that only some targets have also get a condition, so nothing of the previous
 * target stays in view. A radar target's AIS partner, when there is one, lends its status and
 * static data, while position and motion come from the target itself. Numbers at or above
 * `kNotAvailable` turn into dashes.
 */
#include "dialogs/targets/target_panels.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "core/text/formatting.h"
#include "platform/text.h"
#include "targets/display/met_hydro_rows.h"
#include "targets/display/target_texts.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kMetHydroHeight = 230;
// A smaller number counts as not given: 0 or 9 is shown as dashes, 10 as "000000010".
constexpr int kLowestImo = 10;

// A NaN also gives `missing`, because it fails the comparison.
QString NumberOr(const char* format, float value, const char* missing) {
    return value < kNotAvailable ? Format(format, value) : QString(missing);
}

// Padded to three digits before the point: 7.5 becomes "007.5 °".
QString AngleText(float degrees) {
    return NumberOr("%05.1f °", degrees, "---.- °");
}

bool IsVessel(const Arpa_typ& target) {
    return target.kind == TargetKind::kAisVessel || target.kind == TargetKind::kOwnShip;
}

}  // namespace

void TargetDataPanel::Show(const Arpa_typ& target, const Arpa_typ* partner) {
    bearing_.Show(AngleText(target.bearing));
    distance_.Show(Format("%.1f NM", target.range));
    latitude_.Show(FormatLatitude(target.pos).trimmed());
    longitude_.Show(FormatLongitude(target.pos));
    // The text is "LQ" for any accuracy but 1, so the row has to be hidden for targets that report
    // none.
    const bool tells_quality = IsVessel(target) || target.IsAis();
    position_quality_.Show(target.pos_accuracy == 1 ? "HQ" : "LQ", tells_quality);
    status_.Show(NavigationalStatusText(partner ? *partner : target), partner || IsVessel(target));
    ShowMotion(target);
    ShowAton(target);
}

void TargetDataPanel::ShowMotion(const Arpa_typ& target) {
    const bool moves = target.kind != TargetKind::kAisStation;
    // The same labels serve one target after another, so the caption is set on each call and not
    // only when a flag is present.
    course_.caption->setText(target.tt_flags & tt_flag::kCourseThroughWater ? "CTW:" : "COG:");
    course_.Show(AngleText(target.course), moves);
    speed_.caption->setText(target.tt_flags & tt_flag::kSpeedThroughWater ? "STW:" : "SOG:");
    speed_.Show(NumberOr("%.1f", target.speed, "-.-") + " kn", moves);

    const bool approaches = moves && target.kind != TargetKind::kSimulated;
    cpa_.Show(NumberOr("%.2f", target.cpa, "-.--") + " NM", approaches);
    tcpa_.Show(NumberOr("%.1f", target.tcpa, "-.-") + " min", approaches);

    // Tenths of a degree: 1234 gives 123.4. From `kNoCog10` on, the value becomes `kNotAvailable`
    // and thus dashes. A vessel loses the row once `heading10` reaches `kNoHeading`; a target by
    // radar keeps it, dashes included.
    const float heading = target.heading10 < kNoCog10 ? static_cast<float>(target.heading10) / 10 : kNotAvailable;
    heading_.Show(AngleText(heading), target.IsAisByRadar() || (IsVessel(target) && target.heading10 < kNoHeading));
    turn_.Show(RateOfTurnText(target.rot) + " °/min", IsVessel(target));
}

// For this kind `ship_type` holds the aid's type and `correlation` its status. The texts are made
// for other kinds too, where they mean nothing, and only the flag keeps them hidden.
void TargetDataPanel::ShowAton(const Arpa_typ& target) {
    const bool is_aton = target.kind == TargetKind::kAisStation;
    aton_type_.Show(AtonTypeText(target.static_block.ship_type), is_aton);
    aton_status_.Show(AtonStatusText(target.correlation), is_aton);
    aton_mmsi_.Show(QString::number(target.mmsi), is_aton);
    aton_size_.Show(AtonSizeText(target.static_block) + " m", is_aton);
}

// With a partner, the static data are the partner's and the MMSI is the one that the radar target
// is linked to. Second and channel are read from the target itself, so they are hidden then.
void AisInfoPage::Show(const Arpa_typ& target, const Arpa_typ* partner) {
    const AisStaticData& statics = (partner ? *partner : target).static_block;
    const ShipTypeChoice choice = ShipTypeChoiceOf(statics.ship_type);
    mmsi_.Show(Format("%09d", partner ? target.static_block.linked_mmsi : target.id));
    call_sign_.Show(OrDashes(statics.call_sign));
    imo_.Show(OrDashes(statics.imo >= kLowestImo ? Format("%09d", statics.imo) : QString()));
    eta_.Show(EtaText(statics));
    destination_.Show(OrDashes(statics.destination));
    type_.Show(ShipTypeTexts()[choice.type]);
    cargo_.Show(CargoTexts()[choice.cargo]);
    size_.Show(ShipSizeText(statics));
    second_.Show(Format("%02d", int{target.utc_second}), !partner);
    // Here `correlation` is a character code: 65 gives "A", while 0 is neither letter nor digit
    // and gives dashes.
    const QChar channel = QChar::fromLatin1(static_cast<char>(target.correlation));
    channel_.Show(OrDashes(channel.isLetterOrNumber() ? QString(channel) : QString()), !partner);
}

void RadarInfoPage::Show(const Arpa_typ& target) {
    const std::int32_t mmsi = target.static_block.linked_mmsi;
    status_.Show(RadarStatusText(target));
    type_.Show(RadarTypeText(target));
    alert_.Show(RadarAlertText(target));
    acquisition_.Show(AcquisitionText(target.acq_type));
    mmsi_.Show(OrDashes(mmsi != 0 ? QString::number(mmsi) : QString()));
}

MetHydroPage::MetHydroPage() : grid_(new DataTable("gdAtoN", {{{}, Qt::AlignLeft, true}, {{}, Qt::AlignRight, true}})) {
    setObjectName("pnMeto");
    grid_->horizontalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    setFixedHeight(kMetHydroHeight);
}

void MetHydroPage::FillMetHydroGrid(const std::optional<MetHydroRecord>& record, QDate utc_today, int sensor_hour) {
    grid_->SetRows(record ? MetHydroRows(*record) : QList<QStringList>());
    // Without a record the table has just been emptied, and there is no cell to mark.
    if (record) MarkCell(*grid_, 0, 1, IsMetHydroReportOld(*record, utc_today, sensor_hour));
}

// An empty variant removes the cell's own colour, so it falls back to the table's. The warning
// colour is worked out at the time of the call and stored in the cell.
void MarkCell(DataTable& table, int row, int column, bool warning) {
    const QColor ink = Legible(AppliedColours()[ColourRole::kDanger], table.palette().color(QPalette::Base));
    table.Cell(row, column)->setData(Qt::ForegroundRole, warning ? QVariant(ink) : QVariant());
}

}  // namespace kestrova
