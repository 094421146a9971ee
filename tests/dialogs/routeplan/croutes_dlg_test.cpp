/*
 * Exercises the route generator's window from the port search to the finished route. Stops are
 * added through the window's own controls, which starts a preview and updates the create button;
 * creating a route then goes through a question, the planning, and the create_route callback that
 * records the result. Planning does not finish within the click, so tests that need its result
 * wait for it before they look. Ship position and draught are plain fixture members, changed
 * between steps to show what the window reads afresh and what it keeps.
 */
#include "dialogs/routeplan/croutes_dlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "dialogs/routeplan/croutes_dlg_fixture.h"
#include "routeservices/generated_route_check.h"

namespace kestrova {
namespace {

// The search starts at exactly three letters. Fewer leave the full list, and a fourth keeps the
// result already found.
TEST_F(CRoutesDlgTest, AllCountriesListEveryPortAndAreSearchedAtTheThirdLetter) {
    std::vector<TCRoutesPort> every;
    ASSERT_EQ(manager_.GetPorts(&every, "", ""), kResultOk);
    ASSERT_FALSE(every.empty());
    EXPECT_EQ(PortField()->count(), static_cast<int>(every.size())) << "\"ALL\" at the start";
    EXPECT_EQ(window_.Ports.size(), every.size());

    Type("PO");
    EXPECT_EQ(PortField()->count(), static_cast<int>(every.size())) << "two letters search nothing yet";
    Type("R");
    ASSERT_EQ(PortField()->count(), 1);
    EXPECT_EQ(PortField()->itemText(0), "Port Alder");
    // Filling the list again must not replace what was typed with the name of the port found.
    EXPECT_EQ(PortField()->currentText(), "POR");
    EXPECT_EQ(window_.Ports.size(), 1u);
    Type("T");
    EXPECT_EQ(PortField()->count(), 1) << "no second search";

    auto* countries = Find<QComboBox>("ComboBoxToCountry");
    ASSERT_EQ(countries->itemText(0), "ALL");
    ASSERT_EQ(countries->itemText(1), "Demo");
    countries->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for choices by the
    // user, so the signal is emitted by hand.
    Q_EMIT countries->activated(1);
    EXPECT_EQ(PortField()->count(), 1);
    EXPECT_EQ(PortField()->currentIndex(), -1) << "the choice is cleared";
}

TEST_F(CRoutesDlgTest, AClickIntoThePortFieldTakesTheKeysThatSearch) {
    // Keyboard focus needs an active window; without this the focus checks below would mean
    // nothing.
    surface_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&surface_));
    // The officer chose the present position first, and that button holds the focus.
    Find<QRadioButton>("RadioButtonToCurrent")->setFocus();
    QTest::mouseClick(PortField()->lineEdit(), Qt::LeftButton);
    // The line edit of a combo box has the combo as its focus proxy, so a click on the edit gives
    // the focus to the combo.
    ASSERT_TRUE(PortField()->hasFocus());
    // The keys go to whichever widget holds the focus, as from a real keyboard. Had the radio
    // button kept it, the list would stay unsearched.
    QTest::keyClicks(QApplication::focusWidget(), "POR");
    EXPECT_EQ(PortField()->count(), 1);
}

TEST_F(CRoutesDlgTest, ShownAgainTheWindowListsNoPortsOfBefore) {
    Type("POR");
    ASSERT_EQ(PortField()->count(), 1);
    PortField()->setCurrentIndex(0);
    // Hiding and showing again must clear the choice and the text and list the ports anew. The
    // list and Ports have to stay in step, because the add that follows relies on both.
    window_.hide();
    window_.show();
    EXPECT_EQ(PortField()->currentIndex(), -1);
    EXPECT_TRUE(PortField()->currentText().isEmpty());
    EXPECT_EQ(PortField()->count(), static_cast<int>(window_.Ports.size())) << "every port, listed afresh";
    Type("POR");
    PortField()->setCurrentIndex(0);
    window_.ButtonAddWPClick();
    EXPECT_EQ(window_.Stops.size(), 1u) << "a port found afresh is added";
}

