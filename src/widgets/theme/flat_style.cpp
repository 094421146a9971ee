/*
 * Draws the program's controls flat, in colours taken from the palette's roles, and leaves to
 * Fusion whatever is not handled here. The draw methods pick a helper by element; the helpers
 * share DrawBox, DrawStroke and DrawRule. Sizes, part rectangles and drawing depend on each other:
 * sizeFromContents reserves the room that subControlRect divides, and the drawing asks
 * subControlRect where the parts are, so a change to one needs a look at the others. Separately,
 * polish hands text fields to TextCursorInk, which paints their cursor.
 */
#include "widgets/theme/flat_style.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>

#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kIndicatorSize = 16;
constexpr int kStepButtonWidth = 24;
constexpr int kRowHeight = 24;

bool Has(const QStyleOption* option, QStyle::StateFlag flag) {
    return option->state.testFlag(flag);
}

// On is a button that stays checked, Sunken one that is being pressed. Both look the same, and
// both need the ink of WithButtonInk to go with their fill.
bool IsDown(const QStyleOption* option) {
    return Has(option, QStyle::State_On) || Has(option, QStyle::State_Sunken);
}

bool IsHovered(const QStyleOption* option) {
    // Without the test for Enabled, a disabled control would light up under the pointer as if it
    // could be used.
    return Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
}

void DrawBox(QPainter* painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
             qreal radius = kCornerRadius) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(outline);
    painter->setBrush(fill);
    // A pen one pixel wide is centred on its path. Moved in by half a pixel, the path of a box
    // from 0 to 100 runs from 0.5 to 99.5, so the line covers whole pixels and stays inside the
    // rectangle.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

// The points are offsets from the centre, so a shape can be turned about (0, 0) before it is put
// in place.
void DrawStroke(QPainter* painter, const QPointF& centre, const QPolygonF& points, const QColor& colour) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(points.translated(centre));
    painter->restore();
}

/// `degrees` 0 points down, 90 left.
void DrawChevron(QPainter* painter, const QRectF& rect, qreal degrees, const QColor& colour) {
    // The tip (0, 2) lies below the centre, as y grows downward. A turn of 90 degrees takes it to
    // (-2, 0), which is why 90 points left and 270 right.
    DrawStroke(painter, rect.center(), QTransform().rotate(degrees).map(QPolygonF({{-4, -2}, {0, 2}, {4, -2}})),
               colour);
}

void DrawRule(QPainter* painter, const QRect& rect, const QPalette& palette) {
    // QRect::bottom() is the last row inside the rectangle, so the rule needs no room below it.
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, palette.brush(kLineRole));
}

QColor OutlineOf(const QStyleOption* option) {
    return option->palette.color(Has(option, QStyle::State_HasFocus) ? kAccentRole : kLineRole);
}

void DrawButton(const QStyleOption* option, QPainter* painter) {
    const QPalette& palette = option->palette;
    // Tool buttons come here as well; their option is of another type, the cast gives null and
    // they count as not default.
    const auto* push = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool is_default = push && push->features.testFlag(QStyleOptionButton::DefaultButton);
    // Down goes before hovered, so a checked button keeps its fill under the pointer. The accent
    // outline of a button that is down or default also goes before the focus outline.
    const auto fill = IsDown(option) ? kActiveRole : IsHovered(option) ? kHoverRole : QPalette::Button;
    DrawBox(painter, option->rect, palette.brush(fill),
            IsDown(option) || is_default ? palette.color(kAccentRole) : OutlineOf(option));
}

