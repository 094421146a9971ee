#include "support/window_check.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace kestrova {
namespace {

constexpr int kNightGreyLimit = 120;
/// How far a caption may stand from what it names: beside it on its row, or just above it.
constexpr int kCaptionReach = 260;
constexpr int kHeadingReach = 40;
constexpr int kUnitReach = 16;
constexpr int kIconGap = 4;
constexpr int kButtonMargin = 2;

/// Who listens to a signal is protected knowledge; a pointer to the member taken through a derived class is not.
struct SignalPeek : QObject {
    static constexpr auto kReceivers = &SignalPeek::receivers;
};

int Receivers(const QObject& object, const char* signal) {
    return (object.*SignalPeek::kReceivers)(signal);
}

QString NameOf(const QWidget& control) {
    if (!control.objectName().isEmpty()) return control.objectName();
    QString name = control.metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) name += " \"" + button->text() + '"';
    if (const auto* label = qobject_cast<const QLabel*>(&control)) name += " \"" + label->text() + '"';
    return name;
}

/// Content that scrolls is meant to be partly out of sight; its scroll area is checked instead.
bool Scrolls(const QWidget& control, const QWidget& window) {
    for (const QWidget* inner = &control; inner && inner != &window; inner = inner->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(inner->parentWidget());
        if (area && area->viewport() == inner) return true;
        if (qobject_cast<const QTabBar*>(inner->parentWidget())) return true;
    }
    return false;
}

/// The part of the control that a spin box or a list is made of, which is labelled as the whole.
bool IsPartOfAnother(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

/// A field that holds one value: unlike a list or a memo, whose lines speak for themselves, it needs a name.
bool HoldsAValue(const QWidget& control) {
    if (qobject_cast<const QScrollBar*>(&control)) return false;
    if (qobject_cast<const QLineEdit*>(&control)) return !IsPartOfAnother(control);
    return qobject_cast<const QAbstractSpinBox*>(&control) || qobject_cast<const QComboBox*>(&control) ||
           qobject_cast<const QAbstractSlider*>(&control) || qobject_cast<const QProgressBar*>(&control);
}

QRect InWindow(const QWidget& control, const QWidget& window) {
    return {control.mapTo(&window, QPoint()), control.size()};
}

bool HasOwnName(const QWidget& control) {
    if (!control.toolTip().isEmpty() || !control.accessibleName().isEmpty()) return true;
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) return !field->placeholderText().isEmpty();
    return false;
}

/// A caption is a visible text before the control on its row, its unit just after it, a heading just above it, or
/// the title of a group that holds it.
bool HasCaption(const QWidget& control, const QWidget& window, const QList<QWidget*>& texts) {
    const QRect place = InWindow(control, window);
    for (const QWidget* text : texts) {
        if (text == &control || text->isAncestorOf(&control) || control.isAncestorOf(text)) continue;
        const QRect caption = InWindow(*text, window);
        const bool same_row = caption.top() <= place.center().y() && caption.bottom() >= place.center().y();
        const bool beside =
            same_row && caption.right() <= place.left() + 2 && place.left() - caption.right() <= kCaptionReach;
        const bool unit =
            same_row && caption.left() >= place.right() - 2 && caption.left() - place.right() <= kUnitReach;
        const bool above = caption.bottom() <= place.top() + 2 && place.top() - caption.bottom() <= kHeadingReach &&
                           caption.left() < place.right() && caption.right() > place.left();
        if (beside || unit || above) return true;
    }
    for (const QWidget* group = control.parentWidget(); group && group != &window; group = group->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(group); box && !box->title().isEmpty()) return true;
    }
    return false;
}

QString ShownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    return {};
}

/// The text needs more room than the control was given.
bool TextCutOff(const QWidget& control) {
    if (ShownText(control).trimmed().isEmpty()) return false;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap()) return label->height() < label->heightForWidth(label->width());
        return label->width() < label->minimumSizeHint().width() || label->height() < label->minimumSizeHint().height();
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        return control.width() < control.sizeHint().width();
    }
    // A button's frame may go as close to its caption as the style's own margin.
    const auto& button = static_cast<const QAbstractButton&>(control);
    const auto* tool = qobject_cast<const QToolButton*>(&control);
    const bool beside = !tool || tool->toolButtonStyle() != Qt::ToolButtonTextUnderIcon;
    const int icon = button.icon().isNull() || !beside ? 0 : button.iconSize().width() + kIconGap;
    const QSize text = control.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return control.width() < text.width() + icon + 2 * kButtonMargin || control.height() < text.height();
}

