/*
 * Drives the download pages from choosing a model to sending the request, then compares what the
 * manager sent with what was picked. Start() is told whether there is a subscription; without one
 * the model list shrinks to the subscription itself. The choices set the estimated size and decide
 * whether WDSbtnStart is enabled. A sent request moves to TabDataReqActive, where a timer runs
 * until the request is cancelled.
 */
#include "download_pages_fixture.h"

namespace kestrova {
namespace {

TEST_F(DownloadPagesTest, WithoutASubscriptionOnlyTheSubscriptionIsOffered) {
    Start(false);
    auto* model = Find<QComboBox>("WDScmbModel");
    ASSERT_EQ(model->count(), 1);
    EXPECT_EQ(model->currentText(), "Subscription");
    EXPECT_EQ(Text("WDSlblModelDesc"), "Download weather subscription data");
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 27 kb");
    EXPECT_FALSE(Find<QPushButton>("WDSbtnShowSub")->isEnabled());
    ASSERT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());

    Find<QPushButton>("WDSbtnStart")->click();
    EXPECT_TRUE(manager_->RequestPending && manager_->IsSubscriptionRequest);
    EXPECT_EQ(Page()->objectName(), "TabDataReqActive");
    EXPECT_EQ(Text("WDAlblCaption"), "Subscription request sent to server, waiting for response...");
    EXPECT_FALSE(Find<QPushButton>("WDAbtnLoadContinue")->isEnabled());
    EXPECT_TRUE(pages_->Timer().isActive());

    Find<QPushButton>("WDAbtnCancel")->click();
    EXPECT_FALSE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
    EXPECT_TRUE(file_list_shown_);
}

TEST_F(DownloadPagesTest, AModelRequestIsLimitedEstimatedSentAndOfferedAgain) {
    Start(true);
    auto* model = Find<QComboBox>("WDScmbModel");
    ASSERT_EQ(model->count(), 3);  // the expired product is not offered
    EXPECT_EQ(model->itemText(0), "GFS");
    EXPECT_EQ(model->itemText(2), "Subscription");

    ChooseModel("GFS");
    EXPECT_EQ(Find<QComboBox>("WDScmbPeriod")->currentText(), "3 days");
    EXPECT_EQ(Find<QComboBox>("WDScmbTimeStep")->currentText(), "6 hours");
    EXPECT_EQ(Text("WDSlblAreaDegrees"), "400 sq.deg (Max 400)");
    // The area sits right at its maximum, so the computed value is compared with a small
    // tolerance.
    EXPECT_NEAR(RectAreaSquareDegrees(pages_->RequestPage().DownloadArea()), 400, 0.01);
    EXPECT_TRUE(frames_.model_coverage.shown);
    EXPECT_TRUE(frames_.download_area.shown);
    EXPECT_FALSE(Find<QPushButton>("WDSbtnStart")->isEnabled());  // nothing ticked yet

    // click() on a disabled button does nothing, so the handler is called directly to reach its
    // own check for an empty choice.
    pages_->WDSbtnStartClick();
    EXPECT_EQ(messages_.value(0), "No parameters were selected!");

    Tick("Wind");
    EXPECT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 471 kb");
    // The cyclones add 56 kb: 471 becomes 527.
    Find<QCheckBox>("WDSchbCyclones")->click();
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 527 kb");

    // The limit itself is allowed: 1:499 999 is just too close, 1:500 000 passes. A changed scale_
    // takes effect through UpdateDownloadAreaFromView(), so both values are followed by that call.
    scale_ = 499'999;
    pages_->RequestPage().UpdateDownloadAreaFromView(screen_);
    EXPECT_FALSE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Zoom out to a minimum of 1:500 000 to download weather data");
    scale_ = 500'000;
    pages_->RequestPage().UpdateDownloadAreaFromView(screen_);
    ASSERT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());

    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_TRUE(manager_->RequestPending);
    // The ticked cyclone box adds a second product beside the model.
    ASSERT_EQ(manager_->SentRequest.Products.size(), 2u);
    const WeatherRequestProduct& gfs = manager_->SentRequest.Products[0];
    EXPECT_EQ(gfs.ProductId, 1);
    EXPECT_EQ(gfs.Period, 3);
    EXPECT_EQ(gfs.TimeStep, 6);
    EXPECT_EQ(gfs.ObjectIds, std::vector<int>{4});
    EXPECT_NEAR((gfs.North - gfs.South) * (gfs.East - gfs.West), 400, 0.01);
    // Sent along with a model, the cyclone product has 1 as its second number; chosen as a model
    // by itself in the last test it has 6, with the rest equal.
    EXPECT_EQ(manager_->SentRequest.Products[1], (WeatherRequestProduct{3, 1, 10, 80, -80, -180, 180, {13}}));
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request sent to server, waiting for response...");
    EXPECT_FALSE(frames_.download_area.shown || frames_.model_coverage.shown);

    // The next request starts from this one.
    manager_->CancelRequest();
    pages_->OpenDownload();
    EXPECT_EQ(model->currentText(), "GFS");
    EXPECT_EQ(Find<QComboBox>("WDScmbPeriod")->currentText(), "3 days");
    EXPECT_TRUE(Find<QCheckBox>("WDSchbCyclones")->isChecked());
    EXPECT_EQ(Find<QListWidget>("WDSclbParams")->item(1)->checkState(), Qt::Checked);  // Wind, after Pressure
}

TEST_F(DownloadPagesTest, TheCycloneModelNeedsNoAreaAndItsOneParameterIsTicked) {
    Start(true);
    ChooseModel("Cyclones");
    // isHidden() looks at the widget's own state, so it does not depend on a parent being shown.
    EXPECT_TRUE(Find<QListWidget>("WDSclbParams")->isHidden());
    EXPECT_TRUE(Find<QWidget>("WDSpnlArea")->isHidden());
    EXPECT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_EQ(manager_->SentRequest.Products.size(), 1u);
    EXPECT_EQ(manager_->SentRequest.Products[0], (WeatherRequestProduct{3, 6, 10, 80, -80, -180, 180, {13}}));
}

}  // namespace
}  // namespace kestrova
