/*
 * Draws widgets into pictures and measures the result: how bright the picture is, what colour a
 * single pixel has, how tall a row becomes. The scheme set by ApplyColourScheme holds for the
 * whole application, so a test sets the one it needs first, and a test that leaves the default
 * puts it back at its end. Widgets already on show are given a turn of the event loop after a
 * change, so that it reaches them before they are grabbed.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "support/pictures.h"
#include "support/test_support.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/controls/number_field.h"
#include "widgets/controls/readout.h"
#include "widgets/theme/glyph.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

/// One of every kind of control.
void FillWithControls(FloatingWindow& window) {
    auto* table = new DataTable("Grid", {{"Name", Qt::AlignLeft, true}, {"Range", Qt::AlignRight}});
    table->SetRows(QList<QStringList>(30, {"Nordic Star", "2.45"}));
    table->selectRow(1);
    auto* tabs = new QTabWidget;
    tabs->addTab(table, "Targets");
    tabs->addTab(new QWidget, "Routes");
    auto* progress = new QProgressBar;
    progress->setValue(40);
    auto* notice = MakeLabel({}, "Position lost");
    SetNoticeColours(notice, NoticeColour::kAlarm);
    auto* disabled = MakeButton({}, "Delete");
    disabled->setEnabled(false);
    QAbstractButton* const marked[] = {MakeCheckBox({}, "Lights"), MakeRadioButton({}, "Base"), MakeToggle({}, "S 52")};
    for (QAbstractButton* button : marked) button->setChecked(true);
    QHBoxLayout* glyphs = Row({});
    // The buttons are made from the entries of the resource folder, so a glyph added there is
    // measured without a change here.
    for (const QFileInfo& file : QDir(":/widgets/glyphs").entryInfoList()) {
        glyphs->addWidget(MakeGlyphButton({}, file.baseName()));
    }
    window.Body()->addLayout(
        Column({glyphs, new Readout({}, "SOG", "kn"),
                Row({marked[0], MakeCheckBox({}, "Names"), marked[1], marked[2], kStretch}),
                MakeSection({}, "Safety",
                            Form({{MakeCaption({}, "Draught"), new NumberField({}, {.decimals = 1, .unit = " m"})},
                                  {MakeCaption({}, "Contour"), MakeComboBox({}, {"10 m"})},
                                  {MakeCaption({}, "Volume"), MakeSlider({}, 0, 4)}})),
                tabs, progress, notice, ButtonRow({MakeButton({}, "OK"), disabled})}));
}

// The paper-chart presentation brings window colours of its own, and its night ones are far brighter than the chart's.
TEST(ThemeTest, NothingIsBrightAtNightThoughItWasMadeByDay) {
    for (const bool paper_chart : {false, true}) {
        SCOPED_TRACE(paper_chart ? "paper-chart symbols" : "chart symbols");
        // The controls are made under the default scheme and turned to night afterwards, so a
        // colour that a control fixed when it was made shows up as too bright.
        ApplyColourScheme(ChartColours());
        PlainHost host;
        FloatingWindow window(host, "Gallery", "Controls");
        FillWithControls(window);
        window.show();
        window.setToolTip("Hint");

        ApplyColourScheme(ChartColours({.scheme = ColourScheme::kNight, .Int1Presentation = paper_chart}));
        QCoreApplication::processEvents();
        const int brightest = BrightestGrey(window.grab().toImage());
        // Greys run from 0 to 255. The upper bound catches a part left in day colours; the lower
        // one catches a picture in which nothing was drawn, which would otherwise pass.
        EXPECT_LT(brightest, 120);
        EXPECT_GT(brightest, 70);
        // The tool tip is a window of its own and not in the grabbed picture, so its ground is
        // read from the palette.
        EXPECT_LT(qGray(QToolTip::palette().color(QPalette::ToolTipBase).rgb()), 40);
    }
    ApplyColourScheme(ChartColours());
}

// Qt inverts what lies under a text cursor: white, on a field at night.
TEST(ThemeTest, TheTextCursorIsDrawnInTheTextColour) {
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kNight}));
    QWidget window;
    auto* line = new QLineEdit;
    auto* text = new QPlainTextEdit;
    window.setLayout(Column({line, text}));
    window.show();
    QApplication::setActiveWindow(&window);
    // A text cursor is drawn in the focused field of an active window, so there is nothing to
    // measure before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QRgb ink = line->palette().text().color().rgb();
    for (QWidget* field : std::initializer_list<QWidget*>{line, text}) {
        field->setFocus();
        QCoreApplication::processEvents();
        const QImage picture = field->grab().toImage();
        EXPECT_LT(BrightestGrey(picture), 120);
        // QPlainTextEdit gives the cursor in the coordinates of its viewport, while the picture
        // covers the whole widget with its frame.
        const QPoint offset = field == text ? text->viewport()->pos() : QPoint();
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(offset);
        int inked = 0;
        for (int y = cursor.top(); y <= cursor.bottom(); ++y) {
            for (int x = std::max(0, cursor.left() - 1); x <= cursor.right() + 1; ++x)
                inked += picture.pixel(x, y) == ink;
        }
        // Both fields are empty, so the ink found is the cursor's: of a cursor 16 pixels high at
        // least 8 pixels must match the text colour exactly.
        EXPECT_GE(inked, cursor.height() / 2);
    }
    ApplyColourScheme(ChartColours());
}

// A notice on a bar, as the over-scaled chart's zoom box: by day a coloured box, in the dark coloured figures on the
// bar's own ground, so that the bar stays one even surface.
TEST(ThemeTest, ANoticeOnABarKeepsTheBarsGroundInTheDark) {
    ApplyColourScheme(ChartColours());
    QWidget bar;
    bar.setAutoFillBackground(true);
    auto* box = MakeLabel({}, "1:30000");
    bar.setLayout(Row({box}));
    SetNoticeInk(box, NoticeColour::kPanel);
    bar.show();
    QCoreApplication::processEvents();
    const auto centre = [box] {
        const QImage picture = box->grab().toImage();
        return QColor(picture.pixel(2, 2));
    };
    EXPECT_EQ(centre(), ChartColours()[NoticeColour::kPanel].background) << "by day";

    for (const ColourScheme scheme : {ColourScheme::kDusk, ColourScheme::kNight}) {
        const ChartColours colours({.scheme = scheme});
        ApplyColourScheme(colours);
        QCoreApplication::processEvents();
        EXPECT_EQ(centre(), bar.palette().window().color()) << static_cast<int>(scheme);
        // Without this the check above would also pass if the bar and the notice had the same
        // ground.
        EXPECT_NE(bar.palette().window().color(), colours[NoticeColour::kPanel].background);
        const QColor ink = box->palette().windowText().color();
        EXPECT_GT(ink.red(), 2 * ink.blue()) << "the figures carry the notice's yellow";
    }
    ApplyColourScheme(ChartColours());
    QCoreApplication::processEvents();
    EXPECT_EQ(centre(), ChartColours()[NoticeColour::kPanel].background) << "and by day again";
}

TEST(ThemeTest, WrappedCellsKeepTheirRowsApart) {
    ApplyColourScheme(ChartColours());
    const QString survey =
        "Controlled, systematic survey of high position and depth accuracy, by satellite positioning.";
    DataTable table("Grid", {{"Zone"}, {"Survey", Qt::AlignLeft, true}});
    table.setWordWrap(true);
    // Wrapping alone leaves the row height as it is; the header has to fit its rows to their
    // contents.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.resize(320, 400);
    table.SetRows({{"A1", survey}, {"U", "Unassessed"}});
    table.show();
    QCoreApplication::processEvents();

    // The text has the column's width less a kGap on either side; the 1000 is merely more height
    // than it takes.
    const QRect room(0, 0, table.columnWidth(1) - 2 * kGap, 1000);
    const int text = table.fontMetrics().boundingRect(room, Qt::TextWordWrap, survey).height();
    // Makes sure that the text really wraps, to more than two lines, or the next check would prove
    // little.
    EXPECT_GT(text, 2 * table.fontMetrics().height());
    EXPECT_GE(table.rowHeight(0), text + kGap / 2);
}

// A scaled screen keeps its room: 2560 by 1440 at 1.25 still gives 2048 by 1152 units, and 3840 by
// 2160 at 2 gives 1920 by 1080. These factors are exact in binary, so they can be compared with
// EXPECT_EQ.
TEST(ThemeTest, ScalesToTheScreenWithoutLosingRoom) {
    EXPECT_EQ(ScaleFactorFor({1024, 768}), 1);
    EXPECT_EQ(ScaleFactorFor({1920, 1200}), 1);
    EXPECT_EQ(ScaleFactorFor({2560, 1440}), 1.25);
    EXPECT_EQ(ScaleFactorFor({3840, 2160}), 2);
}

// One pixel of the same sign is compared as made by Glyph and by ToolBarGlyph: with ecs_new_colors
// on the two part, with it off they agree.
TEST(ThemeTest, OnlyTheToolBarsPictogramsTakeTheNewerLooksAccentForRed) {
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDay, .ecs_new_colors = true}));
    // The middle of the error sign's cross, drawn in its red ink.
    const auto middle = [](const QIcon& icon) { return icon.pixmap(48, 48).toImage().pixelColor(24, 24); };
    const QColor error = middle(Glyph("error"));
    EXPECT_GT(error.red(), 2 * error.green()) << error.name().toStdString();
    const QColor on_tool_bar = middle(ToolBarGlyph("error"));
    EXPECT_LT(on_tool_bar.red(), on_tool_bar.green()) << on_tool_bar.name().toStdString();
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDay, .ecs_new_colors = false}));
    EXPECT_EQ(middle(ToolBarGlyph("error")), middle(Glyph("error")));
    ApplyColourScheme(ChartColours());
}

}  // namespace
}  // namespace kestrova
