/*
 * Lets the user choose a weather model, period, time step, parameters and area, shows the
 * estimated size, and turns the choices into a WeatherRequest. FillRequestPage resets the page and
 * replays the last request; WDScmbModelClick then refills the other choices for the selected
 * model. The area comes from the chart's view or from a selection on the map, is cut to the
 * model's coverage, and is kept in download_area_ with its size in area_. Changes to the area or
 * the ticks end in UpdateStartButton, which also renews the estimate. BuildRequest reads the same
 * widgets and fields once the order is wanted.
 */
#include "dialogs/weather/weather_request_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

#include <fmt/format.h>

#include "dialogs/weather/download_area.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kDroppedLines = 12;
constexpr char kSubscriptionSize[] = "Estimated Size: 27 kb";
constexpr char kSubscriptionDescription[] = "Download weather subscription data";
constexpr char kZoomOut[] = "Zoom out to a minimum of 1:500 000 to download weather data";

}  // namespace

WeatherRequestPage::WeatherRequestPage(const QStackedWidget& data_pages, WeatherDownloadLinks links)
    : data_pages_(data_pages), links_(std::move(links)) {
    model_ = MakeComboBox("WDScmbModel", {});
    model_desc_ = MakeLabel("WDSlblModelDesc");
    model_desc_->setWordWrap(true);
    period_ = MakeComboBox("WDScmbPeriod", {});
    time_step_ = MakeComboBox("WDScmbTimeStep", {});
    period_->setMaxVisibleItems(kDroppedLines);
    time_step_->setMaxVisibleItems(kDroppedLines);
    params_ = Named<QListWidget>("WDSclbParams");
    cyclones_ = MakeCheckBox("WDSchbCyclones", "Include Cyclones");
    params_caption_ = MakeLabel("WDSlblParams", "Select Parameters");
    period_caption_ = MakeLabel("WDSlblPeriod", "Period:");
    resolution_caption_ = MakeLabel("WDSlblResolution", "Resolution:");
    area_caption_ = MakeLabel("WDSlblAreaCaption", "Area (Screen)");
    area_degrees_ = MakeLabel("WDSlblAreaDegrees");
    // The order north, south, west, east is relied on by the grid below and by ShowEdges.
    edges_ = {MakeLabel("WDSlblCovNorth"), MakeLabel("WDSlblCovSouth"), MakeLabel("WDSlblCovWest"),
              MakeLabel("WDSlblCovEast")};
    for (QLabel* edge : edges_) edge->setAlignment(Qt::AlignCenter);
    map_coverage_ = MakeButton("WDSbtnMapCoverage", "Select on Map");
    estimated_size_ = MakeLabel("WDSlblEstimatedSize");
    start_ = MakeButton("WDSbtnStart", "Start Download");
    auto* back = MakeButton("WDSbtnBack", "Back");
    config_ = MakeButton("WDSbtnConfig", "Configure Connection");
    show_sub_ = MakeButton("WDSbtnShowSub", "Show Subscription");

    area_panel_ = Named<QWidget>("WDSpnlArea");
    auto* edge_grid =
        Form({{kStretch, edges_[0], kStretch}, {edges_[2], kStretch, edges_[3]}, {kStretch, edges_[1], kStretch}});
    area_panel_->setLayout(Column({Row({area_caption_, kStretch, map_coverage_}), edge_grid, area_degrees_}));

    // The combo boxes' activated and the check box's clicked are emitted for user actions alone.
    // Code that sets these widgets must call the handler itself, as FillRequestPage does.
    connect(model_, &QComboBox::activated, this, [this] { WDScmbModelClick(); });
    connect(period_, &QComboBox::activated, this, [this] { WDScmbPeriodChange(); });
    connect(time_step_, &QComboBox::activated, this, [this] { WDScmbTimeStepChange(); });
    // Unlike the signals around it, itemChanged also fires when code changes an item's data or
    // tick, which is why the list is filled and ticked under a QSignalBlocker.
    connect(params_, &QListWidget::itemChanged, this, [this] { WDSclbParamsClickCheck(); });
    connect(cyclones_, &QCheckBox::clicked, this, [this] { WDSchbCyclonesClick(); });
    connect(map_coverage_, &QPushButton::clicked, this, [this] { WDSbtnMapCoverageClick(); });
    connect(start_, &QPushButton::clicked, this, &WeatherRequestPage::StartClicked);
    connect(back, &QPushButton::clicked, this, &WeatherRequestPage::BackClicked);
    connect(config_, &QPushButton::clicked, this, &WeatherRequestPage::ConfigClicked);
    connect(show_sub_, &QPushButton::clicked, this, &WeatherRequestPage::ShowSubscriptionClicked);

    setObjectName("TabDataSetupReq");
    auto* left =
        Column({MakeLabel("WDSlblDownload", "Download"), Row({MakeLabel("WDSlblModel", "Model:"), model_}), model_desc_,
                Form({{period_caption_, period_}, {resolution_caption_, time_step_}}), cyclones_, kStretch});
    auto* middle = Column({params_caption_, params_});
    auto* right = Column({area_panel_, estimated_size_, kStretch});
    setLayout(Column({Row({left, middle, right}), Row({back, kStretch, show_sub_, config_, start_})}));
}

