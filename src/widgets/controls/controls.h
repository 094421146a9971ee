/// One-line makers of the usual controls and layouts, so that a window's constructor reads like its picture.
///
///     Body()->addLayout(Column({
///         Form({{MakeCaption("txSpeed", "Speed"), speed_}}),
///         ButtonRow({ok_, cancel_}),
///     }));
///
/// The first argument of a maker is the control's objectName. The layout that a control is put in gives it its parent.
#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <functional>
#include <initializer_list>
#include <variant>

#include "widgets/theme/theme.h"

namespace kestrova {

template <typename Control, typename... Arguments>
Control* Named(const QString& name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

/// Labels show plain text: what comes from a sensor or a file is never taken for markup.
QLabel* MakeLabel(const QString& name, const QString& text = {}, TextStyle style = TextStyle::kBody);
/// The dim name or unit of a value.
QLabel* MakeCaption(const QString& name, const QString& text = {});
QPushButton* MakeButton(const QString& name, const QString& caption, const QString& hint = {});
/// A button that stays down.
QPushButton* MakeToggle(const QString& name, const QString& caption, const QString& hint = {});
QToolButton* MakeGlyphButton(const QString& name, const QString& glyph, const QString& hint = {});
inline constexpr QSize kUnitButtonSize(32, 22);
/// A small button beside a readout that shows and switches its unit or reference: "kn", "NM", "T".
QToolButton* MakeUnitButton(const QString& name, const QString& caption, const QString& hint = {});
/// In a crowded row the button gives up some of its margins, down to its text with a gap each side, rather than push
/// the row past its window.
void LetShrink(QPushButton* button);
/// After a click on `button` the keys go back to its window, out of any field that was being typed in.
void GiveKeysBackOnClick(QAbstractButton* button);
QCheckBox* MakeCheckBox(const QString& name, const QString& caption, const QString& hint = {});
QRadioButton* MakeRadioButton(const QString& name, const QString& caption, const QString& hint = {});
QComboBox* MakeComboBox(const QString& name, const QStringList& entries, const QString& hint = {});
QSlider* MakeSlider(const QString& name, int minimum, int maximum, const QString& hint = {});
/// A heading with a rule, and `contents` below it.
QGroupBox* MakeSection(const QString& name, const QString& heading, QLayout* contents);
/// A line between two parts of a panel.
QWidget* MakeRule(Qt::Orientation orientation = Qt::Horizontal);

/// Makes the stack as wide as the page that shows needs, not as the widest of its pages: on a narrow chart that is the
/// difference between fitting the chart and passing its edge. Pages added later follow when the shown page changes,
/// or at the next call.
void SizeByShownPage(QStackedWidget* stack);

/// Draws an item as the style does, less `states` wherever the item's `role` holds true: for example a cell that keeps
/// its own colour in a selected row, or an item greyed yet still selectable.
class StateClearingDelegate : public QStyledItemDelegate {
public:
    StateClearingDelegate(int role, QStyle::State states, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), role_(role), states_(states) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int role_;
    QStyle::State states_;
};

/// Runs `action` when `widget`, or a label in it, is clicked with that button.
void OnClick(QWidget* widget, std::function<void()> action, Qt::MouseButton button = Qt::LeftButton);
/// Runs `action` with true when the pointer comes over `widget`, and with false when it leaves.
void OnHover(QWidget* widget, std::function<void(bool over)> action);

struct Stretch {};
inline constexpr Stretch kStretch;
using LayoutItem = std::variant<QWidget*, QLayout*, Stretch>;

QHBoxLayout* Row(std::initializer_list<LayoutItem> items);
QVBoxLayout* Column(std::initializer_list<LayoutItem> items);
/// Rows of cells in aligned columns; the last column takes the spare width. A row of one item spans them all, and
/// kStretch leaves a cell empty.
QGridLayout* Form(std::initializer_list<std::initializer_list<LayoutItem>> rows);
/// The buttons at the foot of a window: at the right, and none narrower than a finger.
QHBoxLayout* ButtonRow(std::initializer_list<QAbstractButton*> buttons);

}  // namespace kestrova
