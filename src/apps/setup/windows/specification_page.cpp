/*
 * Builds the page once, in the constructor, as columns of sections. Most controls come from the
 * makers of the base class, which store an edit and read it back at ShowSettings, so the functions
 * here mainly choose the setting, the caption and the unit. Where controls depend on each other,
 * an extra OnShow callback settles it: the ship picture is repainted, and the video source is
 * enabled only while its toggle is ticked. That toggle has no setting of its own, but is derived
 * from the source number.
 */
#include "apps/setup/windows/specification_page.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "apps/setup/windows/ship_picture.h"
#include "core/startup/console_identity.h"
#include "platform/text.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

using S = Settings;

// Places in tcp_adr of the two rows under "Other stations". The first row has the higher index, so
// swapping these would exchange the stored addresses.
constexpr int kFirstConsoleAddress = 5;
constexpr int kSecondConsoleAddress = 4;

}  // namespace

SpecificationPage::SpecificationPage(SetupContext& context, std::function<void()> restore)
    : SetupProgramPage("TabSheet2", context) {
    auto* picture = new ShipPicture(settings_);
    // The picture reads the settings itself when it paints, so asking for a repaint is enough to
    // move its markers after an edit.
    OnShow([picture] { picture->update(); });
    QPushButton* read_defaults = MakeButton("btnReadDefaults", "Restore saved default values");
    QPushButton* erase = MakeButton("btnTrackErase", "Erase Secondary past track");
    connect(read_defaults, &QPushButton::clicked, this, std::move(restore));
    connect(erase, &QPushButton::clicked, this, [this] { btnTrackEraseClick(context_.model.Edit()); });

    QHBoxLayout* columns = Row({MakeShip(), MakeSensorPlaces(), Column({picture, kStretch}),
                                Column({MakeOtherConsoles(), MakeMonitor(), MakeOptions(), kStretch})});
    columns->setSpacing(3 * kMargin);
    SetPageLayout(Column({columns, ButtonRow({erase, read_defaults})}));
}

/// Each value is an up-down with its edit, as the pair is known.
NumberField* SpecificationPage::UpDown(const QString& up_down, const QString& edit, IntSetting field, int decimals) {
    // Number gives the spin box the name of the edit, and NameUpDown passes it on. For the length,
    // the inner edit ends as edLength and the spin box as udLength.
    NumberField* number = Number(edit, field, decimals);
    NameUpDown(number, up_down);
    return number;
}

QLayout* SpecificationPage::MakeShip() {
    QWidget* identity = MakeIdentity();
    // The draughts have one decimal and are stored in tenths of a metre, so 5.4 is kept as 54. The
    // safe depth and the ship's sizes are stored in whole metres.
    NumberField* draught_max = UpDown("udDepthMax", "edDepthMax", &S::draught_max, 1);
    NumberField* draught_min = UpDown("udDepthMin", "edDepthMin", &S::draught_min, 1);
    NumberField* safe_depth = UpDown("udSafeDepth", "edSafeDepth", &S::safe_depth);
    QLayout* size = ValueForm({{"Length", UpDown("udLength", "edLength", &S::boat_length)},
                               {"Beam", UpDown("udWidth", "edWidth", &S::boat_width)},
                               {"Height", UpDown("udHeight", "edHeight", &S::boat_height)},
                               {"Draught max.", draught_max},
                               {"Draught min.", draught_min},
                               {"Safe dpt. min.", safe_depth}});
    QLayout* conning = ValueForm({{"m. from bow", UpDown("udConningBow", "edConningBow", &S::conn_bow)},
                                  {"m. center -> starbrd.", UpDown("udConningStbd", "edConningStbd", &S::conn_stbd)},
                                  {"m. height", UpDown("udConningHeight", "edConningHeight", &S::conn_height)}});
    return Column({identity, MakeSection({}, " Ship size (m.) ", size), MakeSection({}, " Conning position ", conning),
                   kStretch});
}

QWidget* SpecificationPage::MakeIdentity() {
    // Capitals are stored from the first key on, but the edit keeps what was typed until editing
    // is finished. "abc" then turns into "ABC".
    QLineEdit* name = Text(
        "edName", 20, [this] { return settings_.name; },
        [this](const QString& text) { context_.model.Edit().name = text.toUpper(); });
    // Nine digits at most, and the greatest, 999999999, fits a 32-bit int. The number is shown
    // back without leading zeros once editing is finished.
    QLineEdit* mmsi = Text(
        "edMmsi", 9, [this] { return QString::number(settings_.mmsi); },
        [this](const QString& text) { context_.model.Edit().mmsi = LeadingInt(text); });
    // The pattern must match the whole text, so a letter is refused as it is typed, while the
    // empty text passes and the field can be cleared. The edit owns the validator.
    mmsi->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), mmsi));
    return MakeSection({}, "Own ship", Form({{MakeLabel({}, "Name"), name}, {MakeLabel({}, "MMSI"), mmsi}}));
}

// Both parameters have the same type, so the compiler will not notice a swap: the distance from
// the bow comes first.
QLayout* SpecificationPage::PlaceForm(NumberField* from_bow, NumberField* to_starboard) {
    return ValueForm({{"m. from bow", from_bow}, {"m. center -> starbrd.", to_starboard}});
}