void DrawIndicator(const QStyleOption* option, QPainter* painter, bool round) {
    const QPalette& palette = option->palette;
    QRectF box(0, 0, kIndicatorSize, kIndicatorSize);
    box.moveCenter(QRectF(option->rect).center());
    // NoChange is the third state of a check box. It counts as marked, but gets a dash in place of
    // the tick.
    const bool partial = Has(option, QStyle::State_NoChange);
    const bool marked = Has(option, QStyle::State_On) || partial;
    // A marked box that is disabled keeps the plain base as its fill, so its mark must be drawn in
    // the text colour: the ink below follows `filled`, not `marked`.
    const bool filled = marked && Has(option, QStyle::State_Enabled);
    DrawBox(painter, box, palette.brush(filled ? kActiveRole : QPalette::Base),
            palette.color(marked || IsHovered(option) ? kAccentRole : kDimTextRole),
            round ? kIndicatorSize / 2.0 : kCornerRadius);
    if (!marked) return;

    const QColor ink = palette.color(filled ? kActiveTextRole : QPalette::Text);
    if (round) {
        // 16 pixels less 5 on either side leave 6, which a radius of 3 turns into a dot.
        DrawBox(painter, box.adjusted(5, 5, -5, -5), ink, ink, 3);
    } else {
        DrawStroke(painter, box.center(),
                   partial ? QPolygonF(QList<QPointF>{{-4, 0}, {4, 0}}) : QPolygonF({{-4, 0}, {-1, 3}, {4, -3}}), ink);
    }
}

void DrawTab(const QStyleOption* option, QPainter* painter) {
    const QRect& rect = option->rect;
    painter->fillRect(rect, option->palette.brush(IsHovered(option) ? kHoverRole : QPalette::Window));
    DrawRule(painter, rect, option->palette);
    if (Has(option, QStyle::State_Selected)) {
        // Drawn after the rule and three pixels high, so that it covers the rule under the
        // selected tab.
        painter->fillRect(rect.left(), rect.bottom() - 2, rect.width(), 3, option->palette.brush(kAccentRole));
    }
}

void DrawProgress(const QStyleOption* option, QPainter* painter) {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A busy bar has equal minimum and maximum and is left empty here, which also keeps the
    // division below from dividing by zero.
    if (!bar || bar->maximum <= bar->minimum || bar->progress <= bar->minimum) return;
    QRectF done = bar->rect;
    // The filled part grows from the left: a bar 120 wide with a range of 0 to 200 and progress 50
    // is filled for 120 * 50 / 200 = 30 pixels. The factor 1.0 makes the subtractions floating
    // point, so a wide range cannot overflow an int.
    done.setWidth(done.width() * (1.0 * bar->progress - bar->minimum) / (1.0 * bar->maximum - bar->minimum));
    DrawBox(painter, done, bar->palette.highlight(), bar->palette.color(kAccentRole));
}

void DrawMenuItem(const QStyleOption* option, QPainter* painter) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) return;
    const QPalette& palette = item->palette;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // DrawRule draws along the bottom edge, so the lower half is cut off to bring the rule to
        // the middle.
        DrawRule(painter, item->rect.adjusted(0, 0, 0, -item->rect.height() / 2), palette);
        return;
    }
    const bool selected = Has(item, QStyle::State_Selected);
    painter->fillRect(item->rect, palette.brush(selected && !item->checked ? kHoverRole : QPalette::Window));
    // Framed as a button that is down: at night the fill alone hardly stands out from the menu.
    if (item->checked) {
        DrawBox(painter, QRectF(item->rect).adjusted(1, 1, -1, -1), palette.brush(kActiveRole),
                palette.color(kAccentRole));
    }
    const QRect icon(item->rect.left() + kGap, item->rect.top(), kRowHeight, item->rect.height());
    item->icon.paint(painter, icon, Qt::AlignCenter, QIcon::Normal, item->checked ? QIcon::On : QIcon::Off);
    painter->setPen(palette.color(item->checked ? kActiveTextRole : QPalette::Text));
    // Only an item with an icon has its text moved over by the icon's column, so items with and
    // without icons start at different places.
    painter->drawText(item->rect.adjusted(kMargin + (item->icon.isNull() ? 0 : kRowHeight + kGap), 0, 0, 0),
                      Qt::AlignVCenter | Qt::TextHideMnemonic, item->text);
}

