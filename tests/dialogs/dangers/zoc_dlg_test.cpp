/*
 * Checks the table of zones of confidence in two parts. The column widths are calculated by a free
 * function and tested without a window; the rest presses cells and headings of a shown window and
 * reads the explanatory note. An open note takes the next click, Close or Esc for itself, so tests
 * that open several notes must first spend one action on hiding the last.
 */
#include "dialogs/dangers/zoc_dlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace kestrova {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The cases stand in pairs on either side of each limit. From 1090 up column 3 is fixed at 400,
// from 877 column 4 at 420, from 651 column 3 at 185, from 576 column 4 at 192, and below that
// column 3 at 115.
TEST(ZocColumnWidths, OneLongColumnHasItsOwnWidthByTheWindowsWidthAndTheOtherTakesTheRest) {
    struct Case {
        int window;
        std::array<int, kZocColumns> widths;
    };
    constexpr int kScrollBar = 16;
    // The rest is the grid (window less 20 here) less the four other columns, the scroll bar and 6.
    const Case cases[] = {
        {1200, {40, 100, 100, 400, 1180 - 640 - 22}}, {1090, {40, 100, 100, 400, 1070 - 640 - 22}},
        {1089, {40, 100, 100, 1069 - 660 - 22, 420}}, {1000, {40, 100, 100, 980 - 660 - 22, 420}},
        {877, {40, 100, 100, 857 - 660 - 22, 420}},   {876, {40, 100, 100, 185, 856 - 425 - 22}},
        {651, {40, 100, 100, 185, 631 - 425 - 22}},   {650, {40, 100, 100, 630 - 432 - 22, 192}},
        {576, {40, 100, 100, 556 - 432 - 22, 192}},   {575, {40, 100, 100, 115, 555 - 355 - 22}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(ZocColumnWidths(c.window, c.window - 20, kScrollBar), ElementsAreArray(c.widths))
            << "window " << c.window;
    }
}

TEST(ZocColumnWidths, ShortColumnsWidenToTheirTextsAtTheExpenseOfTheRest) {
    // The text widths are lower bounds: 52 replaces 40, 90 leaves 100 as it is, and 130 replaces
    // 100. The fixed columns come to 52 + 100 + 130 + 420 = 702, so 980 - 702 - 22 = 256 remain.
    EXPECT_THAT(ZocColumnWidths(1000, 980, 16, {52, 90, 130}), ElementsAre(52, 100, 130, 980 - 702 - 22, 420));
    // The sum would be 360 - 355 - 22 = -17, which is held at 0.
    EXPECT_THAT(ZocColumnWidths(400, 360, 16), ElementsAre(40, 100, 100, 115, 0)) << "never less than nothing";
}

// The surface is sized and shown before the window so that cells and headings have real positions
// to press on.
class ZocWindow : public testing::Test {
protected:
    ZocWindow() {
        surface_.resize(1280, 900);
        surface_.show();
        window_.show();
    }

    // Sends a press without a release, to the viewport, because visualRect() answers in viewport
    // coordinates.
    void Press(int row, int column) {
        QWidget* viewport = grid_->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, grid_->visualRect(grid_->model()->index(row, column)).center());
    }
    // Headings have a viewport of their own, and the section's position is taken relative to it.
    void PressHeading(int column) {
        QHeaderView* heading = grid_->horizontalHeader();
        const int x = heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2;
        QTest::mousePress(heading->viewport(), Qt::LeftButton, {}, {x, heading->height() / 2});
    }
    bool NoteShows() const { return !panel_->isHidden(); }
    QString Note() const { return window_.findChild<QLabel*>("MemoInfo")->text(); }

    QWidget surface_;
    PlainHost host_{&surface_};
    TZocDlg window_{host_};
    QTableWidget* grid_ = window_.findChild<QTableWidget*>("sgZoc");
    QScrollArea* panel_ = window_.findChild<QScrollArea*>("PanelInfo");
};

