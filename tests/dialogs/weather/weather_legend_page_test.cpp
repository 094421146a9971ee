/*
 * Checks the weather legend, first through the window's legend page and then through
 * WeatherPicture::Legend() itself. The page tests press sbtLegend, pick a layer in cmbLegend and
 * read the label's legendFile property, which names the picture in view. The last test needs no
 * window: it draws named pictures in the day and night palettes and judges them by their pixels.
 */
#include "weather_window_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherWindowTest, TheWindLegendFollowsTheUnitUnlessTheArrowsAreInKnots) {
    Init();
    Find("sbtLegend")->click();
    auto* legend = Find<QComboBox>("cmbLegend");
    EXPECT_EQ(legend->count(), 12) << "without a forecast, the fixed list";
    auto* picture = Find<QLabel>("ImageLegend");
    EXPECT_EQ(picture->property("legendFile").toString(), "pressure.png");
    const auto choose_wind = [&] {
        const int index = legend->findText("Wind");
        legend->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand.
        Q_EMIT legend->activated(index);
        return picture->property("legendFile").toString();
    };
    manager_.Parameters().SetParamUnits(4, 128);
    EXPECT_EQ(choose_wind(), "wind_ms.png");
    // The unit stays at 128, which gave wind_ms.png above; the knots flag outranks it.
    manager_.Parameters().SetWindInKnots(true);
    EXPECT_EQ(choose_wind(), "wind_kn.png");
}

TEST_F(WeatherWindowTest, TheLegendIsDrawnAgainInTheColoursOfANewScheme) {
    Init();
    Find("sbtLegend")->click();
    auto* picture = Find<QLabel>("ImageLegend");
    const QImage day = picture->pixmap().toImage();
    ASSERT_EQ(day.size(), WeatherPicture::kLegendSize);
    // The window fetches its palette through a callback, so palette_ has to change before
    // setPalette() announces a new scheme. The redraw may come with later events, hence the wait.
    palette_ = StandardPalette(ColourScheme::kNight);
    QApplication::setPalette(QPalette(Qt::black));
    ASSERT_TRUE(WaitUntil([&] { return picture->pixmap().toImage() != day; }));
    EXPECT_LT(qGray(picture->pixmap().toImage().pixel(5, 5)), qGray(day.pixel(5, 5))) << "a dark ground at night";
}

TEST(WeatherLegend, EveryPictureShowsItsLayerInTheSchemesColours) {
    const cWeatherObjects table;
    for (const char* name : {"pressure.png", "temp.png", "wind_kn.png", "wind_mph.png", "wind_ms.png", "wind_bft.png",
                             "current.png", "rain.png", "ice.png", "swell.png", "waves.png", "clouds.png",
                             "seatemp.png", "waterlevel.png", "cyclones.png"}) {
        const QImage day = WeatherPicture::Legend(name, table, StandardPalette(ColourScheme::kDay));
        const QImage night = WeatherPicture::Legend(name, table, StandardPalette(ColourScheme::kNight));
        ASSERT_EQ(day.size(), WeatherPicture::kLegendSize) << name;
        // The ground is the sea's colour of the scheme, and something is drawn over it.
        const QRgb ground = StandardPalette(ColourScheme::kDay)[ColourToken::DEPDW];
        EXPECT_EQ(day.pixel(5, 5) & 0xFFFFFF, ground & 0xFFFFFF) << name;
        int drawn = 0;
        // The rows above 26 and a border of two pixels are left out, so marks there do not help to
        // reach the 500 pixels asked for below.
        for (int y = 26; y < day.height() - 2; ++y) {
            for (int x = 2; x < day.width() - 2; ++x) drawn += (day.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF);
        }
        EXPECT_GT(drawn, 500) << name << ": a ramp, lines or symbols";
        EXPECT_LT(qGray(night.pixel(5, 5)), qGray(day.pixel(5, 5))) << name;
    }
    // A name without a picture gives a null image.
    EXPECT_TRUE(WeatherPicture::Legend("dewpoint.png", table, StandardPalette(ColourScheme::kDay)).isNull());
    // The ramp of the fill runs as on the chart: low pressure blue at the left, high pressure warm at the right.
    const QImage pressure = WeatherPicture::Legend("pressure.png", table, StandardPalette(ColourScheme::kDay));
    // Both samples lie on row 42, 14 pixels in from their edge.
    const QColor low = pressure.pixel(14, 42);
    const QColor high = pressure.pixel(WeatherPicture::kLegendSize.width() - 14, 42);
    EXPECT_GT(low.blue(), low.red());
    EXPECT_GT(high.red(), high.blue());
}

}  // namespace
}  // namespace kestrova