/// A copy of a button's option whose text can be read on the button when it is down.
template <typename Option>
Option WithButtonInk(const QStyleOption* option) {
    // The option is const and belongs to the caller, hence the copy. The cast is not checked:
    // Option must be the type that Qt passes for the element being drawn.
    Option copy = *static_cast<const Option*>(option);
    if (IsDown(option)) copy.palette.setColor(QPalette::ButtonText, option->palette.color(kActiveTextRole));
    return copy;
}

/// Qt draws a text cursor by inverting what lies under it, which on a dark field is a white bar. Its own is made
/// zero wide, and this one is drawn over the field, in the field's text colour, once the field has painted itself.
class TextCursorInk : public QObject {
public:
    // One filter serves all fields. Its `painting_` flag can be shared, as widgets are painted on
    // one thread.
    static TextCursorInk& Instance() {
        static TextCursorInk ink;
        return ink;
    }

    void Watch(QWidget* widget) {
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            text->setCursorWidth(0);
            // A plain text edit paints on its viewport, so the paint events have to be caught
            // there. Installing the filter again when a widget is polished twice does no harm: Qt
            // keeps a single entry for it.
            text->viewport()->installEventFilter(this);
        } else if (qobject_cast<QLineEdit*>(widget)) {
            // A line edit has no cursor width of its own to set; it takes PM_TextCursorWidth from
            // the style.
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* surface = static_cast<QWidget*>(watched);
        // While `painting_` is set, the event is the one sent below, and it must pass through to
        // the widget or the field would never be painted.
        if (event->type() != QEvent::Paint || painting_) return false;
        const std::optional<QRect> cursor = CursorOf(surface);
        if (!cursor) return false;
        painting_ = true;
        // The field paints itself first, then the cursor goes on top. Returning true afterwards
        // keeps Qt from delivering the event once more, which would paint the field over the
        // cursor.
        QCoreApplication::sendEvent(surface, event);
        painting_ = false;
        QPainter(surface).fillRect(*cursor, surface->palette().text());
        return true;
    }

private:
    // Gives the cursor's place in the coordinates of the surface being painted, or nothing where
    // no cursor is to be drawn: without focus, in a read-only field, while text is selected, or in
    // a line edit with an input mask.
    static std::optional<QRect> CursorOf(QWidget* surface) {
        constexpr int kWidth = 2;
        if (auto* line = qobject_cast<QLineEdit*>(surface)) {
            if (!line->hasFocus() || line->isReadOnly() || !line->inputMask().isEmpty() || line->hasSelectedText()) {
                return std::nullopt;
            }
            // The field reports a few pixels either side of where it would have drawn its own.
            const QRect place = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            return QRect(place.center().x(), place.top(), kWidth, place.height());
        }
        // Here the surface is a viewport, and the text edit is its parent.
        auto* text = qobject_cast<QPlainTextEdit*>(surface->parentWidget());
        if (!text || !text->hasFocus() || text->isReadOnly() || text->textCursor().hasSelection()) return std::nullopt;
        const QRect place = text->cursorRect();
        return QRect(place.left(), place.top(), 1, place.height());
    }