TEST_F(CRoutesDlgTest, MarkersAndTheCreateButtonFollowTheDraught) {
    auto* create = Find<QPushButton>("ButtonGenerate");
    EXPECT_FALSE(create->isEnabled()) << "no stops";
    AddPortAlder();
    ASSERT_EQ(window_.Stops.size(), 1u);
    EXPECT_EQ(window_.Stops[0].max_depth, 12.5);
    // At a draught of 6.0 m the port's 12.5 m are enough, which gives marker 0. A single port is
    // sufficient for a route, as the ship's position serves as its start.
    EXPECT_EQ(window_.StopMarker(window_.Stops[0]), 0);
    EXPECT_TRUE(create->isEnabled());

    // 130 tenths are 13.0 m, more than the port's 12.5 m. The window learns of the change only
    // through DraughtChanged().
    draught_tenths_ = 130;
    window_.DraughtChanged();
    EXPECT_EQ(window_.StopMarker(window_.Stops[0]), 2);
    EXPECT_FALSE(create->isEnabled()) << "the port is too shallow";
    // Ignoring the draught does not bring back marker 0: the stop gets 1, and the route may be
    // created.
    Find<QCheckBox>("CheckBoxIgnoreDraft")->click();
    EXPECT_EQ(window_.StopMarker(window_.Stops[0]), 1);
    EXPECT_TRUE(create->isEnabled());

    // A stop that carries no depth gets marker 1 as well; the draught is still being ignored at
    // this point.
    TCRoutesStop no_depth{.kind = StopKind::kSpecifiedPosition};
    EXPECT_EQ(window_.StopMarker(no_depth), 1);
}

// A lone port enables the button, but a lone position does not: it takes a second stop. Deleting
// one of the two must disable it again.
TEST_F(CRoutesDlgTest, ALonePositionIsNoDestination) {
    Find<QRadioButton>("RadioButtonToSpecified")->click();
    window_.ShowPointPosition(ToGeoPoint(Spot{0.3, -3}));
    window_.ButtonAddWPClick();
    ASSERT_EQ(window_.Stops.size(), 1u);
    EXPECT_FALSE(Find<QPushButton>("ButtonGenerate")->isEnabled());
    Find<QRadioButton>("RadioButtonToCurrent")->click();
    window_.ButtonAddWPClick();
    EXPECT_TRUE(Find<QPushButton>("ButtonGenerate")->isEnabled());

    // Row 0 is the specified position, the first stop added, so the present position remains.
    window_.findChild<QTableWidget*>("StringGridStops")->selectRow(0);
    Find<QPushButton>("ButtonSelDel")->click();
    ASSERT_EQ(window_.Stops.size(), 1u);
    EXPECT_EQ(window_.Stops[0].kind, StopKind::kPresentPosition);
    EXPECT_FALSE(Find<QPushButton>("ButtonGenerate")->isEnabled()) << "going nowhere";
}

/// Counts the Escape keys that reach a widget.
class EscapeCounter : public QObject {
public:
    // Returns false so that the event goes on its way; the filter counts and does not swallow
    // anything.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++count;
        return false;
    }
    int count = 0;
};

TEST_F(CRoutesDlgTest, EscapeInAFieldOfTheWindowGoesNoFurther) {
    // Behind the window, Escape ends the editing of a route and closes the route bar.
    EscapeCounter behind;
    // A key that a widget does not accept passes on to its parent, so the surface sees just those
    // Escapes that the window let through. Qt drops the filter when the counter is destroyed at
    // the end of the test.
    surface_.installEventFilter(&behind);
    Type("POR");
    ASSERT_EQ(PortField()->count(), 1);
    QTest::keyClick(PortField(), Qt::Key_Escape);
    for (const char* name : {"edLat", "EditRouteName"}) {
        auto* field = Find<QLineEdit>(name);
        ASSERT_TRUE(field) << name;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
    }
    EXPECT_EQ(behind.count, 0);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(PortField()->currentText(), "POR") << "what was typed stays";
    EXPECT_EQ(PortField()->count(), 1);

    // Elsewhere in the window the key still reaches the chart behind it.
    Find<QPushButton>("ButtonGenerate")->setFocus();
    // Sent to the window itself and not to a field, so nothing takes the key and it must arrive
    // behind exactly once.
    QTest::keyClick(&window_, Qt::Key_Escape);
    EXPECT_EQ(behind.count, 1);
}

TEST_F(CRoutesDlgTest, ThePreviewIsPlannedOffTheMainThread) {
    AddPortAlder();
    // Adding the stop returns while the preview is still running, which shows that planning does
    // not hold up the caller.
    EXPECT_TRUE(window_.IsPreviewRunning());
    ASSERT_TRUE(WaitUntil([&] { return !window_.IsPreviewRunning(); }));
    // The legs are read only after the preview has ended, since until then they may still be
    // changing. One port gives one leg, from the ship to it.
    ASSERT_EQ(manager_.Legs.size(), 1u);
    EXPECT_TRUE(manager_.Legs[0].computed);
    EXPECT_GE(manager_.Legs[0].waypoints.size(), 3u) << "round Gannet Island";
}