// Does nothing until the manager is initialised. Everything is first cleared and hidden, so that a
// page filled a second time carries no model, area mode or cyclone tick over; remembered_params_
// is kept on purpose of the next model's ticks.
void WeatherRequestPage::FillRequestPage() {
    if (links_.manager == nullptr || !links_.manager->Initialized) return;
    const WeatherSub& subscription = links_.manager->Subscription;
    model_->clear();
    period_->clear();
    time_step_->clear();
    {
        const QSignalBlocker blocker(params_);
        params_->clear();
    }
    model_desc_->clear();
    area_caption_->setText("Area (Screen)");
    map_coverage_->setText("Select on Map");
    map_coverage_->setVisible(static_cast<bool>(links_.start_area_selection));
    map_area_ = false;
    cyclones_->setChecked(false);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{estimated_size_, params_caption_, period_caption_, resolution_caption_,
                                         area_panel_, cyclones_, period_, time_step_, params_})
        hidden->hide();
    start_->setText(links_.manager->Config.ProtocolType == kProtocolEmail ? "Save Request File" : "Start Download");

    // Without a loaded subscription there are no products to offer, so the subscription itself is
    // the one item and is selected at once. It needs no area or parameters, and UpdateStartButton
    // enables the download for it.
    if (!subscription.Loaded) {
        show_sub_->setEnabled(false);
        model_->addItem("Subscription", kSubscriptionItem);
        model_->setCurrentIndex(0);
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        estimated_size_->show();
        UpdateStartButton();
        return;
    }
    show_sub_->setEnabled(true);
    const DayCount now = links_.now ? links_.now() : 0;
    for (const int id : subscription.ProductOrder) {
        const auto found = subscription.Products.find(id);
        // Ids in the order list without a product are skipped, and so are products whose Valid
        // lies before now; one equal to now is still offered. Without a clock, now is 0.
        if (found == subscription.Products.end() || found->second.Valid < now) continue;
        model_->addItem(found->second.Name, id);
    }
    model_->addItem("Subscription", kSubscriptionItem);
    // No model is selected until the previous request is restored or the user picks one, so the
    // choices stay hidden.
    model_->setCurrentIndex(-1);

    // The selections of the last request are offered again.
    WeatherRequest previous;
    previous.Clear();
    if (!previous.LoadFromFile(links_.manager->WeatherFolder + "/DCAM/PrevRequest.xml")) return;
    bool cyclones_wanted = false;
    for (const WeatherRequestProduct& product : previous.Products) {
        const auto found = subscription.Products.find(product.ProductId);
        if (found == subscription.Products.end()) continue;
        // BuildRequest adds the cyclone product as a second entry when the check box is ticked.
        // Among several products it therefore stands for that tick; on its own it was the chosen
        // model and is restored as such below.
        if (product.ProductId == kCycloneProduct && previous.Products.size() > 1) {
            cyclones_wanted = true;
            continue;
        }
        // A product can still be in the subscription and yet be missing from the list, because it
        // has expired. It is not restored.
        const int item = model_->findData(product.ProductId);
        if (item < 0) continue;
        model_->setCurrentIndex(item);
        // Must run before the period, step and ticks are restored, since it empties and refills
        // those lists.
        WDScmbModelClick();
        const auto& periods = found->second.Periods;
        if (const auto at = std::ranges::find(periods, product.Period); at != periods.end()) {
            // The combo box was filled from Periods in the same order, so the position serves for
            // both: with periods 3, 5, 7 and a stored 5, index 1 is selected. A period no longer
            // offered leaves the default chosen by WDScmbModelClick.
            period_->setCurrentIndex(static_cast<int>(at - periods.begin()));
            WDScmbPeriodChange();
        }
        const auto& steps = found->second.TimeSteps;
        if (const auto at = std::ranges::find(steps, product.TimeStep); at != steps.end()) {
            time_step_->setCurrentIndex(static_cast<int>(at - steps.begin()));
            WDScmbTimeStepChange();
        }
        bool ticked = false;
        {
            // Holds back itemChanged so that the start button and the estimate are worked out
            // once, after all the ticks are set, and not for each one. The ticks are added to
            // those WDScmbModelClick set from remembered_params_.
            const QSignalBlocker blocker(params_);
            for (const int id : product.ObjectIds) {
                for (int row = 0; row < params_->count(); ++row) {
                    QListWidgetItem* param = params_->item(row);
                    if (param->data(Qt::UserRole).toInt() != id) continue;
                    param->setCheckState(Qt::Checked);
                    ticked = true;
                    break;
                }
            }
        }
        if (ticked) WDSclbParamsClickCheck();
    }
    // Left until after the loop so that the estimate is made with the model already selected,
    // wherever the cyclone product stood in the request.
    if (cyclones_wanted) {
        cyclones_->setChecked(true);
        WDSchbCyclonesClick();
    }
}

