/*
 * Lays out the track control settings in two columns of equal width. What is seen depends on the
 * autopilot, which is chosen on another page: the model sections, the list of warning times and
 * the course difference row are settled in OnShow callbacks, so a new choice takes effect when
 * this page is next shown. Most fields come from the makers of the base class. The rate of turn
 * and the course difference limit are built by hand, as one converts its unit and the other
 * replaces low values, and they store through functions of their own.
 */
#include "apps/setup/windows/track_control_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "platform/text.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

using S = Settings;

// Degrees per minute for one unit of tc_rot_max: a stored 6 is shown as 60.
constexpr int kRotStep = 10;

// tc_warning holds the index in this list, so the order of the entries must stay.
const QStringList kWarningTimes{" Warning 1 min.  Alarm 30 sec.", " Warning 2 min,  Alarm 30 sec.",
                                " Warning 3 min.  Alarm 40 sec.", " Warning 4 min.  Alarm 50 sec.",
                                " Warning 5 min.  Alarm 60 sec."};
// Takes the place of kWarningTimes for the newer autopilots. The same stored index then reads
// differently: 0 is 3 minutes here, but 1 minute there.
const QStringList kWheelOverWarningTimes{" Warning 3 min. before WOL", " Warning 4 min. before WOL",
                                         " Warning 5 min. before WOL", " Warning 6 min. before WOL"};

}  // namespace

TrackControlPage::TrackControlPage(SetupContext& context) : SetupProgramPage("TabSheet5", context) {
    QHBoxLayout* columns =
        Row({Column({MakeAutopilots(), MakeNp2025(), MakeNp5500(), MakeStartingRequirements(), kStretch}),
             Column({MakeRouteDefaults(), MakeLimits(), MakeAlerts(), kStretch})});
    columns->setSpacing(4 * kMargin);
    columns->setStretch(0, 1);
    columns->setStretch(1, 1);
    SetPageLayout(
        Column({columns, MakeLabel({}, "Use common heading and log sensors for Holmvik primary input and autopilot !",
                                   TextStyle::kStrong)}));
}

QWidget* TrackControlPage::MakeAutopilots() {
    QVBoxLayout* names = Column({});
    for (int type = 0; type < std::ssize(kAutopilotModels); ++type) {
        QLabel* name = MakeLabel(Format("txAP%d", type), kAutopilotModels[type].name, TextStyle::kStrong);
        names->addWidget(name);
        // Compares the place in kAutopilotModels with the number of the enum value, so the table
        // must keep the order of AutopilotType. The names of the other models are greyed.
        OnShow([=, this] { name->setEnabled(static_cast<int>(settings_.tc_ap_type) == type); });
    }
    names->addWidget(MakeCaption({}, "Chosen in the row \"Trackcontrol\" of the page \"Nmea Data\"."));
    names->addWidget(Switch("ckAW", "Class AW", &S::tc_class_AW));
    return MakeSection({}, " Autopilot ", names);
}

QWidget* TrackControlPage::MakeNp2025() {
    // Read once, while the page is built, whereas Number asks for its range at each ShowSettings.
    const ValueRange range = RangeOf(settings_, &S::tc_rot_max);
    auto* rate = new NumberField("edRotMax", {.minimum = 1.0 * range.least * kRotStep,
                                              .maximum = 1.0 * range.most * kRotStep,
                                              .step = kRotStep,
                                              .unit = " °/min"});
    // Without typing, the value moves only in steps of 10, so the division by kRotStep below
    // leaves no remainder.
    rate->findChild<QLineEdit*>()->setReadOnly(true);
    NameUpDown(rate, "udRotMax");
    connect(rate, &NumberField::Edited, this, [this, rate] { udRotMaxChangingEx(rate->Scaled() / kRotStep); });
    QWidget* section = MakeSection("gbNP2025", " Anschutz 2025 ", ValueForm({{"max Remote Control ROT", rate}}));
    OnShow([=, this] {
        rate->SetScaled(settings_.tc_rot_max * kRotStep);
        section->setVisible(settings_.tc_ap_type == AutopilotType::kNp2025);
    });
    return section;
}

QWidget* TrackControlPage::MakeNp5500() {
    QComboBox* revision = Choice("cbNP5500Version", {"< 303", "= 303", ">= 304"}, &S::tc_np5000_update_state);
    // The port belongs to a row of the sensor table, so it is set through context_.sensors and not
    // by editing the settings here. The chosen index is the port number itself.
    QComboBox* port = Choice(
        "cbGGAoutport", SerialPortChoices(), [this] { return settings_.PortOf(SensorSlot::kAutopilotPosition); },
        [this](int chosen) { context_.sensors.SetGgaOutputPort(chosen); });
    QWidget* section = MakeSection("gbNP5500", " Anschutz NP5500 ",
                                   ValueForm({{"Autopilot software revision", revision},
                                              {"Output port common position $GPGGA nmea to AP", port}}));
    // Hiding the section leaves its settings as they are, so they are back when this model is
    // chosen again.
    OnShow([=, this] { section->setVisible(settings_.tc_ap_type == AutopilotType::kNp5500); });
    return section;
}

