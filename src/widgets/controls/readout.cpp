#include "widgets/controls/readout.h"

#include "widgets/controls/controls.h"

namespace kestrova {

Readout::Readout(const QString& name, const QString& caption, const QString& unit, TextStyle style)
    : value_(MakeLabel(name, "---", style)), unit_(MakeCaption(name + "Unit", unit)), note_(MakeCaption(name + "ref")) {
    // The unit stands on the value's base line.
    unit_->setAlignment(Qt::AlignBottom);
    unit_->setContentsMargins(0, 0, 0, value_->fontMetrics().descent() - unit_->fontMetrics().descent());
    QHBoxLayout* heading = Row({MakeCaption(name + "Caption", caption), note_, kStretch});
    QHBoxLayout* figure = Row({value_, unit_, kStretch});
    heading->setSpacing(4);
    figure->setSpacing(4);
    setLayout(Column({heading, figure}));
    layout()->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Readout::SetValue(const QString& text, bool live) {
    value_->setText(text);
    value_->setForegroundRole(live ? QPalette::WindowText : kDimTextRole);
}

void Readout::SetUnit(const QString& unit) {
    unit_->setText(unit);
}

void Readout::SetNote(const QString& note) {
    note_->setText(note);
}

}  // namespace kestrova