QLayout* SpecificationPage::MakeSensorPlaces() {
    return Column({MakeSection({}, " Position sensor 1 ",
                               PlaceForm(UpDown("udGpsBow1", "edGpsBow1", &S::gps_bow1),
                                         UpDown("udGpsStbd1", "edGpsStbd1", &S::gps_stbd1))),
                   MakeSection({}, " Position sensor 2 ",
                               PlaceForm(UpDown("udGpsBow2", "edGpsBow2", &S::gps_bow2),
                                         UpDown("udGpsStbd2", "edGpsStbd2", &S::gps_stbd2))),
                   MakeSection({}, " Radar antenna 1 ",
                               PlaceForm(UpDown("udRadarBow1", "edRadarBow1", &S::radar_bow1),
                                         UpDown("udRadarStbd1", "edRadarStbd1", &S::radar_stbd1))),
                   MakeSection({}, " Radar antenna 2 ",
                               PlaceForm(UpDown("udRadarBow2", "edRadarBow2", &S::radar_bow2),
                                         UpDown("udRadarStbd2", "edRadarStbd2", &S::radar_stbd2))),
                   MakeSection({}, " Depth transducer ",
                               ValueForm({{"m. from bow", UpDown("udDptBow", "edDptBow", &S::dpt_bow)},
                                          {"m. above keel", UpDown("udDptDpt", "edDptDpt", &S::boat_transducer, 1)}})),
                   kStretch});
}

QWidget* SpecificationPage::MakeOtherConsoles() {
    // Makes the edit for one text setting. The callbacks outlive this function, so they copy the
    // member pointer instead of referring to it.
    const auto name = [this](const QString& control, QString S::*field) {
        return Text(
            control, 40, [=, this] { return settings_.*field; },
            [=, this](const QString& text) { context_.model.Edit().*field = text; });
    };
    const auto address = [this](const QString& control, int entry) {
        return Text(
            control, 15, [=, this] { return settings_.tcp_adr[entry]; },
            [=, this](const QString& text) { context_.model.Edit().tcp_adr[entry] = text; });
    };
    QLineEdit* first_address = address("edExportIp", kFirstConsoleAddress);
    // Tested once, while the page is built, and not again at ShowSettings.
    if (LocalAddresses().isEmpty()) SetTextColour(first_address, ColourRole::kGlyphRed);
    QGridLayout* form = Form({{MakeCaption({}, "Name"), MakeCaption({}, "IP address")},
                              {name("edExportId", &S::export_id), first_address},
                              {name("edExportId2", &S::export_id2), address("edExportIp2", kSecondConsoleAddress)},
                              {Switch("ckUnit3", "This unit is Holmvik3 (or above)", &S::unit_3)}});
    form->setColumnStretch(0, 1);
    return MakeSection({}, "Other stations", form);
}

QWidget* SpecificationPage::MakeMonitor() {
    NumberField* size = UpDown("udScreen", "edScreen", &S::screen_size);
    // The index is what is stored, so changing the order of the entries would change the meaning
    // of saved settings. The same holds for the video sources below.
    QComboBox* menu = Choice("cmbMenu", {"topbar (3:4)", "sidebar (9:16)", "auto "}, &S::menu_toolbar);
    // Not made with Switch, as there is no bool to tie it to: it is ticked when
    // other_video_source[0] is 0 or more.
    QCheckBox* toggle = MakeCheckBox("ckVideo", "Video toggle");
    QComboBox* source = Choice(
        "cmbVideo", {" VGA ", " Composite", " S-Video", " RGB", " DVI", " input 6", " input 7", " input 8", " input 9"},
        [this] { return settings_.other_video_source[0]; },
        [this](int index) { context_.model.Edit().other_video_source[0] = index; });
    QCheckBox* alternative = Switch("ckSeries1", "Alternative display comm.", &S::video_source_alt_protocol);
    connect(toggle, &QCheckBox::clicked, this, &SpecificationPage::ckVideoClick);
    // The toggle is set first, because the two others follow its state. With -1 stored, it is
    // unticked, both are disabled and the source shows no entry; with 4 stored, both are enabled
    // and " DVI" is shown.
    OnShow([=, this] {
        toggle->setChecked(settings_.other_video_source[0] >= 0);
        source->setEnabled(toggle->isChecked());
        alternative->setEnabled(toggle->isChecked());
    });
    return MakeSection({}, " Monitor size,  main menu ",
                       Form({{Row({size, MakeCaption({}, "inch")}), menu}, {toggle, source}, {alternative}}));
}

/// "Video toggle": the source choice and the alternative protocol count only while it is ticked.
void SpecificationPage::ckVideoClick(bool checked) {
    // The number also holds the on/off state, so unticking forgets the source: after " DVI" (4),
    // unticking stores -1, and ticking again starts at " VGA" (0). The alternative protocol keeps
    // its own value throughout.
    context_.model.Edit().other_video_source[0] = checked ? 0 : -1;
    ShowSettings();
}

QWidget* SpecificationPage::MakeOptions() {
    // Shown, but fixed in this release: the track course is always shown as the course to steer.
    QCheckBox* heading_alarm = Switch("ckHDTalarm", "Alarm if HDT1-HDT2>2.5°", &S::HDTalarm);
    QCheckBox* course_as_cts = Switch("ckCTSTrackCourse", "Show Track Course as CTS", &S::track_course_as_cts);
    // A disabled box sends no click, so the stored value cannot be changed here, yet the box still
    // shows it.
    heading_alarm->setEnabled(false);
    course_as_cts->setEnabled(false);
    return MakeSection(
        {}, "Options",
        Column({Switch("ckTrueRadar", "Radar use true EBL reference", &S::true_radar),
                Switch("ckRadarAtConning", "Radar targets are conning referenced", &S::conning_radar),
                Switch("ckRemoteSilence", "Remote silence only", &S::remote_silence),
                Switch("ckShiphandle", "Allow Standby Mode", &S::alarm_lane),
                Switch("ckSelectWpAccess", "Allow route activation entry lane", &S::select_wp_access),
                Switch("ckBackward", "backward (gyro - 180°)", &S::backward), heading_alarm, course_as_cts}));
}

}  // namespace kestrova
