/*
 * Works floating windows, message boxes, the file chooser and the on-screen keys as a user would,
 * with clicks and key strokes on a plain surface of 1000 by 800 that stands in for the chart.
 * Controls are found by their object names, so renaming one in the widgets breaks these tests.
 * Answers and chosen paths come back through callbacks, which the tests record in local variables
 * and compare.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "support/test_support.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"
#include "widgets/windows/file_chooser.h"
#include "widgets/windows/floating_window.h"
#include "widgets/windows/message_boxes.h"

namespace kestrova {
namespace {

// The order of the fields matters: the host is built on the surface and the boxes on the host, and
// they go in the reverse order. GoogleTest makes a new fixture for each test, so no window or
// queued box is carried over.
class WindowsTest : public testing::Test {
protected:
    WindowsTest() {
        surface.resize(1000, 800);
        surface.show();
    }

    // Looks for the control inside the named window, so that a button of the same name in another
    // window isn't taken. The window must be open, since the result of the first findChild is used
    // at once.
    template <typename Control = QPushButton>
    Control* Find(const QString& window, const QString& name) {
        return surface.findChild<QWidget*>(window)->findChild<Control*>(name);
    }

    QWidget surface;
    PlainHost host{&surface};
    MessageBoxes boxes{host};
};

// The area spans x from 100 to 800 and y from 40 to 640. A window of 300 by 200 at (700, 600) is
// pushed back to x = 800 - 300 = 500 and y = 640 - 200 = 440 with its size kept; one 900 wide
// can't fit by moving and is cut to 700.
TEST(KeepWindowInChartAreaTest, MovesBeforeItShrinks) {
    const QRect area(100, 40, 700, 600);
    EXPECT_EQ(KeepWindowInChartArea({0, 0, 300, 200}, area), QRect(100, 40, 300, 200));
    EXPECT_EQ(KeepWindowInChartArea({700, 600, 300, 200}, area), QRect(500, 440, 300, 200));
    EXPECT_EQ(KeepWindowInChartArea({100, 50, 900, 200}, area), QRect(100, 50, 700, 200));
}

TEST_F(WindowsTest, AWindowTellsOnceOfEachChangeAndCannotBeDraggedOut) {
    FloatingWindow window(host, "Progress", "Loading");
    window.Body()->addWidget(MakeLabel({}, "Cell 1 of 17"));
    QString events;
    QObject::connect(&window, &FloatingPanel::Shown, [&] { events += 'S'; });
    QObject::connect(&window, &FloatingPanel::Hidden, [&] { events += 'H'; });
    window.show();
    window.show();
    EXPECT_LE((window.geometry().center() - surface.rect().center()).manhattanLength(), 2);

    auto* title_bar = window.findChild<QWidget*>("TitleBar");
    // The pointer is taken far outside on both axes, so the window must stop in the bottom left
    // corner of the surface.
    QTest::mousePress(title_bar, Qt::LeftButton, {}, {20, 10});
    QTest::mouseMove(title_bar, {-2000, 2000});
    QTest::mouseRelease(title_bar, Qt::LeftButton);
    EXPECT_EQ(window.geometry().bottomLeft(), surface.rect().bottomLeft());

    // Hiding the parent hides the window with it, yet this must not count as a change: the record
    // holds one S from the first show and one H from the close.
    surface.hide();
    surface.show();
    window.close();
    EXPECT_EQ(events, "SH");
}

// A window that must share the foot of the chart with another is given less room than its title would take.
TEST_F(WindowsTest, ALongTitleOpensWholeButGivesWayToTheRoomThatIsLeft) {
    const QString title = "Selected object center at   55° 59.850' N   019° 59.645' W";
    FloatingWindow window(host, "Inspector", title);
    window.Body()->addWidget(MakeButton({}, "OK"));
    window.show();
    auto* label = window.findChild<QWidget*>("TitleBar")->findChild<QLabel*>();
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_EQ(label->toolTip(), "");

    window.setGeometry(0, 0, 200, window.height());
    // Grabbing brings layout and painting up to date, so the label has its new width when the tool
    // tip is read. The tool tip carries the title while the label is too narrow for it.
    window.grab();
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(label->toolTip(), title);
}

TEST_F(WindowsTest, BoxesQueueShowOnceAndShieldWhatIsBehind) {
    auto* behind = new QPushButton(&surface);
    behind->show();
    std::vector<PromptAnswer> answers;
    const auto note = [&](PromptAnswer answer) { answers.push_back(answer); };
    // Four requests give three answers: the second equals the first, which is still open, and adds
    // no box. The others wait in the queue and come up in the order of the calls.
    boxes.Show({"Route", "Delete?", PromptIcon::Question, PromptButtons::YesNo}, note);
    boxes.Show({"Route", "Delete?", PromptIcon::Question, PromptButtons::YesNo}, note);
    boxes.Show({"Port", "Retry?", PromptIcon::Warning, PromptButtons::OkCancel}, note);
    boxes.Show({"Off", "Sure?", PromptIcon::Question, PromptButtons::YesNo, true}, note);
    EXPECT_NE(surface.childAt(5, 5), behind);

    Find("MessageBox", "btnYes")->click();
    EXPECT_EQ(Find<QLabel>("MessageBox", "txMessage")->text(), "Retry?");
    // The keys go to whatever has the focus, so each box must take it when it comes up. Escape
    // answers Cancel to the second box; Return answers No to the last one, whose request ends in
    // true.
    QTest::keyClick(surface.focusWidget(), Qt::Key_Escape);
    QTest::keyClick(surface.focusWidget(), Qt::Key_Return);
    EXPECT_THAT(answers, testing::ElementsAre(PromptAnswer::Yes, PromptAnswer::Cancel, PromptAnswer::No));
    EXPECT_EQ(surface.childAt(5, 5), behind);
}

TEST_F(WindowsTest, ALineOfAMessageStartsAtTheMargin) {
    boxes.Show({"Sea to Port Alder", "This route is being monitored.\r\n Stop monitoring it?", PromptIcon::Question,
                PromptButtons::YesNo},
               [](PromptAnswer) {});
    EXPECT_EQ(Find<QLabel>("MessageBox", "txMessage")->text(), "This route is being monitored.\nStop monitoring it?");
}

TEST_F(WindowsTest, TheChooserOpensOnlyWhatIsThere) {
    const TempFolder folder;
    const QString route = folder.Write("routes/a.lst", "");
    folder.Write("routes/b.txt", "");
    QString chosen;
    // The folder asked for doesn't exist. That routes can be entered next shows that the chooser
    // fell back to the nearest folder above that does.
    FileChooser::Choose(host, {.folder = folder.Path("gone/away"), .patterns = {"*.lst"}},
                        [&](const QString& path) { chosen = path; });
    const auto enter = [&](const QString& name) {
        Find<QLineEdit>("FileChooser", "edName")->setText(name);
        Find("FileChooser", "btnOK")->click();
    };
    enter("routes");
    // The one entry is a.lst; b.txt doesn't match the pattern.
    EXPECT_EQ(Find<QListWidget>("FileChooser", "lbEntries")->count(), 1);
    enter("missing.lst");
    EXPECT_EQ(chosen, "");
    enter("a.lst");
    EXPECT_EQ(chosen, route);
}

TEST_F(WindowsTest, TheChooserAsksBeforeSavingOverAFile) {
    const TempFolder folder;
    const QString route = folder.Write("a.lst", "");
    QString chosen;
    FileChooser::Choose(host,
                        {.mode = FileRequest::Mode::kSave, .folder = folder.Path(), .patterns = {"*.lst"}, .name = "a"},
                        [&](const QString& path) { chosen = path; });
    // The name a becomes a.lst by the pattern, and that file exists. The first click therefore
    // gives no path but puts the question, and the second one confirms.
    Find("FileChooser", "btnOK")->click();
    EXPECT_EQ(chosen, "");
    Find("FileChooser", "btnOK")->click();
    EXPECT_EQ(chosen, route);
}

TEST_F(WindowsTest, TheOnScreenKeysTypeIntoAFieldOfTheirWindowOnly) {
    FloatingPanel window(host, "Keys");
    auto* field = new QLineEdit;
    auto* keys = new Keypad("iKeyBoard1", KeypadLayout::kEnglish);
    // The keys and the field each lie in a box of their own.
    auto* field_box = new QWidget;
    field_box->setLayout(Column({field}));
    auto* keys_box = new QWidget;
    keys_box->setLayout(Column({keys}));
    window.setLayout(Row({field_box, keys_box}));
    QLineEdit outside(&surface);
    outside.show();
    window.show();

    // A click where nothing takes the focus gives it to the chart.
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&surface));
    const auto press = [&](const char* key) {
        QTest::mouseClick(keys->findChild<QPushButton*>(QString("key") + key), Qt::LeftButton);
    };
    field->setFocus();
    press("b");
    press("Shift");
    press("u");
    EXPECT_EQ(field->text(), "bU");

    outside.setFocus();
    // The capital came from Shift, which held for one key, so this b is small again. It goes to
    // the window's own field although the focus is outside.
    press("b");
    EXPECT_EQ(outside.text(), "");
    EXPECT_EQ(field->text(), "bUb");
}

}  // namespace
}  // namespace kestrova
