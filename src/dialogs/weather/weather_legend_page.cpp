/*
 * Offers a list of weather parameters and shows the legend of the chosen one as a picture.
 * ShowLegendPage fills the list and loads its first entry; a later choice by the user reaches
 * cmbLegendChange, which looks up the unit. Both go on through LoadLegendPicture, which turns kind
 * and unit into a picture name, to ShowLegend, which gets the picture drawn and puts it in the
 * label. The last name drawn stays in legend_file_, so that a palette change can draw the same
 * legend again.
 */
#include "dialogs/weather/weather_legend_page.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <array>

#include "weather/weather_manager.h"
#include "weather/weather_picture.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr QSize kLegendPicture(459, 158);

/// The legend picture of a kind; none for a kind without one.
QString LegendFile(int kind) {
    // Indexed by kind, so each entry must keep its place. Kinds 1 and 2 share a picture, as do 16
    // and 17. Kind 4, the wind, is empty because its picture depends on the unit and comes from
    // WindLegendFile.
    static const std::array<const char*, 18> kFiles{"",
                                                    "pressure.png",
                                                    "pressure.png",
                                                    "temp.png",
                                                    "",
                                                    "current.png",
                                                    "rain.png",
                                                    "ice.png",
                                                    "swell.png",
                                                    "",
                                                    "waves.png",
                                                    "",
                                                    "clouds.png",
                                                    "seatemp.png",
                                                    "waterlevel.png",
                                                    "",
                                                    "cyclones.png",
                                                    "cyclones.png"};
    // The range is tested before the index is used: kind 0 or 18 gives an empty string, which
    // LoadLegendPicture takes as nothing to draw.
    return kind >= 1 && kind <= 17 ? QString(kFiles[static_cast<std::size_t>(kind)]) : QString();
}

QString WindLegendFile(std::uint32_t unit) {
    switch (unit) {
        // Unit 0 is what callers pass when they have no unit, and it counts as knots, like 32. A
        // value not listed here gives an empty name, and the picture shown stays.
        case 0:
        case 32: return "wind_kn.png";
        case 64: return "wind_mph.png";
        case 128: return "wind_ms.png";
        case 256: return "wind_bft.png";
        default: return {};
    }
}

}  // namespace

// The manager and the list are held by reference and must outlive the page. An empty `palette` is
// allowed: ShowLegend then uses the day colours.
WeatherLegendPage::WeatherLegendPage(WeatherManager2& manager, const std::vector<TWParam>& params,
                                     std::function<Palette()> palette)
    : manager_(manager), params_(params), palette_(std::move(palette)) {
    legend_list_ = MakeComboBox("cmbLegend", {});
    legend_picture_ = Named<QLabel>("ImageLegend");
    legend_picture_->setMinimumSize(kLegendPicture);
    legend_picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so ShowLegendPage has
    // to load its first picture itself.
    connect(legend_list_, &QComboBox::activated, this, &WeatherLegendPage::cmbLegendChange);
    setObjectName("TabSheetLegend");
    setLayout(Column({Row({MakeCaption("LabelLegend", "Show Chart Legend for "), legend_list_, kStretch}),
                      legend_picture_, kStretch}));
}

void WeatherLegendPage::ShowLegendPage() {
    legend_list_->clear();
    if (manager_.IsDataLoaded() && !params_.empty()) {
        for (const TWParam& param : params_) {
            // Highs and lows and the cyclone track share the legend of pressure and of cyclones.
            constexpr std::array kNoLegend{2, 9, 11, 15, 16};
            if (!param.Present || std::ranges::find(kNoLegend, param.Type) != kNoLegend.end()) continue;
            legend_list_->addItem(param.Name, param.Type);
        }
        // Every present parameter may have been skipped above. The list is then empty and the
        // picture shown before stays.
        if (legend_list_->count() == 0) return;
        legend_list_->setCurrentIndex(0);
        LoadLegendPicture(legend_list_->currentData().toInt(), 0);
        return;
    }
    // The choice when no forecast is loaded. The numbers are the kinds that LegendFile and
    // LoadLegendPicture expect; 2 and 16 are left out, as their pictures are those of 1 and 17.
    const std::array<std::pair<const char*, int>, 12> kFixed{{{"Pressure", 1},
                                                              {"Temperature", 3},
                                                              {"Wind", 4},
                                                              {"Current", 5},
                                                              {"Rain/Snow", 6},
                                                              {"Ice Consentr.", 7},
                                                              {"Swell Waves", 8},
                                                              {"Total Waves", 10},
                                                              {"Cloud Cover", 12},
                                                              {"Sea Temp.", 13},
                                                              {"Water Level", 14},
                                                              {"Cyclones", 17}}};
    for (const auto& [name, kind] : kFixed) legend_list_->addItem(name, kind);
    legend_list_->setCurrentIndex(0);
    LoadLegendPicture(1, 0);
}

void WeatherLegendPage::cmbLegendChange() {
    if (legend_list_->currentIndex() < 0) return;
    const int kind = legend_list_->currentData().toInt();
    const std::uint32_t unit = manager_.IsInitialized() ? manager_.Parameters().GetParamUnits(kind) : 0;
    LoadLegendPicture(kind, unit);
}

void WeatherLegendPage::LoadLegendPicture(int kind, std::uint32_t unit) {
    QString file;
    if (kind == 4) {
        // The knots setting goes before the unit: with it on, even unit 128 gives the knots
        // picture instead of the one for 128.
        file = manager_.Parameters().GetWindInKnots() ? QString("wind_kn.png") : WindLegendFile(unit);
    } else {
        file = LegendFile(kind);
    }
    if (!file.isEmpty()) ShowLegend(file);
}

void WeatherLegendPage::ShowLegend(const QString& file) {
    // Drawn from the overlay's own ramps and symbols, in the chart's colours, so that it shows what the chart shows.
    const Palette palette = palette_ ? palette_() : StandardPalette(ColourScheme::kDay);
    const QImage picture = WeatherPicture::Legend(file, manager_.Parameters().Table(), palette);
    // Leaving before legend_file_ is set keeps that name in step with the picture on screen, so a
    // later palette change redraws what is really shown.
    if (picture.isNull()) return;
    legend_picture_->setPixmap(QPixmap::fromImage(picture));
    legend_picture_->setProperty("legendFile", file);
    legend_file_ = file;
}

// The redraw waits for the event loop through a zero timer, since palette_ may still return the
// old colours during the event itself. With the page as the timer's context, the call is dropped
// if the page is destroyed first.
void WeatherLegendPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || legend_file_.isEmpty()) return;
    // Once the chart has taken the new scheme as well.
    QTimer::singleShot(0, this, [this] { ShowLegend(legend_file_); });
}

}  // namespace kestrova