    bool painting_ = false;
};

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void FlatStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    TextCursorInk::Instance().Watch(widget);
    // The keys belong to the chart: a click on a button must not take them away from it.
    if (qobject_cast<QAbstractButton*>(widget) && widget->focusPolicy() == Qt::StrongFocus) {
        // StrongFocus is TabFocus and ClickFocus together, so the Tab key still reaches the
        // button. A button with another policy keeps it.
        widget->setFocusPolicy(Qt::TabFocus);
    }
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const QPalette& palette = option->palette;
    const QRect& rect = option->rect;
    switch (element) {
        case PE_PanelButtonCommand:
        case PE_PanelButtonTool: return DrawButton(option, painter);
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck: return DrawIndicator(option, painter, false);
        case PE_IndicatorRadioButton: return DrawIndicator(option, painter, true);
        case PE_PanelLineEdit: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            // A line edit inside a spin box has no frame of its own, and so a line width of 0. It
            // gets the background only, as the box around it is drawn by DrawSpinBox.
            if (frame && frame->lineWidth > 0) return DrawBox(painter, rect, palette.base(), OutlineOf(option));
            return painter->fillRect(rect, palette.base());
        }
        case PE_Frame:
        case PE_FrameLineEdit:
        case PE_FrameMenu: return DrawBox(painter, rect, Qt::NoBrush, palette.color(kLineRole), 0);
        case PE_PanelMenu: return DrawBox(painter, rect, palette.window(), palette.color(kLineRole), 0);
        case PE_PanelTipLabel: return DrawBox(painter, rect, palette.toolTipBase(), palette.color(kLineRole), 0);
        case PE_IndicatorArrowDown: return DrawChevron(painter, rect, 0, palette.color(QPalette::ButtonText));
        case PE_IndicatorArrowLeft: return DrawChevron(painter, rect, 90, palette.color(QPalette::ButtonText));
        case PE_IndicatorArrowUp: return DrawChevron(painter, rect, 180, palette.color(QPalette::ButtonText));
        case PE_IndicatorArrowRight: return DrawChevron(painter, rect, 270, palette.color(QPalette::ButtonText));
        case PE_IndicatorBranch:
            // Items without children get no mark. Those with children point down when open and
            // right when closed.
            if (!Has(option, State_Children)) return;
            return DrawChevron(painter, rect, Has(option, State_Open) ? 0 : 270, palette.color(kDimTextRole));
        case PE_FrameFocusRect:
            // The focus frame appears only once the focus has been moved by keyboard, not after a
            // click.
            if (!Has(option, State_KeyboardFocusChange)) return;
            return DrawBox(painter, rect, Qt::NoBrush, palette.color(kAccentRole));
        // These are left blank on purpose; passed on to the default case, they would get Fusion's
        // frames.
        case PE_FrameTabWidget:
        case PE_FrameTabBarBase:
        case PE_FrameGroupBox:
        case PE_FrameDefaultButton:
        case PE_PanelScrollAreaCorner: return;
        default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const QPalette& palette = option->palette;
    switch (element) {
        // The base style writes the label in the option's ButtonText colour, so the text is
        // changed by handing it an altered palette, not by drawing it here.
        case CE_PushButtonLabel: {
            const auto button = WithButtonInk<QStyleOptionButton>(option);
            return QProxyStyle::drawControl(element, &button, painter, widget);
        }
        case CE_ToolButtonLabel: {
            const auto button = WithButtonInk<QStyleOptionToolButton>(option);
            return QProxyStyle::drawControl(element, &button, painter, widget);
        }
        case CE_TabBarTabShape: return DrawTab(option, painter);
        case CE_HeaderSection:
        case CE_HeaderEmptyArea:
            painter->fillRect(option->rect, palette.window());
            return DrawRule(painter, option->rect, palette);
        case CE_ProgressBarGroove: return DrawBox(painter, option->rect, palette.base(), palette.color(kLineRole));
        case CE_ProgressBarContents: return DrawProgress(option, painter);
        case CE_ProgressBarLabel:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                drawItemText(painter, bar->rect, Qt::AlignCenter, palette, true, bar->text, QPalette::Text);
            }
            return;
        case CE_MenuItem: return DrawMenuItem(option, painter);
        case CE_Splitter: return painter->fillRect(option->rect, palette.window());
        default: return QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    const QPalette& palette = option->palette;
    switch (control) {
        case CC_ComboBox:
            DrawBox(painter, option->rect, palette.brush(IsHovered(option) ? kHoverRole : QPalette::Base),
                    OutlineOf(option));
            return DrawChevron(painter, subControlRect(control, option, SC_ComboBoxArrow, widget), 0,
                               palette.color(kDimTextRole));
        case CC_ScrollBar: {
            painter->fillRect(option->rect, palette.window());
            const QColor ink = palette.color(IsHovered(option) ? kAccentRole : kLineRole);
            const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
            // Of the bar's extent of 14 pixels, 3 stay free on either side, which leaves a handle
            // 8 wide. The free edge still belongs to the slider when it is clicked.
            return DrawBox(painter, handle.adjusted(3, 3, -3, -3), ink, ink);
        }
        case CC_SpinBox: return DrawSpinBox(option, painter, widget);
        case CC_Slider: return DrawSlider(option, painter, widget);
        case CC_GroupBox: return DrawGroupBox(option, painter, widget);
        default: return QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void FlatStyle::DrawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin) return;
    DrawBox(painter, spin->rect, spin->palette.base(), OutlineOf(spin));
    // Without buttons there is nothing more to draw; subControlRect gives them no width in that
    // case.
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons) return;

    for (const SubControl part : {SC_SpinBoxDown, SC_SpinBoxUp}) {
        const bool up = part == SC_SpinBoxUp;
        const QRect rect = subControlRect(CC_SpinBox, spin, part, widget);
        // The field may be enabled while one direction is not, as at the end of its range. Each
        // button is therefore checked by itself, and the ink below names its colour group instead
        // of taking the widget's.
        const bool enabled = Has(spin, State_Enabled) && spin->stepEnabled & (up ? QAbstractSpinBox::StepUpEnabled
                                                                                 : QAbstractSpinBox::StepDownEnabled);
        if (enabled && spin->activeSubControls == part) {
            // Kept clear of the top, right and bottom edges so that the outline drawn before stays
            // visible.
            painter->fillRect(rect.adjusted(0, 1, -1, -1), spin->palette.brush(kHoverRole));
        }
        painter->fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 2, spin->palette.brush(kLineRole));
        const QColor ink = spin->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        DrawStroke(painter, QRectF(rect).center(), QPolygonF(QList<QPointF>{{-4, 0}, {4, 0}}), ink);
        // Both buttons have the level stroke; the upright one turns the minus into a plus.
        if (up) DrawStroke(painter, QRectF(rect).center(), QPolygonF(QList<QPointF>{{0, -4}, {0, 4}}), ink);
    }
}

