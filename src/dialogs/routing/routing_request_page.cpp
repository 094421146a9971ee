/*
 * Holds the form that a route request is filled in on and carries its contents to a
 * RoutingRequestForm and to and from the settings file. The constructor builds the widgets,
 * LoadSettings fills them with stored figures, and Prepare gives each opening fresh times, a route
 * name and the right tabs. The index of the priority box drives which tabs and arrival fields can
 * be seen, so cmbReqPriorityChange has to run after code changes that index. Figures typed into
 * edits stay text until SaveSettings parses them, while the up-downs deal in positions rather than
 * metres or knots.
 */
#include "dialogs/routing/routing_request_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "dialogs/routing/scaled_spin_box.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Figures line up on the right. No validator is set, so the edit takes whatever is typed and the
// text is only read as a number later.
QLineEdit* MakeEdit(const QString& name) {
    auto* edit = Named<QLineEdit>(name);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

}  // namespace

RoutingRequestPage::RoutingRequestPage() {
    setObjectName("TabSheetRequest");
    edtReqRtName = Named<QLineEdit>("edtReqRtName");
    dtpReqDepartDate = Named<QDateEdit>("dtpReqDepartDate");
    dtpReqDepartTime = Named<QTimeEdit>("dtpReqDepartTime");
    dtpReqDepartTime->setDisplayFormat("HH:mm");
    // The order of the entries carries meaning: the index is cast to RoutingPriority in
    // RequestForm, stored as "OptimizeFor", and compared with 0, 1 and 4 in cmbReqPriorityChange.
    // Moving an entry changes what stored settings and requests mean.
    cmbReqPriority =
        MakeComboBox("cmbReqPriority", {"Evaluate existing route", "Target arrival time", "Shortest sailing time",
                                        "Lowest fuel consumption", "Lowest total cost"});
    for (QDateEdit* date : {dtpReqDepartDate}) date->setCalendarPopup(true);

    edtReqDraught = MakeEdit("edtReqDraught");
    edtReqTrim = MakeEdit("edtReqTrim");
    edtReqDispl = MakeEdit("edtReqDispl");
    edtReqLCG = MakeEdit("edtReqLCG");
    edtReqTPI = MakeEdit("edtReqTPI");
    edtReqContainers = MakeEdit("edtReqContainers");
    lblReqContainers = MakeCaption("lblReqContainers", "Containers in stack");
    TabReqLoadCond = Named<QWidget>("TabReqLoadCond");
    TabReqLoadCond->setLayout(Form({{MakeCaption("lblReqDraught", "Mean draught (m)"), edtReqDraught},
                                    {MakeCaption("lblReqTrim", "Trim (m)"), edtReqTrim},
                                    {MakeCaption("lblReqDispl", "Displacement"), edtReqDispl},
                                    {MakeCaption("lblReqLCG", "LCG (m)"), edtReqLCG},
                                    {MakeCaption("lblReqTPI", "TPI"), edtReqTPI},
                                    {lblReqContainers, edtReqContainers}}));

    lblReqArrival = MakeCaption("lblReqArrival", "Target arrival");
    dtpReqArriveDate = Named<QDateEdit>("dtpReqArriveDate");
    dtpReqArriveDate->setCalendarPopup(true);
    dtpReqArriveTime = Named<QTimeEdit>("dtpReqArriveTime");
    dtpReqArriveTime->setDisplayFormat("HH:mm");
    chbReqMaxWaves = MakeCheckBox("chbReqMaxWaves", "Maximum wave height");
    // Positions 0 to 40 in steps of half a metre, so the range is 0.0 to 20.0 m; position 16 reads
    // "8.0 m".
    udReqMaxWaves = new ScaledSpinBox("udReqMaxWaves", 0, 40, 0.5, "%.01f m");
    // Positions are tenths of a knot: 0 to 400 covers 0.0 to 40.0 kn, and 160 reads "16.0 kn".
    // Nothing here keeps the minimum below the maximum.
    udReqSpeedMin = new ScaledSpinBox("udReqSpeedMin", 0, 400, 0.1, "%.01f kn");
    udReqSpeedMax = new ScaledSpinBox("udReqSpeedMax", 0, 400, 0.1, "%.01f kn");
    cmbReqAccuracy = MakeComboBox("cmbReqAccuracy", {"Low", "Normal", "High"});
    cmbReqGeoSpread = MakeComboBox("cmbReqGeoSpread", {"Narrow", "Normal", "Wide"});
    TabReqOptSettings = Named<QWidget>("TabReqOptSettings");
    TabReqOptSettings->setLayout(Form({{lblReqArrival, Row({dtpReqArriveDate, dtpReqArriveTime})},
                                       {chbReqMaxWaves, udReqMaxWaves},
                                       {MakeCaption("lblReqSpeedMin", "Minimum speed"), udReqSpeedMin},
                                       {MakeCaption("lblReqSpeedMax", "Maximum speed"), udReqSpeedMax},
                                       {MakeCaption("lblReqAccuracy", "Accuracy"), cmbReqAccuracy},
                                       {MakeCaption("lblReqGeoSpread", "Geographic spread"), cmbReqGeoSpread}}));

    edtReqFuelCosts = MakeEdit("edtReqFuelCosts");
    edtReqDayCosts = MakeEdit("edtReqDayCosts");
    edtReqEarlyCosts = MakeEdit("edtReqEarlyCosts");
    edtReqLateCosts = MakeEdit("edtReqLateCosts");
    TabReqCosts = Named<QWidget>("TabReqCosts");
    TabReqCosts->setLayout(Form({{MakeCaption("lblReqFuelCosts", "Fuel (cost/tonne)"), edtReqFuelCosts},
                                 {MakeCaption("lblReqDayCosts", "Day (cost/24hr)"), edtReqDayCosts},
                                 {MakeCaption("lblReqEarlyCosts", "Early arrival (cost/24hr)"), edtReqEarlyCosts},
                                 {MakeCaption("lblReqLateCosts", "Late arrival (cost/24hr)"), edtReqLateCosts}}));

    PageControlReqSet = Named<QTabWidget>("PageControlReqSet");
    PageControlReqSet->addTab(TabReqLoadCond, "Loading conditions");
    PageControlReqSet->addTab(TabReqOptSettings, "Optimizer settings");
    PageControlReqSet->addTab(TabReqCosts, "Costs");

    btnReqSend = MakeButton("btnReqSend", "Send Request");
    btnReqCancel = MakeButton("btnReqCancel", "Cancel");
    connect(btnReqSend, &QPushButton::clicked, this, &RoutingRequestPage::SendClicked);
    connect(btnReqCancel, &QPushButton::clicked, this, &RoutingRequestPage::CancelClicked);
    // `activated` comes only when the user picks an entry, not on setCurrentIndex. LoadSettings
    // therefore leaves the tabs as they were, and Prepare brings them into line.
    connect(cmbReqPriority, &QComboBox::activated, this, [this] { cmbReqPriorityChange(); });

    setLayout(Column({Form({{MakeCaption("lblReqRtName", "Route name"), edtReqRtName},
                            {MakeCaption("lblReqDepart", "Departure"), Row({dtpReqDepartDate, dtpReqDepartTime})},
                            {MakeCaption("lblReqPriority", "Optimize for"), cmbReqPriority}}),
                      PageControlReqSet, ButtonRow({btnReqSend, btnReqCancel})}));
}