/// What scrolls only up and down must be no wider than the room beside the scroll bar.
bool SidesCutOff(const QScrollArea& area) {
    if (area.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !area.widget()) return false;
    return area.widget()->width() > area.viewport()->width();
}

/// Some tabs are out of sight until the operator scrolls the bar, or are cut short.
bool TabsHidden(const QTabBar& tabs) {
    if (tabs.count() == 0) return false;
    const bool across = tabs.shape() == QTabBar::RoundedNorth || tabs.shape() == QTabBar::RoundedSouth;
    const QRect last = tabs.tabRect(tabs.count() - 1);
    const QRect first = tabs.tabRect(0);
    if (across ? first.left() < 0 || last.right() >= tabs.width() : first.top() < 0 || last.bottom() >= tabs.height()) {
        return true;
    }
    if (!across) return false;
    const int padding = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        const int text = tabs.fontMetrics().size(Qt::TextShowMnemonic, tabs.tabText(tab)).width();
        if (tabs.tabRect(tab).width() < text + padding) return true;
    }
    return false;
}

bool DoesSomething(const QAbstractButton& button) {
    if (button.group()) return true;
    for (const char* signal : {SIGNAL(clicked(bool)), SIGNAL(toggled(bool)), SIGNAL(pressed()), SIGNAL(released())}) {
        if (Receivers(button, signal) > 0) return true;
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) return tool->menu() || tool->defaultAction();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) return push->menu() != nullptr;
    return false;
}

void CheckButton(const QAbstractButton& button, const WindowCheck& check, QStringList& faults) {
    const QString name = NameOf(button);
    if (button.text().trimmed().isEmpty() && button.toolTip().isEmpty() && button.accessibleName().isEmpty()) {
        faults << name + " says nothing of what it does";
    }
    if (!button.isEnabled() && !check.greyed.contains(button.objectName())) faults << name + " is greyed";
    const bool settles_a_choice = qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button);
    if (!settles_a_choice && !DoesSomething(button)) faults << name + " is connected to nothing";
}

void CheckNight(QWidget& window, QStringList& faults) {
    const QImage picture = window.grab().toImage();
    int brightest = 0;
    QPoint where;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (const int grey = qGray(picture.pixel(x, y)); grey > brightest) {
                brightest = grey;
                where = {x, y};
            }
        }
    }
    if (brightest < kNightGreyLimit) return;
    const QWidget* culprit = window.childAt(where);
    faults << QString("grey %1 at night in %2").arg(brightest).arg(culprit ? NameOf(*culprit) : QString("the window"));
}

}  // namespace

QStringList FaultsOf(QWidget& window, const WindowCheck& check) {
    QStringList faults;
    if (!check.room.contains(window.geometry())) {
        faults << QString("the window at %1,%2 %3x%4 leaves its room")
                      .arg(window.x())
                      .arg(window.y())
                      .arg(window.width())
                      .arg(window.height());
    }
    QList<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && !widget->isWindow()) shown << widget;
    }
    QList<QWidget*> texts;
    const QWidget* title_bar = window.findChild<QWidget*>("TitleBar");
    for (QWidget* widget : shown) {
        // The title names the window, not its first control.
        if (title_bar && title_bar->isAncestorOf(widget)) continue;
        if (!ShownText(*widget).trimmed().isEmpty()) texts << widget;
    }
    for (QWidget* widget : shown) {
        if (const auto* area = qobject_cast<const QScrollArea*>(widget); area && SidesCutOff(*area)) {
            faults << NameOf(*widget) + " cuts off the sides of what it holds";
        }
        if (Scrolls(*widget, window)) continue;
        const QString name = NameOf(*widget);
        if (!window.rect().contains(InWindow(*widget, window)) ||
            !widget->parentWidget()->rect().contains(widget->geometry())) {
            faults << name + " is cut off";
        }
        if (TextCutOff(*widget)) faults << name + " is too small for its text";
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget); tabs && TabsHidden(*tabs)) {
            // A tab widget's bar is named by Qt.
            const bool own_bar = qobject_cast<const QTabWidget*>(widget->parentWidget());
            faults << (own_bar ? NameOf(*widget->parentWidget()) : name) + " hides some of its tabs";
        }
        if (HoldsAValue(*widget) && !HasOwnName(*widget) && !HasCaption(*widget, window, texts)) {
            faults << name + " has no caption";
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(*button, check, faults);
    }
    if (check.night) CheckNight(window, faults);
    return faults;
}

}  // namespace kestrova
