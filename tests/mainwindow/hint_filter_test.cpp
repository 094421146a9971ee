/*
 * Checks where tool tips appear once the hint filter is in place, and that none appear with hints
 * switched off. A help event is sent to each button, the tip that results is looked up among the
 * application's top-level windows, and its left edge is compared with the side panel's edge or the
 * pointer.
 */
#include "mainwindow/frame/hint_filter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

// Qt shows tool tips in a private top-level widget class, so the tip can be found only by its
// class name. A hidden one may linger, hence the check for visibility.
const QWidget* ShownHint() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    }
    return nullptr;
}

// The side panel lies at the screen's right edge: a hint that would start over it, whoever's it is, starts at the
// panel's left edge instead.
TEST(HintFilter, AHintOverTheSidePanelStartsAtItsEdgeAndNoneShowsWithHintsOff) {
    Settings settings;
    settings.hints = true;
    QWidget form;
    form.resize(780, 580);
    QWidget side_panel(&form);
    side_panel.setGeometry(580, 0, 200, 580);
    QPushButton on_panel("On the panel", &side_panel);
    on_panel.move(120, 100);
    QPushButton on_chart("On the chart", &form);
    on_chart.move(100, 100);
    // A floating window that has been moved over the side panel.
    QPushButton over_panel("Over the panel", &form);
    over_panel.move(650, 300);
    over_panel.raise();
    for (QPushButton* button : {&on_panel, &on_chart, &over_panel}) button->setToolTip("What it does");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const HintFilter filter(settings, side_panel);

    const auto hint_for = [](QWidget& widget) {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&widget, &event);
        const QWidget* shown = ShownHint();
        const std::optional<int> left = shown ? std::optional(shown->x()) : std::nullopt;
        // Qt may hide a tip with a delay. Without the wait, the next call could find this tip and
        // report its position as its own.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return ShownHint() == nullptr; }));
        return left;
    };
    // A tip is a top-level window, so its x is in screen coordinates and the panel's edge has to
    // be mapped to match.
    const int panel_left = side_panel.mapToGlobal(QPoint()).x();
    const std::optional<int> panel_hint = hint_for(on_panel);
    ASSERT_TRUE(panel_hint);
    EXPECT_NEAR(*panel_hint, panel_left, 4);
    const std::optional<int> over_hint = hint_for(over_panel);
    ASSERT_TRUE(over_hint);
    EXPECT_NEAR(*over_hint, panel_left, 4);
    const std::optional<int> chart_hint = hint_for(on_chart);
    ASSERT_TRUE(chart_hint);
    EXPECT_NEAR(*chart_hint, on_chart.mapToGlobal(QPoint(5, 5)).x(), 4);

    // The filter stays the same object, so it has to read the setting at each event.
    settings.hints = false;
    EXPECT_FALSE(hint_for(on_panel));
}

}  // namespace
}  // namespace kestrova