// Resets only what belongs to one request. The loading conditions, limits and costs keep what
// LoadSettings or the user last put there.
void RoutingRequestPage::Prepare(const QDateTime& now, const QString& route_name) {
    PageControlReqSet->setCurrentWidget(TabReqLoadCond);
    dtpReqDepartDate->setDate(now.date());
    dtpReqDepartTime->setTime(now.time().addSecs(3600));
    dtpReqArriveDate->setDate(now.date().addDays(7));
    dtpReqArriveTime->setTime(now.time().addSecs(3600));
    edtReqRtName->setText(route_name);
    // Comes last because it may move on from the loading conditions chosen above: any priority but
    // the first opens the optimiser settings instead.
    cmbReqPriorityChange();
}

// Fits the tabs to the priority. Entry 0 leaves only the loading conditions; 1 adds the optimiser
// settings with the arrival; 2 and 3 add them without the arrival; 4 shows all three tabs and the
// arrival.
void RoutingRequestPage::cmbReqPriorityChange() {
    const int item = cmbReqPriority->currentIndex();
    // The index is -1 when nothing is chosen. The tabs' visibility then stays as it was and only
    // the front page is set.
    if (item < 0 || item > 4) {
        PageControlReqSet->setCurrentWidget(TabReqLoadCond);
        return;
    }
    // The tab is looked up by its page, so the order of the addTab calls can change without
    // touching this.
    PageControlReqSet->setTabVisible(PageControlReqSet->indexOf(TabReqOptSettings), item != 0);
    PageControlReqSet->setTabVisible(PageControlReqSet->indexOf(TabReqCosts), item == 4);
    // The label and both editors go together, or an empty row would keep its caption. Hiding does
    // not clear them.
    for (QWidget* arrival : std::initializer_list<QWidget*>{lblReqArrival, dtpReqArriveDate, dtpReqArriveTime}) {
        arrival->setVisible(item == 1 || item == 4);
    }
    // The page brought forward is one that can be seen: the loading conditions are never hidden,
    // and the optimiser settings were made visible above for every entry but 0.
    PageControlReqSet->setCurrentWidget(item == 0 ? TabReqLoadCond : TabReqOptSettings);
}