// Rebuilds the page for the selected model, in one of four ways: no model, the subscription, the
// cyclone model, or an ordinary product. The old periods, steps and parameters go first, so an
// early return leaves none of another model's choices behind.
void WeatherRequestPage::WDScmbModelClick() {
    period_->clear();
    time_step_->clear();
    {
        const QSignalBlocker blocker(params_);
        params_->clear();
    }
    const int model = SelectedModel();
    if (model_->currentIndex() < 0) {
        if (links_.frames != nullptr) {
            links_.frames->model_coverage.shown = false;
            Redraw();
        }
        return;
    }
    const std::initializer_list<QWidget*> choices{params_caption_, period_caption_, resolution_caption_,
                                                  period_,         time_step_,      params_};
    // The subscription has nothing to choose. Its period and step lists stay empty, which makes
    // BuildRequest refuse it and UpdateSizeEstimate give it a branch of its own.
    if (model == kSubscriptionItem) {
        for (QWidget* hidden : choices) hidden->hide();
        area_panel_->hide();
        cyclones_->hide();
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        ResetColours(estimated_size_);
        estimated_size_->show();
        if (links_.frames != nullptr) {
            links_.frames->SwitchOff();
            Redraw();
        }
        UpdateStartButton();
        return;
    }
    if (!links_.manager->Subscription.Loaded) {
        model_desc_->clear();
        return;
    }
    // The cyclone model is ordered for a fixed area and brings the cyclones itself, so the area
    // panel, the area frame and the cyclone check box are taken away.
    const bool cyclone_model = model == kCycloneProduct;
    cyclones_->setVisible(!cyclone_model);
    area_panel_->setVisible(!cyclone_model);
    if (cyclone_model && links_.frames != nullptr) {
        links_.frames->download_area.shown = false;
        Redraw();
    }
    for (QWidget* shown : choices) shown->show();

    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) {
        model_desc_->clear();
        start_->setEnabled(false);
        return;
    }
    model_desc_->setText(product->Description);
    // The limit and the coverage must be set before UpdateDownloadAreaFromView at the end, which
    // cuts and limits the area by them.
    max_area_ = product->CoverageArea;
    model_coverage_ = ModelCoverage(*product);
    if (links_.frames != nullptr) {
        links_.frames->model_coverage = {.area = model_coverage_, .shown = true};
        Redraw();
    }
    for (const int days : product->Periods) period_->addItem(Days(days));
    for (const int hours : product->TimeSteps) time_step_->addItem(Hours(hours));
    {
        // Without the blocker, setData on the first item would emit itemChanged and lead to
        // UpdateStartButton, which, with an area set, replaces remembered_params_ by the ticks so
        // far. Remembered ids 5 and 7 would be lost before any item was compared with them.
        const QSignalBlocker blocker(params_);
        for (const auto& [id, object] : product->Objects) {
            auto* item = new QListWidgetItem(object.Name, params_);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(std::ranges::find(remembered_params_, id) != remembered_params_.end() ? Qt::Checked
                                                                                                      : Qt::Unchecked);
        }
        // Every parameter's name shows whole, beside the scroll bar.
        params_->setMinimumWidth(params_->sizeHintForColumn(0) + 2 * params_->frameWidth() +
                                 params_->verticalScrollBar()->sizeHint().width());
        // A single parameter leaves no choice, so it is ticked and its list hidden.
        // TickedParameters still reads it from the hidden list.
        if (params_->count() == 1) {
            params_->item(0)->setCheckState(Qt::Checked);
            params_caption_->hide();
            params_->hide();
        }
    }
    // The defaults are the last period and the first time step. An empty list gives index -1,
    // which UpdateSizeEstimate and BuildRequest check for. Both must be set before the next call,
    // which ends in the estimate.
    period_->setCurrentIndex(period_->count() - 1);
    time_step_->setCurrentIndex(time_step_->count() > 0 ? 0 : -1);
    UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
}

