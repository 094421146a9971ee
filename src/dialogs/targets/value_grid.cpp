/*
 * Lays out captioned values in a grid, and shows or hides each value together with its caption.
 */
#include "dialogs/targets/value_grid.h"

#include "widgets/controls/controls.h"

namespace kestrova {

void ValueRow::Show(const QString& text, bool visible) const {
    value->setText(text);
    value->setVisible(visible);
    caption->setVisible(visible);
}

ValueGrid::ValueGrid(const QString& name) : grid_(new QGridLayout(this)) {
    setObjectName(name);
    grid_->setContentsMargins({});
    grid_->setHorizontalSpacing(kGap);
    grid_->setVerticalSpacing(kGap / 2);
}

// Each pair takes two grid columns. With column 0 and span 2, the caption is in grid column 0 and
// the value covers 1 to 3. Only value columns stretch.
ValueRow ValueGrid::AddValue(const QString& name, const QString& caption, int row, int column, int span) {
    const ValueRow added{MakeCaption(name + "Caption", caption), MakeLabel(name, {}, TextStyle::kStrong)};
    grid_->addWidget(added.caption, row, 2 * column);
    grid_->addWidget(added.value, row, 2 * column + 1, 1, 2 * span - 1);
    grid_->setColumnStretch(2 * column + 1, 1);
    return added;
}

}  // namespace kestrova
