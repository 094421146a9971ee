#include "mainwindow/panels/own_ship_panel.h"

#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"

namespace kestrova {
namespace {

void ShowIn(Readout* readout, const ReadoutText& text) {
    readout->SetValue(text.value.trimmed().remove(' '), text.live);
    readout->SetNote(text.source);
}

}  // namespace

OwnShipPanel::OwnShipPanel()
    : fix_type_(MakeLabel("txGPS", {}, TextStyle::kStrong)),
      satellites_(MakeCaption("txSats")),
      latitude_(MakeLabel("txLat", {}, TextStyle::kLargeValue)),
      longitude_(MakeLabel("txLon", {}, TextStyle::kLargeValue)),
      cog_(new Readout("txCOG", "COG")),
      sog_(new Readout("txSOG", "SOG", "kn")),
      heading_(new Readout("txHDT", "HDG")),
      stw_(new Readout("txSTW", "STW", "kn")) {
    setObjectName("GpsPanel");
    setToolTip("Own ship. Click to fold the position away");
    // At the right, so that degrees and minutes stand one above the other.
    latitude_->setAlignment(Qt::AlignRight);
    longitude_->setAlignment(Qt::AlignRight);
    auto* position = new QWidget;
    QGridLayout* lines = Form({{fix_type_, latitude_}, {satellites_, longitude_}});
    lines->setVerticalSpacing(0);
    position->setLayout(lines);

    QGridLayout* grid = Form({{position}, {cog_, sog_}, {heading_, stw_}});
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(4);
    for (Readout* readout : {cog_, sog_, heading_, stw_})
        readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setLayout(grid);
    OnClick(this, [position] { position->setVisible(position->isHidden()); });
    Show({});
}

void OwnShipPanel::SetCompact(bool compact) {
    for (Readout* readout : {cog_, sog_, heading_, stw_}) readout->SetCompact(compact);
    // At once, so that what is laid out below it next is placed by its new height.
    layout()->invalidate();
    updateGeometry();
}

void OwnShipPanel::Show(const OwnShipTexts& texts) {
    fix_type_->setText(texts.fix_type);
    fix_type_->setToolTip(texts.fix_hint);
    texts.fix_warning ? SetNoticeColours(fix_type_, NoticeColour::kPanel) : ResetColours(fix_type_);
    satellites_->setText(texts.satellites);
    satellites_->setToolTip(texts.satellites_hint);
    latitude_->setText(texts.latitude.trimmed());
    longitude_->setText(texts.longitude.trimmed());
    // Greyed like a caption, not like a disabled control: a reckoned position must still be legible at night.
    for (QLabel* label : {latitude_, longitude_})
        label->setForegroundRole(texts.position_live ? QPalette::WindowText : kDimTextRole);
    ShowIn(cog_, texts.cog);
    ShowIn(sog_, texts.sog);
    ShowIn(heading_, texts.heading);
    ShowIn(stw_, texts.stw);
}

}  // namespace kestrova