void WeatherRequestPage::WDSclbParamsClickCheck() {
    UpdateStartButton();
}

void WeatherRequestPage::WDScmbPeriodChange() {
    UpdateSizeEstimate();
}

void WeatherRequestPage::WDScmbTimeStepChange() {
    UpdateSizeEstimate();
}

void WeatherRequestPage::WDSchbCyclonesClick() {
    UpdateSizeEstimate();
}

// Shows why no area can be used and drops the current one. The empty download_area_ makes
// UpdateStartButton disable the start for an ordinary model, and area_ of 0 makes
// UpdateSizeEstimate hide the size.
void WeatherRequestPage::AreaProblem(const QString& text) {
    area_degrees_->setText(text);
    SetNoticeInk(area_degrees_, NoticeColour::kWarning);
    for (QLabel* edge : edges_) edge->hide();
    download_area_ = {};
    if (links_.frames != nullptr) {
        links_.frames->download_area.shown = false;
        Redraw();
    }
    area_ = 0;
}

// Brings the labels and area_ into line with download_area_, so it must follow a change of that
// rectangle. It also undoes AreaProblem's hidden edges and warning colour. An area of 1234.4 with
// a limit of 3600 reads "1234 sq.deg (Max 3600)".
void WeatherRequestPage::ShowEdges() {
    edges_[0]->setText(EdgeText(download_area_.north, true));
    edges_[1]->setText(EdgeText(download_area_.south, true));
    edges_[2]->setText(EdgeText(download_area_.west, false));
    edges_[3]->setText(EdgeText(download_area_.east, false));
    for (QLabel* edge : edges_) edge->show();
    ResetColours(area_degrees_);
    area_ = RectAreaSquareDegrees(download_area_);
    area_degrees_->setText(QString::fromStdString(fmt::format("{:.0f} sq.deg (Max {:.0f})", area_, max_area_)));
}

