#include "dialogs/routeplan/stop_grid.h"

#include <QRadioButton>
#include <QTableWidget>

#include "dialogs/routeplan/croutes_dlg_fixture.h"

namespace kestrova {
namespace {

/// The difference of the two colours' lightness, 0 to 255.
int Contrast(QColor a, QColor b) {
    return std::abs(a.lightness() - b.lightness());
}

TEST_F(CRoutesDlgTest, TheStopsAreReadableByDayDuskAndNight) {
    AddPortAlder();  // deep enough
    Find<QRadioButton>("RadioButtonToSpecified")->click();
    window_.ShowPointPosition(ToGeoPoint(Spot{0.3, -3}));
    window_.ButtonAddWPClick();  // no depth known
    draught_tenths_ = 130;
    window_.DraughtChanged();  // the port is now too shallow
    auto* grid = Find<QTableWidget>("StringGridStops");
    ASSERT_EQ(grid->rowCount(), 2);
    for (const ColourScheme scheme : {ColourScheme::kDay, ColourScheme::kDusk, ColourScheme::kNight}) {
        colours_ = ChartColours({.scheme = scheme});
        ApplyColourScheme(colours_);
        for (const int chosen : {0, 1}) {
            window_.FillStopGrid();  // in the scheme's colours
            grid->setCurrentCell(chosen, 1);
            // Where the window's text is dim, as at night, so is everything: a row keeps most of the window's own
            // contrast.
            const ColourPair& window = colours_.Windows().window;
            const int least = std::max(40, Contrast(window.text, window.background) * 2 / 3);
            for (int row = 0; row < 2; ++row) {
                const QTableWidgetItem* item = grid->item(row, 1);
                EXPECT_GE(Contrast(item->foreground().color(), item->background().color()), least)
                    << "scheme " << static_cast<int>(scheme) << ", row " << row << (row == chosen ? ", chosen" : "");
                EXPECT_EQ(item->font().bold(), row == chosen) << "the chosen row stands out";
            }
            if (!qEnvironmentVariableIsEmpty("STOPS_PICTURE"))
                window_.grab().save(QString("%1/stops-%2-%3.png")
                                        .arg(qEnvironmentVariable("STOPS_PICTURE"))
                                        .arg(static_cast<int>(scheme))
                                        .arg(chosen));
        }
    }
}

}  // namespace
}  // namespace kestrova
