/*
 * Hands the antigrounding check one round of findings after another and reads the alerts it
 * raises, rectifies or ends. A round is complete in itself: what an earlier one reported and this
 * one leaves out is rectified. Dangers ahead share one alert by severity, while areas get one
 * alert apiece, told apart by instance.
 */
#include "alerts/antigrounding_alerts.h"

#include "alert_fixture.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;
using testing::IsEmpty;

const DangerFinding kShoal{{{1}, "ENC"}, 42};
const DangerFinding kBuoy{{{2}, "ENC"}, 17};
const DangerFinding kWorldCoast{{{3}, "World"}, 71};
const DangerFinding kRestrictedArea{{{4}, "ENC"}, 112};
const DangerFinding kCableArea{{{5}, "ENC"}, 20};

class AntigroundingAlertsTest : public AlertTest {
protected:
    void Check(const std::vector<DangerFinding>& ahead, const std::vector<DangerFinding>& areas = {}) {
        antigrounding.RaiseDangerObjectAlert(ahead, areas);
    }
    AntigroundingAlerts antigrounding{*alerts, settings};
};

TEST_F(AntigroundingAlertsTest, ADangerOutranksAPossibleOneAndBackgroundChartsCountOnlyOnRequest) {
    Check({kWorldCoast});
    EXPECT_THAT(Changes(), IsEmpty());
    Check({kBuoy, kWorldCoast});
    EXPECT_THAT(Changes(), ElementsAre("10538 W V 1 0"));
    // The shoal raises the alarm 10257, and the possible danger 10538 is rectified though the buoy
    // is still ahead.
    Check({kBuoy, kShoal});
    EXPECT_THAT(Changes(), ElementsAre("10257 A V 1 0", "10538 W U 2 0"));
    Check({});
    settings.ag_world = true;
    Check({kWorldCoast});
    EXPECT_THAT(Changes(), ElementsAre("10257 A U 2 0", "10257 A V 3 0"));
}

TEST_F(AntigroundingAlertsTest, EachAreaHasItsOwnAlert) {
    Check({}, {kRestrictedArea, kCableArea});
    Check({}, {kCableArea});
    // The restricted area was rectified unacknowledged and so kept its place. Back in sight it
    // takes up instance 1 again at revision 3: raised, rectified, raised.
    Check({}, {kCableArea, kRestrictedArea});
    const std::vector<TAlarm>& list = alerts->Alerts();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(std::tuple(list[0].instance, list[0].revision, list[0].active), std::tuple(1, 3, true));
    EXPECT_EQ(std::tuple(list[1].instance, list[1].revision, list[1].active), std::tuple(2, 1, true));
    EXPECT_EQ(list[0].message.toLower(), "restricted area");
    EXPECT_EQ(list[0].extraText, "ENC");

    Sent();
    antigrounding.SetAreaAlertsAsWarnings(false);
    EXPECT_THAT(Codes(), IsEmpty());
    EXPECT_THAT(Changes(), ElementsAre("10524 W N 4 0", "10524 W N 2 0")) << "ended for other equipment too";
    Check({kBuoy}, {kCableArea});
    EXPECT_THAT(Codes(), ElementsAre(kPossibleDangerCaution, kSpecialAreaCaution));
    // Cautions need no acknowledgement, so they leave the list as soon as they are rectified.
    Check({});
    EXPECT_THAT(Codes(), IsEmpty());
}

TEST_F(AntigroundingAlertsTest, SwitchedOffItRectifiesWhatStandsAndRaisesNothing) {
    Check({kShoal}, {kCableArea});
    // The press takes the danger alarm. Acknowledged, it leaves once rectified, while the
    // unacknowledged area warning stays listed as inactive.
    alerts->AcknowledgeTopAlert();
    antigrounding.SetAntigroundingAlerts(false);
    Check({kShoal}, {kRestrictedArea});
    ASSERT_THAT(Codes(), ElementsAre(kSpecialAreaWarning));
    EXPECT_FALSE(alerts->Alerts()[0].active);
    antigrounding.SetAntigroundingAlerts(true);
    Check({kShoal});
    EXPECT_TRUE(alerts->IsAlertUnacknowledged(kDanger));
}

TEST_F(AntigroundingAlertsTest, SwitchedOffAnAreaStillInSightStaysRectified) {
    Check({}, {kCableArea});
    antigrounding.SetAntigroundingAlerts(false);
    // The area is still reported, but while switched off this must not make its rectified warning
    // active again.
    Check({}, {kCableArea});
    ASSERT_THAT(Codes(), ElementsAre(kSpecialAreaWarning));
    EXPECT_FALSE(alerts->Alerts()[0].active);

    antigrounding.SetAntigroundingAlerts(true);
    Check({}, {kCableArea});
    EXPECT_TRUE(alerts->Alerts()[0].active);
}

}  // namespace
}  // namespace kestrova