TEST_F(ZocWindow, ADepthAccuracyShowsItsTableAndAnyFurtherClickTakesTheNoteAway) {
    Press(0, 2);  // A1
    ASSERT_TRUE(NoteShows());
    // The four accuracies fit 0.5 m plus 1 % of the depth: 0.5 + 0.1 = 0.6 at 10 m, and 0.5 + 10 =
    // 10.5 at 1000 m.
    EXPECT_EQ(Note(),
              "ZOC A1:\nDepth\t(Accuracy)\n10 m\t(± 0.6 m)\n30 m\t(± 0.8 m)\n100 m\t(± 1.5 m)\n1000 m\t(± 10.5 m)");
    EXPECT_LT(panel_->width(), grid_->width() / 2) << "the accuracies stand in a narrow panel";

    // The press on another cell is used up by closing the note. Only the press after it counts as
    // a question about a cell.
    Press(4, 4);
    EXPECT_FALSE(NoteShows()) << "a click while the note shows only hides it";
    Press(4, 2);  // D has no formula, so no note.
    EXPECT_FALSE(NoteShows());

    PressHeading(1);
    ASSERT_TRUE(NoteShows());
    EXPECT_TRUE(Note().startsWith("Position Accuracy:\n"));
    EXPECT_GT(panel_->width(), grid_->width() / 2);
}

TEST_F(ZocWindow, LongTextsEndInALineBreakAndTheCategoriesAreDrawnAsHeadings) {
    EXPECT_TRUE(grid_->item(0, 3)->text().endsWith("detected and depths measured.\n"));
    EXPECT_TRUE(grid_->item(4, 4)->text().endsWith('\n'));
    EXPECT_EQ(grid_->item(5, 4)->text(), "The quality of the bathymetric data has yet to be assessed.");
    EXPECT_EQ(grid_->item(0, 1)->text(), "±5m + 5% depth");

    const QPalette colours = grid_->palette();
    // If the two colours were equal, the pixel comparisons below would prove nothing.
    ASSERT_NE(colours.button().color(), colours.base().color());
    const QImage picture = grid_->viewport()->grab().toImage();
    const auto ground = [&](int row, int column) {
        // Takes a pixel just inside the cell's bottom left corner, clear of the text. Widget
        // coordinates are used as image pixels, which holds at a device pixel ratio of 1.
        return picture.pixelColor(grid_->visualRect(grid_->model()->index(row, column)).bottomLeft() + QPoint(1, -1));
    };
    EXPECT_EQ(ground(2, 0), colours.button().color());
    EXPECT_EQ(ground(2, 3), colours.base().color());
    grid_->selectRow(2);
    // A new grab is needed, as the earlier picture was taken before the row was chosen.
    EXPECT_EQ(grid_->viewport()->grab().toImage().pixelColor(
                  grid_->visualRect(grid_->model()->index(2, 3)).bottomLeft() + QPoint(1, -1)),
              colours.base().color())
        << "a chosen row keeps the window's colour";
}

TEST_F(ZocWindow, AClickOnTheNoteTakesItAway) {
    PressHeading(4);
    ASSERT_TRUE(NoteShows());
    QLabel* note = window_.findChild<QLabel*>("MemoInfo");
    // This click lands on the label and never reaches the grid, so the note has to react to the
    // mouse by itself.
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_FALSE(NoteShows());
}

TEST_F(ZocWindow, CloseTakesAnOpenNoteAwayFirst) {
    Press(1, 4);
    ASSERT_TRUE(NoteShows());
    EXPECT_TRUE(Note().contains("Modern survey echosounder:"));
    QPushButton* close = window_.findChild<QPushButton*>("ButtonClose");
    // The first click is spent on the note and the window stays; only the second closes the
    // window. Esc below goes through the same two steps.
    close->click();
    EXPECT_FALSE(NoteShows());
    EXPECT_TRUE(window_.isVisible());
    close->click();
    EXPECT_TRUE(window_.isHidden());

    window_.show();
    PressHeading(0);
    ASSERT_TRUE(NoteShows());
    QTest::keyClick(&window_, Qt::Key_Escape);
    EXPECT_FALSE(NoteShows()) << "Esc is Close";
    EXPECT_TRUE(window_.isVisible());
    QTest::keyClick(&window_, Qt::Key_Escape);
    EXPECT_TRUE(window_.isHidden());
}

TEST_F(ZocWindow, ItSpansTheChartBesideTheLegend) {
    QWidget legend(&surface_);
    legend.resize(300, 200);
    legend.show();
    window_.SetNeighbour(&legend);
    // The window is shown afresh once it knows its neighbour, and the width is then the chart area
    // less the legend's 300.
    window_.hide();
    window_.show();
    EXPECT_EQ(window_.width(), host_.ChartArea().width() - 300);
    EXPECT_EQ(grid_->columnWidth(4), 420) << "a window of 980 is in the band where the last column has its own width";
}

}  // namespace
}  // namespace kestrova