TEST_F(CRoutesDlgTest, CreatingTheRouteAsksThenHandsOverTheWaypoints) {
    AddPortAlder();
    // Forty letters go in and thirty come out: the name is cut to 30 characters when the route is
    // handed over.
    window_.findChild<QLineEdit*>("EditRouteName")->setText(QString(40, 'x'));
    window_.ButtonGenerateClick();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].title, "C-Routes");
    // Nothing is planned for creation until the question has been answered, so the wait has to
    // come after this line.
    prompts_.Answer(PromptAnswer::Yes);
    ASSERT_TRUE(WaitUntil([&] { return !created_.empty(); }));
    EXPECT_EQ(created_[0].first, QString(30, 'x'));
    EXPECT_GE(created_[0].second.size(), 3u);
    EXPECT_EQ(created_[0].second.front().position, own_ship_);
    EXPECT_EQ(planned_from_[0], own_ship_) << "from where she is";
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(CRoutesDlgTest, WhatTheGeneratorHasToSayGoesToTheOneReviewBox) {
    AddPortAlder();
    // Ignoring the draught is worth a remark, which must arrive in the list passed to create_route
    // and not in a prompt of its own. Hence one prompt in all, the question.
    Find<QCheckBox>("CheckBoxIgnoreDraft")->click();
    window_.ButtonGenerateClick();
    prompts_.Answer(PromptAnswer::Yes);
    ASSERT_TRUE(WaitUntil([&] { return !created_.empty(); }));
    EXPECT_EQ(prompts_.shown.size(), 1u) << "the question alone: no box of its own for the draught ignored";
    ASSERT_EQ(reviews_.size(), 1u);
    ASSERT_FALSE(reviews_[0].isEmpty());
    EXPECT_TRUE(reviews_[0][0].startsWith("The option 'Ignore Vessel Draught' is selected."));
}

TEST_F(CRoutesDlgTest, APresentPositionStopIsWhereTheShipWasWhenItWasAdded) {
    Find<QRadioButton>("RadioButtonToCurrent")->click();
    window_.ButtonAddWPClick();
    // A copy, because own_ship_ is changed below and the stop must keep the old position.
    const GeoPoint added_at = own_ship_;
    ASSERT_EQ(window_.Stops.size(), 1u);
    EXPECT_EQ(window_.Stops[0].kind, StopKind::kPresentPosition);
    EXPECT_EQ(window_.Stops[0].position, added_at);
    EXPECT_EQ(window_.Stops[0].display_text, "Present Vessel Position");
    EXPECT_EQ(window_.Stops[0].max_depth, -1);
    EXPECT_FALSE(Find<QPushButton>("ButtonGenerate")->isEnabled()) << "going nowhere";

    own_ship_ = ToGeoPoint(Spot{-2.6, -4});  // she sails on
    // The destination choice was on the present position; it has to return to ports before a port
    // can be searched and added.
    Find<QRadioButton>("RadioButtonToPort")->click();
    AddPortAlder();
    window_.ButtonGenerateClick();
    prompts_.Answer(PromptAnswer::Yes);
    ASSERT_TRUE(WaitUntil([&] { return !created_.empty(); }));
    // With a present position as its first stop, the route starts where the ship was when the stop
    // was added, and not at her new place.
    EXPECT_EQ(created_[0].second.front().position, added_at);
    EXPECT_EQ(planned_from_[0], added_at) << "the route is to start where she is when it is taken into use";
}

TEST_F(CRoutesDlgTest, AFailedGenerationSaysWhy) {
    Find<QRadioButton>("RadioButtonToSpecified")->click();
    window_.ShowPointPosition(ToGeoPoint(Spot{0.3, -3}));
    window_.ButtonAddWPClick();
    window_.ShowPointPosition(ToGeoPoint(Spot{-8, 9}));  // far inland
    window_.ButtonAddWPClick();
    window_.ButtonGenerateClick();
    prompts_.Answer(PromptAnswer::Yes);
    // The question counts as the first prompt, so a size of 2 means that the error has arrived.
    ASSERT_TRUE(WaitUntil([&] { return prompts_.shown.size() == 2; }));
    EXPECT_EQ(prompts_.shown[1].title, "C-Routes Error");
    // In words, naming the leg, its stops and what closes the way; the draught does not.
    EXPECT_EQ(prompts_.shown[1].text,
              QString("C-Routes could not create leg 1 of the route, from %1 to %2.\nThe way is closed by land at "
                      "%3.\nChoose other stops.")
                  .arg(window_.Stops[0].display_text, window_.Stops[1].display_text,
                       PositionText(window_.Stops[1].position)));
    EXPECT_TRUE(created_.empty());
    EXPECT_TRUE(window_.isVisible()) << "the stops stay for another try";
    EXPECT_EQ(window_.Stops.size(), 2u);
}

TEST_F(CRoutesDlgTest, ThePagesBelowComeAndGo) {
    const int height = window_.height();
    auto* more = Find<QPushButton>("SpeedButtonMore");
    more->click();
    // The window's new height may be settled by posted layout events, so these are handled before
    // it is measured. The second click must restore the very same height.
    QCoreApplication::processEvents();
    EXPECT_GT(window_.height(), height);
    more->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.height(), height);
}

}  // namespace
}  // namespace kestrova
