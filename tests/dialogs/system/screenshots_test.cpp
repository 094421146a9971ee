/*
 * Checks the screenshot window on files in a temporary Screens folder: which names count, how they
 * are listed, and how they are shown, taken and exported. The viewer is a set of lambdas that
 * record the path, and taking a shot just writes a file, which the window then has to find in the
 * folder. The list button decides what the other button does: with the list closed it takes a
 * screenshot, with the list open it exports the selected rows.
 */
#include <QListWidget>
#include <QPushButton>

#include "core/language/language_file.h"
#include "dialogs/system/screen_dlg.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

struct Screenshots : testing::Test {
    Screenshots() {
        surface.resize(1280, 1024);
        surface.show();
    }
    QString Shot(const QString& name, const QByteArray& content = "jpeg") {
        return folder.Write("Screens/" + name, content);
    }
    template <typename Control>
    Control* Find(const QString& name) const {
        return window.findChild<Control*>(name);
    }
    void Select(const std::vector<int>& rows) const {
        // The old selection has to go first, because the window selects the last row by itself.
        // The rows must exist: item() gives null for any other, and the result is used unchecked.
        auto* list = Find<QListWidget>("ListBoxScreens");
        list->clearSelection();
        for (int row : rows) list->item(row)->setSelected(true);
    }

    TempFolder folder;
    QWidget surface;
    PlainHost host{&surface};
    RecordedPrompts prompts;
    std::vector<QString> shown;
    TScreenDlg window{host,
                      folder.Folder(),
                      prompts,
                      {.show =
                           [this](const QString& path, const QString&) {
                               shown.push_back(path);
                               return true;
                           },
                       .hide = [] {},
                       .shown = [] { return false; }},
                      [this] {
                          // The time is fixed, so each take yields the same name, and a test can
                          // count on one new file from it.
                          Shot(ScreenshotName(QDateTime(QDate(2026, 12, 29), QTime(6, 1, 2))));
                          return QString();
                      }};
};

TEST_F(Screenshots, OnlyNamesThatGiveATimeAreListedAndEachRowIsItsOwnFile) {
    Shot("150928234535.jpg");
    Shot("shot.jpg");
    // Two digits short: without seconds the name gives no full time and is left out.
    Shot("1509282345.jpg");
    Shot("-10928234535.jpg");  // Reads as numbers, but gives no year.
    Shot("150929000000.jpg");
    const std::vector<ScreenshotEntry> entries = ListScreenshots(folder.Path("Screens"));
    ASSERT_EQ(entries.size(), 2U);
    // The name is read in pairs, year first: 15 09 28 23 45 35 is 28 September 2015, 23:45:35.
    EXPECT_EQ(ScreenshotLabel(entries[0].time), "28.Sep 15\t23:45:35");
    EXPECT_EQ(entries[1].name, "150929000000.jpg");

    window.show();
    Find<QPushButton>("ButtonList")->click();
    // Row 1 has to lead to entry 1, the later of the two files, although three other files lie in
    // the same folder.
    Select({1});
    Find<QPushButton>("ButtonShowScreen")->click();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], folder.Path("Screens/150929000000.jpg"));
}

TEST_F(Screenshots, EveryRowShowsItsTimeWhole) {
    Shot("261229113914.jpg");
    Shot("261229235959.jpg");
    window.show();
    Find<QPushButton>("ButtonList")->click();
    auto* list = Find<QListWidget>("ListBoxScreens");
    ASSERT_EQ(list->count(), 2);
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // The text must fit with 4 pixels of the row area to spare, or the end of the time would
        // be cut off.
        EXPECT_LE(list->fontMetrics().horizontalAdvance(item->text()), list->viewport()->width() - 4)
            << item->text().toStdString();
    }
}

