#include "widgets/controls/readout.h"

#include <utility>

#include "widgets/controls/controls.h"

namespace kestrova {

Readout::Readout(const QString& name, const QString& caption, const QString& unit, TextStyle style)
    : value_(MakeLabel(name, "---", style)),
      unit_(MakeCaption(name + "Unit", unit)),
      note_(MakeCaption(name + "ref")),
      caption_(MakeCaption(name + "Caption", caption)),
      heading_(Row({caption_, note_, kStretch})),
      figure_(Row({value_, unit_, kStretch})) {
    // The unit stands on the value's base line, and so does the caption of a compact readout.
    for (QLabel* small : {unit_, caption_}) small->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    unit_->setContentsMargins(0, 0, 0, value_->fontMetrics().descent() - unit_->fontMetrics().descent());
    heading_->setSpacing(4);
    figure_->setSpacing(4);
    setLayout(Column({heading_, figure_}));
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
    // A compact readout has a line above its figure only while there is a note to show on it.
    note_->setVisible(!compact_ || !note.isEmpty());
}

void Readout::SetCompact(bool compact) {
    if (std::exchange(compact_, compact) == compact) return;
    (compact ? heading_ : figure_)->removeWidget(caption_);
    (compact ? figure_ : heading_)->insertWidget(0, caption_);
    caption_->setContentsMargins(0, 0, 0, compact ? unit_->contentsMargins().bottom() : 0);
    SetNote(note_->text());
    // At once, not at the next layout pass: the box above the pages is measured as the pages are shown.
    layout()->invalidate();
    updateGeometry();
}

}  // namespace kestrova