void WeatherRequestPage::UpdateDownloadAreaFromView(const GeoRect& visible) {
    // Kept even when the page is not shown, as a later update falls back on it if there is no
    // visible_area link.
    screen_area_ = visible;
    // The area is worked out only while the page is in front, its panel is in use and no selection
    // is running on the map. isHidden tells whether the panel itself was hidden; isVisible would
    // also be false while a parent is not yet shown.
    const bool work = (!links_.data_page_shown || links_.data_page_shown()) && data_pages_.currentWidget() == this &&
                      !area_panel_->isHidden() && links_.frames != nullptr && !selecting_;
    if (work) {
        // An area drawn on the map is cut again, not replaced by the view, so it survives
        // scrolling and is fitted to the coverage when the model changes.
        const std::optional<GeoRect> cut = CutToCoverage(map_area_ ? download_area_ : screen_area_, model_coverage_);
        if (!cut) {
            // An empty result means the area and the coverage do not meet. The next case is a
            // result without height or width, such as west equal to east, which holds no data to
            // order.
            AreaProblem("The Model has no data here!!");
        } else if (cut->south == cut->north || cut->west == cut->east) {
            AreaProblem("Could not use Screen Area!");
        } else {
            download_area_ = LimitDownloadArea(*cut, model_coverage_, max_area_,
                                               links_.chart_centre ? links_.chart_centre() : std::nullopt);
            if (map_area_) {
                SetDownloadArea(download_area_);
                links_.frames->download_area = {.area = download_area_, .shown = true};
                Redraw();
            } else {
                ShowEdges();
                if (model_->currentIndex() >= 0) {
                    links_.frames->download_area = {.area = download_area_,
                                                    .shown = SelectedModel() != kCycloneProduct};
                    Redraw();
                }
            }
        }
    }
    // Done even when the area was left alone, since a move of the chart can change its scale, and
    // ScaleTooLarge decides on the button and the estimate.
    UpdateStartButton();
}

// Takes an area drawn on the map. It is ignored in screen mode, where the view determines the
// area. The frame on the chart is left to the caller.
void WeatherRequestPage::SetDownloadArea(const GeoRect& area) {
    if (!map_area_) return;
    download_area_ = area;
    ShowEdges();
    UpdateStartButton();
}

// Ends a selection begun by WDSbtnMapCoverageClick: `drawn` keeps the area from the map, false
// goes back to screen mode. The page was disabled for the selection, so it is enabled first, even
// when there are no frames.
void WeatherRequestPage::SetMapAreaSelection(bool drawn) {
    setEnabled(true);
    if (links_.frames == nullptr) return;
    if (drawn) {
        selecting_ = false;
        map_coverage_->setText("Select Screen");
        links_.frames->download_area = {.area = download_area_, .shown = true};
    } else {
        map_area_ = false;
        area_caption_->setText("Area (Screen)");
        map_coverage_->setText("Select on Map");
        // Noted before selecting_ is cleared, so that end_area_selection is called just when a
        // selection was running. As the flag is already false by then, a call from there back into
        // this method would not call it again.
        const bool was_selecting = selecting_;
        UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
        selecting_ = false;
        links_.frames->download_area.shown = true;
        if (was_selecting && links_.end_area_selection) links_.end_area_selection();
    }
    Redraw();
}

// The subscription and the cyclone model can be started at once. Another model needs an area, at
// least one ticked parameter and a chart that is not zoomed in too far.
void WeatherRequestPage::UpdateStartButton() {
    const int model = SelectedModel();
    if (model == kSubscriptionItem || model == kCycloneProduct) {
        start_->setEnabled(true);
    } else if (download_area_ != GeoRect{}) {
        // Remembers the ticks for the next model: a parameter with the same id is ticked again
        // when WDScmbModelClick fills the list.
        remembered_params_ = TickedParameters();
        start_->setEnabled(!remembered_params_.empty() && !ScaleTooLarge());
    } else {
        start_->setEnabled(false);
    }
    UpdateSizeEstimate();
}

