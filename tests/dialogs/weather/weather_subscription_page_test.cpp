/*
 * Opens the subscription page from the request setup, checks that valid and expired products are
 * both listed as plain text, and goes back by the page's own button.
 */
#include "download_pages_fixture.h"

namespace kestrova {
namespace {

TEST_F(DownloadPagesTest, TheSubscriptionPageListsTheProducts) {
    Start(true);
    Find<QPushButton>("WDSbtnShowSub")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSubscription");
    const QString text = Find<QPlainTextEdit>("WDSSmemSub")->toPlainText();
    EXPECT_TRUE(text.startsWith("GFS\nGFS model\nValid until ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Expired ")) << text.toStdString();
    Find<QPushButton>("WDSSbtnBack")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSetupReq");
}

}  // namespace
}  // namespace kestrova
