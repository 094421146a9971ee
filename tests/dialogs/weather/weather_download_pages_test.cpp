/*
 * Drives the download pages through their buttons and timer handler, then reads back the page, its
 * labels and the manager's state. A direct download advances when a test calls DLTimerTimer, so
 * link_ has to hold its next answer before each call. RequestPending tells an order still open
 * from one that has failed. The email path works with files instead of polling: a request saved in
 * one folder, replies listed from another. The completion page is filled from
 * manager_->NewWeatherFiles.
 */
#include "download_pages_fixture.h"

namespace kestrova {
namespace {

TEST_F(DownloadPagesTest, AFailedPollKeepsTheOrderAndAnErrorIsNoSuccess) {
    Start(true);
    ChooseModel("GFS");
    Tick("Pressure");
    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_TRUE(manager_->RequestPending);

    // The data centre cannot be reached: the request stays, "Continue Download" takes it up again.
    link_->peek_result = download_result::kTransport;
    // The handler is called directly, so the poll is over when it returns. An unreachable server
    // stops the timer, and only the button starts it again.
    pages_->DLTimerTimer();
    EXPECT_TRUE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
    EXPECT_TRUE(Find<QPushButton>("WDAbtnLoadContinue")->isEnabled());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("No route"));
    // The lost connection is told in a message and not kept as an error of the request, which is
    // still open.
    EXPECT_TRUE(manager_->LastError.isEmpty());

    link_->Report(50, {});
    Find<QPushButton>("WDAbtnLoadContinue")->click();
    EXPECT_TRUE(pages_->Timer().isActive());
    pages_->DLTimerTimer();
    EXPECT_EQ(Find<QProgressBar>("WDAprbProgress")->value(), 50);
    EXPECT_EQ(Text("WDAlblCaption"), "Response received from server, downloading...");

    // An error at the end is shown, and no page says the download succeeded.
    link_->Report(100, "Area too large for the subscription");
    pages_->DLTimerTimer();
    // The list is searched because the message of the lost connection is still in it.
    EXPECT_TRUE(messages_.contains("Area too large for the subscription")) << messages_.join("|").toStdString();
    // Progress of 100 would otherwise mean completion. The error text decides, and unlike a lost
    // connection it ends the request.
    EXPECT_NE(Page()->objectName(), "TabDataReqComplete");
    EXPECT_FALSE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
}

TEST_F(DownloadPagesTest, TheEmailPathSavesARequestFileAndWaitsForReplies) {
    Start(true, kProtocolEmail);
    EXPECT_EQ(Find<QPushButton>("WDSbtnStart")->text(), "Save Request File");
    ChooseModel("GFS");
    Tick("Wind");
    Find<QPushButton>("WDSbtnStart")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSaveReq");
    // Opening the save page orders nothing yet; the request is pending only once the file is
    // saved.
    EXPECT_FALSE(manager_->RequestPending);
    pages_->SetRequestDirectory(folder_.Path());
    Find<QPushButton>("WDSVbtnSelect")->click();
    ASSERT_TRUE(manager_->RequestPending);
    EXPECT_EQ(pages_->RequestFolder(), folder_.Path() + "/");
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request genererated, waiting for response file(s)...");
    EXPECT_EQ(Find<QPushButton>("WDAbtnLoadContinue")->text(), "Load Reply Files");
    EXPECT_TRUE(Text("WDAlblInstructions").startsWith("Send the request file by email to  '"));
    EXPECT_FALSE(pages_->Timer().isActive());

    // Reply files: every .jwp before every .dat, whatever is selected.
    Find<QPushButton>("WDAbtnLoadContinue")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataLoadResponse");
    // Sorting all names together would give a.jwp, b.dat, c.jwp, and the order of writing starts
    // with b.dat, so neither passes for the wanted order. notes.txt is left out, hence three
    // entries.
    for (const char* name : {"b.dat", "c.jwp", "a.jwp", "notes.txt"}) folder_.Write(QString("replies/") + name, "x");
    pages_->SetReplyDirectory(folder_.Path("replies"));
    auto* files = Find<QListWidget>("WDLRlsbFiles");
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->item(0)->text(), "a.jwp");
    EXPECT_EQ(files->item(1)->text(), "c.jwp");
    EXPECT_EQ(files->item(2)->text(), "b.dat");

    pages_->OpenDownload();  // found pending later: the second text
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request in progress, waiting for response file(s)...");
    EXPECT_TRUE(Text("WDAlblInstructions").startsWith("Send the previously generated request file by email to  '"));
}

TEST_F(DownloadPagesTest, TheCompletionListsTwoFilesAndLoadsTheCyclonesFirst) {
    Start(true);
    const auto file = [](const char* name, const char* model, int days) {
        WeatherFileInfo info;
        info.FileName = QString("/ship/Weather/") + name;
        info.Name = model;
        info.StartDate = 41319.25;
        info.Period = days;
        return info;
    };
    // The cyclones stand second here so that loading them first needs a reordering. The third file
    // is not loaded by the button.
    manager_->NewWeatherFiles = {file("a.prognosis.grb", "GFS", 3), file("a.cyclones.xml", "Cyclones", 1),
                                 file("b.prognosis.grb", "WAVEWATCH", 2)};
    pages_->ShowDownloadComplete();
    EXPECT_TRUE(Text("WDRClblFile1").startsWith("GFS  (Start Date ")) << Text("WDRClblFile1").toStdString();
    EXPECT_TRUE(Text("WDRClblFile1").endsWith(", 3 days)"));
    EXPECT_TRUE(Text("WDRClblFile2").endsWith(", 1 day)"));
    EXPECT_FALSE(Find<QPushButton>("WDRCbtnLoadReturn")->isHidden());
    Find<QPushButton>("WDRCbtnLoadReturn")->click();
    EXPECT_EQ(loaded_, (QStringList{"/ship/Weather/a.cyclones.xml", "/ship/Weather/a.prognosis.grb"}));

    // A subscription download lists no files.
    manager_->NewWeatherFiles.clear();
    // Showing the page again must replace what the first showing left: with nothing to load, the
    // button is hidden.
    pages_->ShowDownloadComplete();
    EXPECT_EQ(Text("WDRClblFilesCaption"), "The subscription data was successfully downloaded.");
    EXPECT_TRUE(Find<QPushButton>("WDRCbtnLoadReturn")->isHidden());
}

}  // namespace
}  // namespace kestrova