// Shows the size, a request to zoom out, or nothing. Period and step must be selected, except for
// the subscription, which has neither and shows a fixed text.
void WeatherRequestPage::UpdateSizeEstimate() {
    if (model_->currentIndex() < 0 || period_->currentIndex() < 0 || time_step_->currentIndex() < 0) {
        if (SelectedModel() != kSubscriptionItem) return;
    }
    // An earlier call may have left the warning colour on the label.
    ResetColours(estimated_size_);
    const int model = SelectedModel();
    if (model == kSubscriptionItem) {
        model_desc_->setText(kSubscriptionDescription);
        estimated_size_->setText(kSubscriptionSize);
        estimated_size_->show();
        return;
    }
    if (ScaleTooLarge()) {
        estimated_size_->setText(kZoomOut);
        SetNoticeInk(estimated_size_, NoticeColour::kWarning);
        estimated_size_->show();
        return;
    }
    if (model == kCycloneProduct) {
        // The cyclone model takes no area from the view, so a fixed one stands in for the
        // estimate. The next model's area replaces it through ShowEdges or AreaProblem.
        area_ = kCycloneArea;
    } else if (area_ == 0) {
        estimated_size_->hide();
        return;
    }
    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) {
        estimated_size_->hide();
        return;
    }
    // The combo box indices are valid for Periods and TimeSteps because WDScmbModelClick filled
    // the boxes from the same product. An index out of step with them would make `at` throw.
    const double size = EstimateDownloadKilobytes(
        *product, area_, product->Periods.at(static_cast<std::size_t>(period_->currentIndex())),
        product->TimeSteps.at(static_cast<std::size_t>(time_step_->currentIndex())), TickedParameters(),
        cyclones_->isChecked());
    estimated_size_->setVisible(size != 0);
    estimated_size_->setText(QString::fromStdString(fmt::format("Estimated Size: {:.0f} kb", size)));
}

// Switches between the two area modes. From screen mode it starts a selection on the map; from map
// mode it goes back to the view. The button reads "Select on Map", "Selecting..." and, once an
// area is drawn, "Select Screen".
void WeatherRequestPage::WDSbtnMapCoverageClick() {
    if (links_.frames == nullptr || !links_.start_area_selection) return;
    if (!map_area_) {
        // Both flags are set before start_area_selection is called: SetDownloadArea ignores areas
        // while map_area_ is false, and selecting_ keeps view changes from replacing the area
        // being drawn. The page stays disabled until SetMapAreaSelection.
        map_area_ = true;
        selecting_ = true;
        area_caption_->setText("Area");
        map_coverage_->setText("Selecting...");
        setEnabled(false);
        links_.frames->download_area.shown = false;
        Redraw();
        links_.start_area_selection(max_area_);
        return;
    }
    map_coverage_->setText("Select on Map");
    area_caption_->setText("Area (Screen)");
    // Cleared before the update, which would otherwise cut the old map area again instead of the
    // view.
    map_area_ = false;
    UpdateDownloadAreaFromView(links_.visible_area ? links_.visible_area() : screen_area_);
}

void WeatherRequestPage::Redraw() {
    if (links_.chart_redraw) links_.chart_redraw();
}

void WeatherRequestPage::EndSelectionAndFrames() {
    if (links_.frames == nullptr) return;
    // The selection must end first, because SetMapAreaSelection turns the area frame on again;
    // SwitchOff then has the last word.
    if (selecting_) SetMapAreaSelection(false);
    links_.frames->SwitchOff();
    Redraw();
}

