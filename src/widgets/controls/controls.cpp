/*
 * Builds named Qt controls and layouts, and adds small behaviours to widgets through event
 * filters, signal connections and size policies. The button makers all go through one template,
 * and Row, Column and ButtonRow through another, so a default changed there changes them together.
 * Makers hand their widget or layout back without a parent; it is owned once it goes into a layout
 * that belongs to a widget. The two event filters are instead children of the widget they watch
 * and are deleted with it.
 */
#include "widgets/controls/controls.h"

#include <QMouseEvent>

#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

template <typename Button>
Button* MakeAnyButton(const QString& name, const QString& caption, const QString& hint) {
    auto* button = Named<Button>(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

template <typename Box>
Box* MakeBox(std::initializer_list<LayoutItem> items) {
    auto* box = new Box;
    // Zero on every side, or a box set straight on a widget would take the style's margins.
    box->setContentsMargins({});
    for (const LayoutItem& item : items) {
        if (const auto* widget = std::get_if<QWidget*>(&item)) {
            box->addWidget(*widget);
        } else if (const auto* layout = std::get_if<QLayout*>(&item)) {
            box->addLayout(*layout);
        } else {
            // Stretch is the one alternative left here. A fourth type added to LayoutItem would
            // also end up as a blank unless it gets a branch of its own.
            box->addStretch();
        }
    }
    return box;
}

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> action, Qt::MouseButton button)
        : QObject(widget), action_(std::move(action)), button_(button) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends the second press of a double click as MouseButtonDblClick in place of a press.
        // Taking both makes two quick clicks run the action twice.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        if (static_cast<QMouseEvent*>(event)->button() != button_) return false;
        // The filter also sees presses on a disabled widget. They are swallowed without running
        // the action, so they do not pass on to the parent.
        if (static_cast<QWidget*>(watched)->isEnabled()) action_();
        return true;
    }

private:
    std::function<void()> action_;
    Qt::MouseButton button_;
};

/// Tells when the pointer comes over a widget, and when it leaves.
class HoverFilter : public QObject {
public:
    HoverFilter(QWidget* widget, std::function<void(bool)> action) : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

    // Returns false throughout, so the widget still handles its own events and several hover
    // filters can share it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) action_(event->type() == QEvent::Enter);
        return false;
    }

private:
    std::function<void(bool)> action_;
};

}  // namespace

QLabel* MakeLabel(const QString& name, const QString& text, TextStyle style) {
    auto* label = Named<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(FontOf(style));
    return label;
}

QLabel* MakeCaption(const QString& name, const QString& text) {
    QLabel* label = MakeLabel(name, text, TextStyle::kCaption);
    // A palette role rather than a fixed colour, so the caption follows a change of palette.
    label->setForegroundRole(kDimTextRole);
    return label;
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QString& hint) {
    return MakeAnyButton<QPushButton>(name, caption, hint);
}

QPushButton* MakeToggle(const QString& name, const QString& caption, const QString& hint) {
    QPushButton* button = MakeButton(name, caption, hint);
    button->setCheckable(true);
    return button;
}

QToolButton* MakeGlyphButton(const QString& name, const QString& glyph, const QString& hint) {
    auto* button = MakeAnyButton<QToolButton>(name, {}, hint);
    button->setIcon(Glyph(glyph));
    button->setMinimumSize(kControlHeight, kControlHeight);
    return button;
}

QToolButton* MakeUnitButton(const QString& name, const QString& caption, const QString& hint) {
    auto* button = MakeAnyButton<QToolButton>(name, caption, hint);
    button->setFont(FontOf(TextStyle::kCaption));
    button->setFixedSize(kUnitButtonSize);
    return button;
}

void LetShrink(QPushButton* button) {
    // A push button's usual policy takes its size hint as the least width. Preferred lets the row
    // squeeze it down to the minimum set below.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Worked out from the caption and font of this moment, so both must be set before the call,
    // and a later change needs another call.
    button->setMinimumWidth(
        std::max(kControlHeight, button->fontMetrics().horizontalAdvance(button->text()) + 2 * kGap));
}

void GiveKeysBackOnClick(QAbstractButton* button) {
    // The window is looked up at the click, since the button may have no parent yet when this is
    // called. With the button as context the connection ends with it.
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { button->window()->setFocus(); });
}

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, const QString& hint) {
    return MakeAnyButton<QCheckBox>(name, caption, hint);
}

QRadioButton* MakeRadioButton(const QString& name, const QString& caption, const QString& hint) {
    return MakeAnyButton<QRadioButton>(name, caption, hint);
}