// Reads every field, also those on tabs that the priority hides, so whoever builds the request
// must go by the priority. The wave and speed values are positions: 16 means 8.0 m and 160 means
// 16.0 kn. The clamp turns an index of -1 into priority 0.
RoutingRequestForm RoutingRequestPage::RequestForm() const {
    return {.route_name = edtReqRtName->text(),
            .departure = QDateTime(dtpReqDepartDate->date(), dtpReqDepartTime->time()),
            .priority = static_cast<RoutingPriority>(std::clamp(cmbReqPriority->currentIndex(), 0, 4)),
            .draught = edtReqDraught->text(),
            .trim = edtReqTrim->text(),
            .displacement = edtReqDispl->text(),
            .lcg = edtReqLCG->text(),
            .tpi = edtReqTPI->text(),
            .containers = edtReqContainers->text(),
            .arrival = QDateTime(dtpReqArriveDate->date(), dtpReqArriveTime->time()),
            .max_waves_on = chbReqMaxWaves->isChecked(),
            .max_waves = udReqMaxWaves->value(),
            .speed_min = udReqSpeedMin->value(),
            .speed_max = udReqSpeedMax->value(),
            .accuracy = cmbReqAccuracy->currentIndex(),
            .geo_spread = cmbReqGeoSpread->currentIndex(),
            .fuel_costs = edtReqFuelCosts->text(),
            .day_costs = edtReqDayCosts->text(),
            .early_costs = edtReqEarlyCosts->text(),
            .late_costs = edtReqLateCosts->text()};
}

// Rounds to one decimal in the user's locale: 12.34 becomes "12.3", or "12,3" where the comma is
// the decimal sign. Without group separators the text holds just digits and one decimal sign.
void RoutingRequestPage::TakeDraught(double metres) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    edtReqDraught->setText(locale.toString(metres, 'f', 1));
}