void FlatStyle::DrawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider) return;
    const QRectF handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const QRectF rect = slider->rect;
    // The groove takes its middle from the handle, so the two stay in line wherever the base style
    // puts the handle. It is drawn first, as the handle lies over it.
    const QRectF groove = slider->orientation == Qt::Horizontal
                              ? QRectF(rect.left(), handle.center().y() - 2, rect.width(), 4)
                              : QRectF(handle.center().x() - 2, rect.top(), 4, rect.height());
    DrawBox(painter, groove, slider->palette.brush(kLineRole), slider->palette.color(kLineRole), 2);
    const auto fill = Has(slider, State_Enabled) ? kActiveRole : QPalette::Window;
    DrawBox(painter, handle, slider->palette.brush(fill), slider->palette.color(kAccentRole), handle.width() / 2);
}

// A group is a heading with a rule: boxes within boxes would only add lines.
void FlatStyle::DrawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group) return;
    if (group->subControls.testFlag(SC_GroupBoxCheckBox)) {
        // Copies only the QStyleOption part of the group's option. That is enough, as
        // DrawIndicator reads no more than state, palette and rectangle.
        QStyleOption box = *group;
        box.rect = subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget);
        DrawIndicator(&box, painter, false);
    }
    QRect label = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    // The heading is written in a font of its own, so it may use the full width up to the right
    // edge, not just the width worked out for the label.
    label.setRight(group->rect.right());
    painter->save();
    painter->setFont(FontOf(TextStyle::kHeading));
    painter->setPen(group->palette.color(kDimTextRole));
    QRect written;
    painter->drawText(label, Qt::AlignVCenter, group->text, &written);
    painter->restore();
    // `written` is the space that the text really took, and the rule starts one gap after it.
    // DrawRule uses the bottom edge, here the label's middle, so the top of 0 has no effect.
    DrawRule(painter, QRect(QPoint(written.right() + kGap, 0), QPoint(label.right(), label.center().y())),
             group->palette);
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const {
    const QRect& rect = option->rect;
    if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option); spin && control == CC_SpinBox) {
        // Side by side and of full height, so that they can be hit with a trackball in a seaway.
        const int step = spin->buttonSymbols == QAbstractSpinBox::NoButtons ? 0 : kStepButtonWidth;
        // QRect::right() is the last column inside, hence the + 1. In a box from 0 to 99 with
        // steps of 24, up takes 76 to 99, down 52 to 75 and the edit field 3 to 48.
        if (part == SC_SpinBoxUp) return {rect.right() + 1 - step, rect.top(), step, rect.height()};
        if (part == SC_SpinBoxDown) return {rect.right() + 1 - 2 * step, rect.top(), step, rect.height()};
        if (part == SC_SpinBoxEditField) return rect.adjusted(3, 2, -2 * step - 3, -2);
    }
    if (control == CC_GroupBox && part == SC_GroupBoxContents) {
        // Room for one line of heading and a gap at the top; the sides have no inset, as no frame
        // is drawn.
        return rect.adjusted(0, option->fontMetrics.height() + kGap, 0, 0);
    }
    // The common style's plain layout, which the flat scroll bar above is drawn in, not the base style's.
    if (control == CC_ScrollBar) {
        return QCommonStyle::subControlRect(control, option, part, widget);  // NOLINT(bugprone-parent-virtual-call)
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const int height = std::max(kControlHeight, contents.height() + 4);
    switch (type) {
        case CT_PushButton: return {contents.width() + 2 * kMargin, height};
        case CT_ComboBox:
        case CT_LineEdit: return {size.width() + 4, height};
        case CT_SpinBox: {
            const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
            const bool steps = spin && spin->buttonSymbols != QAbstractSpinBox::NoButtons;
            // The width of both step buttons is added here because subControlRect takes it from
            // the edit field again.
            return {contents.width() + kMargin + (steps ? 2 * kStepButtonWidth : 0), kControlHeight};
        }
        // A very low item, such as a separator, keeps its height. Others are at least as high as a
        // control, plus a gap.
        case CT_MenuItem: return {size.width() + kRowHeight, size.height() < kMargin ? size.height() : height + kGap};
        case CT_TabBarTab: return size.expandedTo({0, kControlHeight + 2});
        case CT_ItemViewItem: {
            // Wrapped lines of one cell would otherwise run on into those of the next row.
            const bool wrapped = option && size.height() > option->fontMetrics.height() * 3 / 2;
            // With a font 16 high the limit is 24: a single line below that keeps its size, while
            // two lines of 32 count as wrapped and get half a gap above and below.
            return (wrapped ? size.grownBy({0, kGap / 2, 0, kGap / 2}) : size).expandedTo({0, kRowHeight});
        }
        default: return size;
    }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return kIndicatorSize;
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing: return kGap;
        // Layouts have no margin by default, so nested ones do not add up to an ever wider border.
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_TabBarTabShiftVertical: return 0;
        case PM_MenuPanelWidth: return 1;
        case PM_ScrollBarExtent: return 14;
        case PM_SliderThickness:
        case PM_SliderLength:
        case PM_SliderControlThickness:
        case PM_ButtonIconSize:
        case PM_SmallIconSize: return 20;
        case PM_TabBarTabHSpace: return kGap + 2;
        case PM_HeaderMargin: return kGap;
        case PM_FocusFrameHMargin: return kGap - 1;  // item views pad their texts with it
        case PM_ToolTipLabelFrameWidth: return 4;
        case PM_TextCursorWidth: return 0;  // see TextCursorInk
        default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const {
    switch (hint) {
        case SH_EtchDisabledText:
        case SH_ComboBox_Popup:
        case SH_UnderlineShortcut:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_Widget_Animation_Duration: return 0;
        // A style hint can only be an int, so the colour travels as its packed RGBA value.
        case SH_Table_GridLineColor: return option ? static_cast<int>(option->palette.color(kLineRole).rgba()) : 0;
        // A left click on the groove takes the handle straight to that spot instead of moving it
        // by a page.
        case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

}  // namespace kestrova