QComboBox* MakeComboBox(const QString& name, const QStringList& entries, const QString& hint) {
    constexpr int kMostEntriesShown = 20;
    auto* combo = Named<QComboBox>(name);
    combo->addItems(entries);
    combo->setToolTip(hint);
    combo->setMaxVisibleItems(kMostEntriesShown);
    // Neither a click nor the wheel leaves it holding the arrow keys, which pan the chart.
    combo->setFocusPolicy(Qt::TabFocus);
    return combo;
}

QSlider* MakeSlider(const QString& name, int minimum, int maximum, const QString& hint) {
    auto* slider = Named<QSlider>(name, Qt::Horizontal);
    slider->setRange(minimum, maximum);
    // Qt's default of 10 would leap across a short range. With 1, a click in the groove moves by
    // one unit, as an arrow key does.
    slider->setPageStep(1);
    slider->setToolTip(hint);
    return slider;
}

QGroupBox* MakeSection(const QString& name, const QString& heading, QLayout* contents) {
    auto* section = Named<QGroupBox>(name, heading);
    // The section takes ownership of the layout, which must not belong to another widget yet.
    section->setLayout(contents);
    return section;
}

QWidget* MakeRule(Qt::Orientation orientation) {
    auto* rule = new QWidget;
    orientation == Qt::Horizontal ? rule->setFixedHeight(1) : rule->setFixedWidth(1);
    rule->setBackgroundRole(kLineRole);
    // A plain child widget paints no background by default, so without this the line would not
    // show.
    rule->setAutoFillBackground(true);
    return rule;
}

void OnClick(QWidget* widget, std::function<void()> action, Qt::MouseButton button) {
    new ClickFilter(widget, std::move(action), button);
}

void OnHover(QWidget* widget, std::function<void(bool over)> action) {
    new HoverFilter(widget, std::move(action));
}

QHBoxLayout* Row(std::initializer_list<LayoutItem> items) {
    return MakeBox<QHBoxLayout>(items);
}

QVBoxLayout* Column(std::initializer_list<LayoutItem> items) {
    return MakeBox<QVBoxLayout>(items);
}

QGridLayout* Form(std::initializer_list<std::initializer_list<LayoutItem>> rows) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins({});
    // Starts at 1 so that the stretch column below is never negative, even with no rows. Rows of
    // 2, 1 and 3 cells give 3 columns: the single cell spans all 3, the row of 2 leaves its last
    // column empty, and column 2 stretches.
    int columns = 1;
    for (const auto& cells : rows) columns = std::max(columns, static_cast<int>(cells.size()));
    int row = 0;
    for (const auto& cells : rows) {
        const int span = cells.size() == 1 ? columns : 1;
        int column = 0;
        for (const LayoutItem& cell : cells) {
            // kStretch matches neither test, yet the column still advances, so the cells after it
            // stay aligned.
            if (const auto* widget = std::get_if<QWidget*>(&cell)) grid->addWidget(*widget, row, column, 1, span);
            if (const auto* layout = std::get_if<QLayout*>(&cell)) grid->addLayout(*layout, row, column, 1, span);
            ++column;
        }
        ++row;
    }
    grid->setColumnStretch(columns - 1, 1);
    return grid;
}

QHBoxLayout* ButtonRow(std::initializer_list<QAbstractButton*> buttons) {
    constexpr int kLeastWidth = 84;
    QHBoxLayout* row = Row({kStretch});
    for (QAbstractButton* button : buttons) {
        // A strut, since a minimum width would let a longer caption be clipped.
        QVBoxLayout* cell = Column({button});
        // In a vertical box a strut sets the least width: a button that needs 60 gets a cell of
        // 84, one that needs 120 keeps 120.
        cell->addStrut(kLeastWidth);
        row->addLayout(cell);
    }
    return row;
}

void SizeByShownPage(QStackedWidget* stack) {
    // A stack takes the largest size hint among its pages and counts an Ignored width as zero, so
    // only the shown page decides the width. Heights stay Preferred, so the tallest page still
    // counts. Any size policy set on a page before is overwritten.
    const auto fit = [stack] {
        for (int page = 0; page < stack->count(); ++page) {
            stack->widget(page)->setSizePolicy(
                page == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
    };
    fit();
    // The property marks the stack as connected: a repeated call fits the pages again without
    // adding a second connection.
    if (!stack->property("sizedByShownPage").toBool()) {
        stack->setProperty("sizedByShownPage", true);
        QObject::connect(stack, &QStackedWidget::currentChanged, stack, fit);
    }
}

void StateClearingDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // An item without the role gives an invalid variant, which reads as false, so it keeps its
    // states. Only the option used for drawing changes, not the selection or the model.
    if (index.data(role_).toBool()) option->state &= ~states_;
}

}  // namespace kestrova