QWidget* TrackControlPage::MakeStartingRequirements() {
    // The lane deviation is stored as a place in the list and not as the factor: "x 1.5" is kept
    // as 1, and "x 5" as 5.
    return MakeSection(
        {}, " Starting requirements ",
        ValueForm({{"max course deviation", Number("seCrsDelta", &S::tc_crs_delta)},
                   {"max lane deviation",
                    Choice("cbLaneDelta", {"x 1", "x 1.5", "x 2", "x 3", "x 4", "x 5"}, &S::tc_lane_delta)},
                   {"min. speed", Number("seSpeedMin", &S::tc_speed_min)}}));
}

QWidget* TrackControlPage::MakeRouteDefaults() {
    // The turn radius here counts tenths of a mile, but the minimum radius under " Turns " counts
    // hundredths. The same 0.5 NM is 5 in this section and 50 in that one.
    return MakeSection({}, " Default values new route ",
                       ValueForm({{"speed kn", Number("seSpdStd", &S::tc_spd_std)},
                                  {"lane x 0.01 NM", Number("seIndexStd", &S::tc_index_std)},
                                  {"turn radius x 0.1 NM", Number("seTurnStd", &S::tc_turn_std)}}));
}

QWidget* TrackControlPage::MakeLimits() {
    return MakeSection({}, " Turns ",
                       ValueForm({{"min. allowed turn radius x 0.01 NM", Number("seRadiusMin", &S::tc_radius_min)},
                                  {"max. allowed WOL distance x 0.01 NM", Number("seMaxWol", &S::tc_max_wol)}}));
}

QWidget* TrackControlPage::MakeAlerts() {
    QComboBox* warning = Choice("cbWpWarning", kWarningTimes, &S::tc_warning);
    // Runs after the callback that Choice has registered. Clearing the list loses the index set
    // there, so it must be set again once the entries are in. None of this sends `activated`, so
    // tc_warning is not overwritten.
    OnShow([=, this] {
        warning->clear();
        warning->addItems(IsNewerAutopilot() ? kWheelOverWarningTimes : kWarningTimes);
        warning->setCurrentIndex(settings_.tc_warning);
    });
    QLayout* differences = ValueForm(
        {{"Alarm limit difference primary and secondary heading", Number("seHDTdifference", &S::tc_heading_diff)},
         {"Alarm limit difference primary and secondary position x 0.01 NM",
          Number("sePosDifference", &S::tc_position_diff)}});
    return MakeSection(
        {}, " Alerts ",
        Column({ValueForm({{"WP warning and alarm time", warning}}), differences, MakeCourseDifference()}));
}

QWidget* TrackControlPage::MakeCourseDifference() {
    auto* limit = new NumberField("seCourseDiffAlertLimit", {.minimum = 5, .maximum = 90});
    limit->setFixedWidth(kSetupFieldWidth);
    connect(limit, &NumberField::Edited, this, &TrackControlPage::seCourseDiffAlertLimitChange);
    // A widget of its own around the form lets the caption and the field be hidden together.
    auto* row = new QWidget;
    QGridLayout* form = ValueForm({{"Course difference alert limit ( ° )", limit}});
    // Relies on ValueForm placing the caption in column 0 of the row.
    form->itemAtPosition(0, 0)->widget()->setObjectName("lbCourseDiffAlertLimit");
    row->setLayout(form);
    OnShow([=, this] {
        const double degrees = settings_.off_course_alarm_limit;
        // A stored limit below 5, such as 0, is shown as 90, while 12 is shown as 12.
        limit->SetValue(degrees >= limit->minimum() ? degrees : limit->maximum());
        row->setVisible(IsNewerAutopilot() || settings_.off_course_alarm_enabled);
    });
    return row;
}

// `position` counts steps and not degrees, as the caller has already divided by kRotStep.
void TrackControlPage::udRotMaxChangingEx(int position) {
    context_.model.Edit().tc_rot_max = position;
}

// Kept in degrees just as shown, without a factor.
void TrackControlPage::seCourseDiffAlertLimitChange(double degrees) {
    context_.model.Edit().off_course_alarm_limit = degrees;
}

}  // namespace kestrova