// Fills the page from the file. It neither touches the route name and times nor adjusts the tabs;
// both wait for Prepare.
void RoutingRequestPage::LoadSettings(const IniFile& ini) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto real_text = [&ini, &locale](const char* section, const char* key, double fallback) {
        // Fifteen significant digits are as many as a double surely keeps, so 0.1 prints as "0.1"
        // and 12.50 as "12.5", with no binary rounding tail.
        return locale.toString(ini.ReadReal(section, key, fallback), 'g', 15);
    };
    // Figures of some other ship are no defaults: what was never given stays empty, and a request leaves it out.
    const auto stored_text = [&ini, &real_text](const char* key) {
        return ini.HasKey("LoadingConditions", key) ? real_text("LoadingConditions", key, 0) : QString();
    };
    edtReqDraught->setText(stored_text("MeanDraught"));
    // Trim falls back to a plain 0, where the draught before it and the figures after it fall back
    // to an empty field.
    edtReqTrim->setText(real_text("LoadingConditions", "Trim", 0));
    edtReqDispl->setText(stored_text("Displacement"));
    edtReqLCG->setText(stored_text("LCG"));
    edtReqTPI->setText(stored_text("TPI"));
    // Comes only from the file, as the page has no control for it. When off, the container field
    // is emptied and greyed out with its label.
    UseContainers = ini.ReadBool("LoadingConditions", "UseContainers", false);
    edtReqContainers->setText(UseContainers ? real_text("LoadingConditions", "NumContainers", 0) : QString());
    edtReqContainers->setEnabled(UseContainers);
    lblReqContainers->setEnabled(UseContainers);
    // The clamp keeps a number edited by hand within the entries: 9 becomes 4, and -3 becomes 0.
    cmbReqPriority->setCurrentIndex(std::clamp(ini.ReadInteger("OptSettings", "OptimizeFor", 0), 0, 4));
    chbReqMaxWaves->setChecked(ini.ReadBool("OptSettings", "UseMaxWaves", false));
    // The defaults are positions like the stored values: 16 is 8.0 m, 160 is 16.0 kn and 190 is
    // 19.0 kn. The up-down itself limits a number beyond its range.
    udReqMaxWaves->setValue(ini.ReadInteger("OptSettings", "MaxWaves", 16));
    udReqSpeedMin->setValue(ini.ReadInteger("OptSettings", "SpeedMin", 160));
    udReqSpeedMax->setValue(ini.ReadInteger("OptSettings", "SpeedMax", 190));
    // Without a stored value the accuracy is "High" and the geographic spread below is "Normal".
    cmbReqAccuracy->setCurrentIndex(std::clamp(ini.ReadInteger("OptSettings", "Accuracy", 2), 0, 2));
    cmbReqGeoSpread->setCurrentIndex(std::clamp(ini.ReadInteger("OptSettings", "GeoSpread", 1), 0, 2));
    edtReqFuelCosts->setText(real_text("Costs", "FuelCosts", 0));
    edtReqDayCosts->setText(real_text("Costs", "DayCosts", 0));
    edtReqEarlyCosts->setText(real_text("Costs", "EarlyCosts", 0));
    edtReqLateCosts->setText(real_text("Costs", "LateCosts", 0));
}

// The counterpart of LoadSettings, with the same sections and keys; a key changed in one must
// change in the other. The route name and the times are not stored. The caller calls Save on the
// file afterwards.
void RoutingRequestPage::SaveSettings(IniFile& ini) const {
    ini.WriteReal("LoadingConditions", "MeanDraught", FormNumber(edtReqDraught->text()));
    ini.WriteReal("LoadingConditions", "Trim", FormNumber(edtReqTrim->text()));
    ini.WriteReal("LoadingConditions", "Displacement", FormNumber(edtReqDispl->text()));
    ini.WriteReal("LoadingConditions", "LCG", FormNumber(edtReqLCG->text()));
    ini.WriteReal("LoadingConditions", "TPI", FormNumber(edtReqTPI->text()));
    ini.WriteBool("LoadingConditions", "UseContainers", UseContainers);
    // A count is whole, so a fraction is cut off rather than rounded: 12.7 is stored as 12.
    ini.WriteInteger("LoadingConditions", "NumContainers",
                     static_cast<std::int64_t>(std::trunc(FormNumber(edtReqContainers->text()))));
    ini.WriteInteger("OptSettings", "OptimizeFor", cmbReqPriority->currentIndex());
    ini.WriteBool("OptSettings", "UseMaxWaves", chbReqMaxWaves->isChecked());
    // The position is stored, not metres or knots, as LoadSettings hands the number straight back
    // to the up-down. A change of a scale would alter what existing files mean.
    ini.WriteInteger("OptSettings", "MaxWaves", udReqMaxWaves->value());
    ini.WriteInteger("OptSettings", "SpeedMin", udReqSpeedMin->value());
    ini.WriteInteger("OptSettings", "SpeedMax", udReqSpeedMax->value());
    ini.WriteInteger("OptSettings", "Accuracy", cmbReqAccuracy->currentIndex());
    ini.WriteInteger("OptSettings", "GeoSpread", cmbReqGeoSpread->currentIndex());
    ini.WriteReal("Costs", "FuelCosts", FormNumber(edtReqFuelCosts->text()));
    ini.WriteReal("Costs", "DayCosts", FormNumber(edtReqDayCosts->text()));
    ini.WriteReal("Costs", "EarlyCosts", FormNumber(edtReqEarlyCosts->text()));
    ini.WriteReal("Costs", "LateCosts", FormNumber(edtReqLateCosts->text()));
}

}  // namespace kestrova