TEST_F(Screenshots, OnlyTheLast100AreListedAndTheLastIsSelected) {
    // The names run from 00:00:00 to 00:01:59. Of these 120 the first 20 are dropped, so the list
    // starts at second 20 and its last row is 99.
    for (int i = 0; i < 120; ++i) Shot(QString::asprintf("15010100%02d%02d.jpg", i / 60, i % 60));
    window.show();
    ASSERT_EQ(window.Entries().size(), 100U);
    EXPECT_EQ(window.Entries().front().name, "150101000020.jpg");
    EXPECT_EQ(Find<QListWidget>("ListBoxScreens")->currentRow(), 99);
}

TEST_F(Screenshots, WithoutScreenshotsOnlyTakeAndCloseShow) {
    window.show();
    EXPECT_TRUE(Find<QPushButton>("ButtonList")->isHidden());
    EXPECT_TRUE(Find<QPushButton>("ButtonShowScreen")->isHidden());
    EXPECT_EQ(Find<QPushButton>("ButtonScreenshot")->text(), "Take Screenshot");
    Find<QPushButton>("ButtonScreenshot")->click();
    EXPECT_EQ(window.Entries().size(), 1U);
    EXPECT_FALSE(Find<QPushButton>("ButtonList")->isHidden());
}

TEST_F(Screenshots, TheButtonsChangeBetweenTheCaptionsOfTheLanguage) {
    // ButtonList stays hidden without screenshots, so one file is needed before the captions can
    // be tried.
    Shot(ScreenshotName(QDateTime(QDate(2026, 12, 29), QTime(6, 1, 2))));
    // Keys 2 and 3 are the two captions of ButtonList, 4 and 5 those of ButtonScreenshot. Opening
    // the list must change both buttons at once.
    folder.Write("Norsk.lng", "[ScreenDlg]\r\n2=Vis liste\r\n3=Skjul liste\r\n4=Ta bilde\r\n5=Eksporter\r\n");
    window.show();
    window.Translate(LanguageFile(folder.Folder(), "Norsk"));
    auto* list = Find<QPushButton>("ButtonList");
    auto* take = Find<QPushButton>("ButtonScreenshot");
    EXPECT_EQ(std::pair(list->text(), take->text()), std::pair(QString("Vis liste"), QString("Ta bilde")));
    list->click();
    EXPECT_EQ(std::pair(list->text(), take->text()), std::pair(QString("Skjul liste"), QString("Eksporter")));
    EXPECT_FALSE(Find<QListWidget>("ListBoxScreens")->isHidden());
    list->click();
    EXPECT_TRUE(Find<QListWidget>("ListBoxScreens")->isHidden());
    EXPECT_EQ(list->text(), "Vis liste");
}

TEST_F(Screenshots, ExportCopiesOneToTheChosenNameAndSeveralUnderTheirOwn) {
    // Each file holds its own name, so the content of an exported copy shows which row it came
    // from.
    for (const char* name : {"150928234535.jpg", "150928234536.jpg", "150928234537.jpg"}) Shot(name, name);
    window.show();
    Find<QPushButton>("ButtonList")->click();
    EXPECT_EQ(Find<QPushButton>("ButtonScreenshot")->text(), "Export");

    Select({1});
    window.ExportTo(folder.Path("out/chosen.jpg"));  // The folder is not there: the copy fails.
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].title, "Screenshot Export Error");

    QDir().mkpath(folder.Path("out"));
    window.ExportTo(folder.Path("out/chosen.jpg"));
    EXPECT_EQ(folder.Read("out/chosen.jpg"), "150928234536.jpg");
    EXPECT_EQ(prompts.Texts().back(), "Screenshot successfully exported.");

    // With several rows only the folder of the given path counts: the copies land in out under
    // their own names, and anything.jpg is not used for them.
    Select({0, 1, 2});
    window.ExportTo(folder.Path("out/anything.jpg"));
    EXPECT_EQ(folder.Read("out/150928234537.jpg"), "150928234537.jpg");
    EXPECT_EQ(prompts.Texts().back(), "3 screenshots successfully exported.");
}

}  // namespace
}  // namespace kestrova
