/*
 * Tests the chart loader's main window, its about box and its query for a data server. The main
 * window works on a real loader over temporary folders, and since loading ends with a signal, the
 * test waits for that signal. The other two windows are built by their tests alone, and the query
 * returns its result through a callback, which is given anew with each question.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "chartloader/data_servers.h"
#include "dialogs/loader/ci_main_win.h"
#include "dialogs/loader/permit_windows.h"
#include "platform/platform_config.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

// home receives the chart library and the S-63 data, while medium plays the source to load from.
// window is declared last because it is built from the members above it.
struct LoaderWindow : testing::Test {
    LoaderWindow() {
        surface.resize(1280, 1024);
        surface.show();
        window.show();
    }
    template <typename Control>
    Control& Find(const char* name) {
        // Dereferences the result unchecked, so the name and the type of the control must both
        // match.
        return *window.findChild<Control*>(name);
    }

    TempFolder home;
    TempFolder medium;
    QWidget surface;
    PlainHost host{&surface};
    RecordedPrompts prompts;
    PlatformConfig platform;
    S63Manager s63{home.Folder()};
    ChartLoader loader{ChartLibrary(home.Path("Charts"))};
    TCIMainWin window{host, LoaderHome::kChartInstaller, loader, s63, platform, prompts};
};

TEST_F(LoaderWindow, EnterInTheSourceFieldTakesTheFolderAndOnlyTheButtonLoads) {
    auto& source = Find<QLineEdit>("EditSource");
    source.setFocus();
    QTest::keyClicks(&source, medium.Path());
    // Return in a line edit could also set off a window's default button. The loader must still be
    // idle afterwards, with the typed folder kept.
    QTest::keyClick(&source, Qt::Key_Return);
    EXPECT_FALSE(loader.IsBusy());
    EXPECT_EQ(source.text(), medium.Path());

    auto& load = Find<QPushButton>("ButtonLoadCharts");
    ASSERT_TRUE(load.isEnabled());
    bool finished = false;
    // Connected before the click so that even an immediate end is noticed. The medium is an empty
    // folder, and loading from it must still finish.
    QObject::connect(&loader, &ChartLoader::Finished, [&] { finished = true; });
    load.click();
    EXPECT_TRUE(WaitUntil([&] { return finished; }));
}

TEST(AboutWindow, TheInstallerAcknowledgesOpenSslAndShowsThePermitInGroups) {
    QWidget surface;
    PlainHost host{&surface};
    TAboutWin installer(host, LoaderHome::kChartInstaller);
    TAboutWin console(host, LoaderHome::kMainProgram);
    QStringList lines;
    // The texts of all labels are joined, so the check does not depend on which label carries the
    // acknowledgement.
    for (const QLabel* label : installer.findChildren<QLabel*>()) lines << label->text();
    EXPECT_TRUE(lines.join(' ').contains("developed by the OpenSSL Project")) << lines.join('|').toStdString();
    EXPECT_EQ(console.findChild<QLabel*>("LabelAcknowledgement1"), nullptr);
    EXPECT_NE(console.findChild<QPushButton*>("ButtonSaveUserPermit"), nullptr);

    // The 28 characters are shown as seven groups of four.
    installer.ShowPermit("66B5CBFDF7E4139D5B6086C23130");
    EXPECT_EQ(installer.findChild<QLabel*>("LabelUserPermit")->text(),
              "User Permit: 66B5 CBFD F7E4 139D 5B60 86C2 3130");
}

TEST(DataServerQuery, ARowOrTwoTypedLettersNameTheServerAndCancelNamesNone) {
    QWidget surface;
    surface.resize(1280, 1024);
    surface.show();
    PlainHost host{&surface};
    TDataServerQueryWin query(host);
    std::vector<std::optional<QString>> answers;
    // Each answer is appended, so the final comparison also proves that a question is answered
    // exactly once and in order.
    const auto ask = [&] { query.Ask([&](std::optional<QString> code) { answers.push_back(code); }); };
    auto* list = query.findChild<QListWidget*>("ListDataServers");
    auto* code = query.findChild<QLineEdit*>("EditDS");
    auto* go = query.findChild<QPushButton*>("ButtonContinue");

    ask();
    EXPECT_FALSE(go->isEnabled());
    query.findChild<QCheckBox*>("CheckBoxManual")->click();
    // One letter is too few for a code and keeps the button disabled; the second enables it. The
    // typed "xy" arrives as "XY".
    QTest::keyClicks(code, "x");
    EXPECT_FALSE(go->isEnabled());
    QTest::keyClicks(code, "y");
    ASSERT_TRUE(go->isEnabled());
    go->click();

    ask();
    list->setCurrentRow(1);
    EXPECT_EQ(code->text(), DataServerCode(1));
    // A double click on a row answers at once, without the Continue button.
    Q_EMIT list->itemDoubleClicked(list->item(1));

    ask();
    // A row is chosen before cancelling, to show that Cancel yields no value and not that row's
    // code.
    list->setCurrentRow(2);
    query.findChild<QPushButton*>("ButtonCancel")->click();
    EXPECT_EQ(answers, (std::vector<std::optional<QString>>{"XY", DataServerCode(1), std::nullopt}));
}

}  // namespace
}  // namespace kestrova