// Gives -1 when nothing is selected, since the current data would then be invalid and read as 0.
int WeatherRequestPage::SelectedModel() const {
    return model_->currentIndex() < 0 ? -1 : model_->currentData().toInt();
}

// Null when there is no manager or the selected item is no product of the subscription. The
// pointer leads into the manager's own Products, so it must not be kept beyond a change to them.
const WeatherSub_Product* WeatherRequestPage::SelectedProduct() const {
    if (links_.manager == nullptr) return nullptr;
    const auto found = links_.manager->Subscription.Products.find(SelectedModel());
    return found == links_.manager->Subscription.Products.end() ? nullptr : &found->second;
}

std::vector<int> WeatherRequestPage::TickedParameters() const {
    std::vector<int> ticked;
    for (int row = 0; row < params_->count(); ++row) {
        const QListWidgetItem* item = params_->item(row);
        if (item->checkState() == Qt::Checked) ticked.push_back(item->data(Qt::UserRole).toInt());
    }
    return ticked;
}

// The scale is the number after "1:", so a smaller one means a chart zoomed in further. The limit
// itself is still allowed. Without a chart_scale link the scale is 0, which counts as unknown and
// blocks nothing.
bool WeatherRequestPage::ScaleTooLarge() const {
    const int scale = links_.chart_scale ? links_.chart_scale() : 0;
    return scale > 0 && scale < kLargestDownloadScale;
}

bool WeatherRequestPage::RequestPageShown() const {
    return data_pages_.currentWidget() == this && (!links_.data_page_shown || links_.data_page_shown());
}

// Cancels a running selection, so that the page is not left disabled when the user returns to it.
void WeatherRequestPage::LeaveRequestPage() {
    if (selecting_) SetMapAreaSelection(false);
}

// Returns an empty string on success, otherwise the message for the user. The early refusals leave
// `request` as it was; the one for missing parameters comes after Clear and leaves it empty.
QString WeatherRequestPage::BuildRequest(WeatherRequest& request) const {
    const int model = SelectedModel();
    // The subscription item is refused here as well, since its period and step lists are empty.
    if (model_->currentIndex() < 0 || time_step_->currentIndex() < 0 || period_->currentIndex() < 0)
        return "Invalid values selected for model, period or timestep!";
    if (model != kCycloneProduct && download_area_ == GeoRect{}) return "No area is selected for download!";
    const WeatherSub_Product* product = SelectedProduct();
    if (product == nullptr) return "The selected model was not found!";

    request.Clear();
    WeatherRequestProduct ordered{
        .Period = product->Periods.at(static_cast<std::size_t>(period_->currentIndex())),
        .TimeStep = product->TimeSteps.at(static_cast<std::size_t>(time_step_->currentIndex())),
        .ProductId = model,
        .North = nrm2deg(download_area_.north),
        .South = nrm2deg(download_area_.south),
        .West = nrm2deg(download_area_.west),
        .East = nrm2deg(download_area_.east),
        .ObjectIds = TickedParameters()};
    // The cyclone model does not use download_area_, which may be empty here. Its bounds are fixed
    // at latitudes 80 to -80 and all longitudes.
    if (model == kCycloneProduct) {
        ordered.North = 80;
        ordered.South = -80;
        ordered.West = -180;
        ordered.East = 180;
    }
    if (ordered.ObjectIds.empty()) return "No parameters were selected!";
    request.Products.push_back(ordered);
    // The cyclone model orders the cyclones itself.
    if (cyclones_->isChecked() && model != kCycloneProduct) {
        // Period, step and area are fixed and do not follow the choices made for the main model.
        // As the second product, this entry is what FillRequestPage later reads back as the
        // cyclone tick.
        request.Products.push_back({.Period = 3,
                                    .TimeStep = 1,
                                    .ProductId = kCycloneProduct,
                                    .North = 80,
                                    .South = -80,
                                    .West = -180,
                                    .East = 180,
                                    .ObjectIds = {kCycloneObject}});
    }
    return {};
}

}  // namespace kestrova
