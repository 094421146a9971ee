/*
 * Builds the page's labels once and then rewrites their texts for each port shown, so that nothing
 * is created or deleted when the port changes. The facility labels keep fixed captions and are
 * shown or hidden by the port's flags. A value that is not known is left blank, so that nothing of
 * the port shown before remains.
 */
#include "dialogs/routeplan/port_details_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Indexed directly by the port's size class, so the empty entries hold places: class 4 must find
// "Medium" and class 8 "Large".
constexpr const char* kSizeClasses[] = {"Unknown", "Very Small", "Small", "", "Medium", "", "", "", "Large"};
// In the order of `flags` in ShowPortDetails, which pairs the two by index; a facility added or
// moved here must be added or moved there too.
constexpr const char* kFacilities[] = {"Fixed Cranes",        "Mobile Cranes", "Floating Cranes",
                                       "Pilotage Compulsory", "Assist Tugs",   "Oil Terminal"};

}  // namespace

PortDetailsPage::PortDetailsPage() {
    setObjectName("TabSheetInfo");
    DetailCountry = MakeLabel("LabelCountryValue");
    DetailDepth = MakeLabel("LabelDepthValue");
    DetailSize = MakeLabel("LabelSizeValue");
    DetailWeb = MakeLabel("LabelWebValue");
    DetailEmail = MakeLabel("LabelEmailValue");
    auto* facilities = new QGridLayout;
    for (std::size_t i = 0; i < Facilities.size(); ++i) {
        Facilities[i] = MakeLabel(QString("LabelFacility%1").arg(i + 1), kFacilities[i]);
        // Two to a row: index 3, "Pilotage Compulsory", lands in row 1, column 1.
        facilities->addWidget(Facilities[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    ButtonPortChart = MakeButton("ButtonPortChart", "Chart", "Show the port on the chart");
    GroupBoxInfo = MakeSection("GroupBoxInfo", "Details",
                               Column({
                                   Form({{MakeCaption("LabelCountry", "Country:"), DetailCountry},
                                         {MakeCaption("LabelDepth", "Max Depth:"), DetailDepth},
                                         {MakeCaption("LabelSize", "Port Size:"), DetailSize},
                                         {MakeCaption("LabelWeb", "Web:"), DetailWeb},
                                         {MakeCaption("LabelEmail", "Email:"), DetailEmail}}),
                                   facilities,
                                   Row({ButtonPortChart, kStretch}),
                               }));
    setLayout(Column({GroupBoxInfo}));
}

void PortDetailsPage::ShowPortDetails(const TCRoutesPortDetails& details) {
    GroupBoxInfo->setTitle(QString("Details for %1").arg(details.name));
    DetailCountry->setText(details.country);
    // A depth of 0 stands for none known and leaves the field empty instead of showing "0.0 m".
    DetailDepth->setText(details.max_depth != 0 ? QString::asprintf("%.1f m", details.max_depth) : QString());
    const bool known_size = details.size_class >= 0 && details.size_class < static_cast<int>(std::size(kSizeClasses));
    DetailSize->setText(known_size ? kSizeClasses[details.size_class] : "");
    DetailWeb->setText(details.web);
    DetailEmail->setText(details.email);
    const bool flags[] = {details.fixed_cranes,        details.mobile_cranes, details.floating_cranes,
                          details.pilotage_compulsory, details.assist_tugs,   details.oil_terminal};
    for (std::size_t i = 0; i < Facilities.size(); ++i) Facilities[i]->setVisible(flags[i]);
}

}  // namespace kestrova
