#include "mainwindow/panels/own_ship_panel.h"

#include <QLabel>

#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"

namespace kestrova {
namespace {

void ShowIn(Readout* readout, const ReadoutText& text) {
    readout->SetValue(text.value.trimmed().remove(' '), text.live);
    readout->SetNote(text.source);
}

/// The readouts of one form; the names of the folded form's labels end in "X", such as `txCOGX` and `txCOGrefX`.
std::array<Readout*, 4> MakeCourses(const QString& suffix) {
    const std::array<Readout*, 4> courses{new Readout("txCOG", "COG"), new Readout("txSOG", "SOG", "kn"),
                                          new Readout("txHDT", "HDG"), new Readout("txSTW", "STW", "kn")};
    for (Readout* readout : courses) {
        for (QLabel* label : readout->findChildren<QLabel*>()) label->setObjectName(label->objectName() + suffix);
    }
    return courses;
}

}  // namespace

OwnShipPanel::OwnShipPanel()
    : fix_type_(MakeLabel("txGPS", {}, TextStyle::kStrong)),
      satellites_(MakeCaption("txSats")),
      latitude_(MakeLabel("txLat", {}, TextStyle::kLargeValue)),
      longitude_(MakeLabel("txLon", {}, TextStyle::kLargeValue)),
      courses_{MakeCourses({}), MakeCourses("X")} {
    // At the right, so that degrees and minutes stand one above the other.
    latitude_->setAlignment(Qt::AlignRight);
    longitude_->setAlignment(Qt::AlignRight);
    auto* position = new QWidget;
    QGridLayout* lines = Form({{fix_type_, latitude_}, {satellites_, longitude_}});
    lines->setVerticalSpacing(0);
    position->setLayout(lines);

    full_ = MakeForm("GpsPanel", position, courses_[0]);
    full_->setToolTip("Own ship. Click to fold the position away");
    folded_ = MakeForm("GpsPanelX", nullptr, courses_[1]);
    folded_->setToolTip("Own ship. Click to show the position");
    folded_->hide();
    setLayout(Column({full_, folded_}));
    Show({});
}

QWidget* OwnShipPanel::MakeForm(const QString& name, QWidget* position, const Courses& courses) {
    auto* form = new QWidget;
    form->setObjectName(name);
    const auto& [cog, sog, heading, stw] = courses;
    QGridLayout* grid = position ? Form({{position}, {cog, sog}, {heading, stw}}) : Form({{cog, sog}, {heading, stw}});
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(4);
    for (Readout* readout : courses) readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    form->setLayout(grid);
    OnClick(form, [this] { GpsPanelClick(); });
    return form;
}

void OwnShipPanel::GpsPanelClick() {
    const bool fold = folded_->isHidden();
    full_->setVisible(!fold);
    folded_->setVisible(fold);
    if (fold) folded_->raise();
    // So that the boxes below close up or make room before the next frame.
    Relayout();
}

void OwnShipPanel::SetCompact(bool compact) {
    for (const Courses& form : courses_) {
        for (Readout* readout : form) readout->SetCompact(compact);
    }
    // So that what is laid out below it next is placed by its new height.
    Relayout();
}

/// At once, from the forms up.
void OwnShipPanel::Relayout() {
    for (QWidget* form : {full_, folded_}) {
        form->layout()->invalidate();
        form->updateGeometry();
    }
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
    for (const auto& [cog, sog, heading, stw] : courses_) {
        ShowIn(cog, texts.cog);
        ShowIn(sog, texts.sog);
        ShowIn(heading, texts.heading);
        ShowIn(stw, texts.stw);
    }
}

}  // namespace kestrova
