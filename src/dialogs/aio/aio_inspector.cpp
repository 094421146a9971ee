/*
 * Lists the notices at a chart position beside the attributes, texts and pictures of the one
 * chosen, and lays the window out again as toggles, tabs and size change. InspectorPanel holds the
 * features, the selected row and the tabs, and the widgets are filled from it. A new row goes
 * through FeatureGridSelectCell and ShowDetails, a new tab through TabControlChange; both meet in
 * ShowPage, which picks the page and sets zoom_wanted_ before FormResize reads it. The grid and
 * the tabs are rebuilt with their signals blocked, so that refilling them does not count as a
 * choice by the officer.
 */
#include "dialogs/aio/aio_inspector.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>

#include "aio/aio_notice_search.h"
#include "aio/aio_status_text.h"
#include "aio/aio_view_layer.h"
#include "core/state/requests.h"
#include "dialogs/aio/notice_picture_view.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

// Indices into page_control_: the order must stay that in which MakeRightPanel adds the pages.
enum Page { kAttributesPage, kTextPage, kPicturePage };
// Indices into visibility_boxes_, which MakeOptionsPanel fills in this order; a box out of place
// would switch the wrong part of the overlay.
enum VisibilityBox { kBoxT, kBoxP, kBoxEP, kBoxNI, kBoxAreas, kBoxAreaFill, kBoxTexts };

constexpr int kDetailsNameWidth = 177;
constexpr int kPagesWidth = 420;
constexpr int kListHeight = 260;
// Twice kAttributeNameWidth, so the name column does not jump at the split: without a scroll bar,
// 350 gives 175 and 175, and 351 gives 175 and 176.
constexpr int kAttributeListSplit = 350;
constexpr int kAttributeNameWidth = 175;
constexpr int kRefreshSeconds = 2;

// Fixed sections can be neither dragged nor stretched, so these widths hold until the next call.
// Columns past the end of `widths` are left alone.
void SetColumnWidths(QTableWidget* table, std::span<const int> widths) {
    for (int column = 0; column < std::ssize(widths); ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    }
}

/// Of the column's texts and its caption, with room for the cell's margins.
int WidestText(const QTableWidget* table, int column) {
    int widest = table->horizontalHeader()->fontMetrics().horizontalAdvance(
        table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text() : QString());
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem* item = table->item(row, column))
            widest = std::max(widest, table->fontMetrics().horizontalAdvance(item->text()));
    }
    return widest + 4 * kGap;
}

int VisibleScrollBarWidth(const QTableWidget* table) {
    const QScrollBar* bar = table->verticalScrollBar();
    return bar->isVisible() ? bar->width() : 0;
}

}  // namespace

// The fixed columns and the reserve come off first, then the description is served before the
// source. With the default rule and no scroll bar, a grid of 800 leaves 800 - 197 = 603: a longest
// text of 390 wants 400, and the source gets 203. A grid of 500 leaves 303, less than the least
// wanted 325, so the description takes it all and the source gets 0.
std::array<int, kAioGridColumns> FeatureGridColumnWidths(int grid_width, const std::vector<int>& description_widths,
                                                         int scroll_bar, const GridColumnRule& rule) {
    int wanted = rule.wanted;
    for (const int width : description_widths) wanted = std::max(wanted, width + rule.padding);
    const int reserve = rule.reserve + scroll_bar;
    const int free = grid_width - (rule.name + rule.text + rule.image + reserve);
    const int description = std::min(free, wanted);
    const int source = free < wanted ? 0 : free - wanted;
    return {rule.name, description, rule.text, rule.image, source};
}

// The scroll bar comes off the name in a narrow list and off the value in a wide one: with a bar
// of 10, 300 gives 140 and 150, while 500 gives 175 and 315.
std::array<int, 2> AttributeListColumnWidths(int list_width, int scroll_bar) {
    if (list_width <= kAttributeListSplit) return {list_width / 2 - scroll_bar, list_width / 2};
    return {kAttributeNameWidth, list_width - scroll_bar - kAttributeNameWidth};
}

// With the options up, the zoom has the column to itself and height does not matter. With them
// down they win: if both need 500, a window of 400 shows no zoom, and one of exactly 500 shows
// both.
OptionsParts ChooseOptionsParts(bool options_down, bool zoom_wanted, int window_height, int height_for_both) {
    if (!options_down) return {.options = false, .zoom = zoom_wanted};
    return {.options = true, .zoom = zoom_wanted && window_height >= height_for_both};
}

TKetrellAIOInspector::TKetrellAIOInspector(PanelHost& host, AioViewLayer& chart, KetrellAIOManager& aio,
                                           std::function<QStringList()> gb_permitted_cells, Requests& requests)
    : FloatingWindow(host, "KetrellAIOInspector", "Admiralty Information Overlay (AIO) Notices"),
      chart_(chart),
      aio_(aio),
      gb_permitted_cells_(std::move(gb_permitted_cells)),
      requests_(requests),
      InspectorPanel(&chart) {
    // All three panels must exist before the steps below, since ButtonDetailsClick and FormResize
    // reach into widgets of each.
    QHBoxLayout* panels = Row({MakeLeftPanel(), MakeRightPanel(), MakeOptionsPanel()});
    panels->setStretchFactor(panel_right_, 1);
    Body()->addLayout(panels);
    // At the foot of the whole window: the list is narrow beside the details.
    Body()->addLayout(Row({button_details_, button_chart_, button_options_, button_datasets_, kStretch}));
    connect(this, &FloatingPanel::Hidden, this, [this] {
        ClearFeatureDetails();
        chart_.ClearAioSelection();
    });
    // setChecked emits no `clicked`, so the handler is called by hand to bring the layout into
    // line with the button.
    button_details_->setChecked(true);
    ButtonDetailsClick(button_details_);
    // The list widens only once the details beside it have gone: its columns are spread again then.
    feature_grid_->viewport()->installEventFilter(this);
}

TKetrellAIOInspector::~TKetrellAIOInspector() = default;

QWidget* TKetrellAIOInspector::MakeLeftPanel() {
    memo_datasets_ = Named<QPlainTextEdit>("MemoDatasets");
    memo_datasets_->setReadOnly(true);
    memo_datasets_->hide();
    feature_grid_ = new DataTable("FeatureGrid", {{kAioGridHeader[0]},
                                                  {kAioGridHeader[1]},
                                                  {kAioGridHeader[2], Qt::AlignCenter},
                                                  {kAioGridHeader[3], Qt::AlignCenter},
                                                  {kAioGridHeader[4]}});
    feature_grid_->setMinimumHeight(kListHeight);
    button_details_ = MakeToggle("ButtonDetails", "Details");
    button_chart_ = MakeButton("ButtonChart", "Query Chart");
    button_options_ = MakeToggle("ButtonOptions", "Options");
    button_datasets_ = MakeToggle("ButtonDatasets", "AIO Status");

    connect(feature_grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) FeatureGridSelectCell(row);
    });
    connect(feature_grid_, &QTableWidget::cellClicked, this, &TKetrellAIOInspector::FeatureGridClick);
    connect(feature_grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        button_details_->toggle();
        ButtonDetailsClick(button_details_);
    });
    for (QPushButton* button : {button_details_, button_datasets_})
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonDetailsClick(button); });
    connect(button_options_, &QPushButton::clicked, this, &TKetrellAIOInspector::ButtonOptionsClick);
    connect(button_chart_, &QPushButton::clicked, this, &TKetrellAIOInspector::ButtonChartClick);

    panel_left_ = Named<QWidget>("PanelLeft");
    auto* layout = Column({memo_datasets_, feature_grid_});
    layout->setContentsMargins(0, 0, 0, 0);
    panel_left_->setLayout(layout);
    return panel_left_;
}

QWidget* TKetrellAIOInspector::MakeRightPanel() {
    tab_control_ = Named<QTabBar>("TabControl");
    tab_control_->setExpanding(false);
    tab_control_->setDrawBase(false);
    page_control_ = Named<QStackedWidget>("PageControl");
    attribute_list_ = new DataTable("AttributeListView", {{"Attribute"}, {"Value", Qt::AlignLeft, true}});
    attribute_list_->horizontalHeader()->hide();
    attribute_list_->setWordWrap(true);
    attribute_list_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    text_memo_ = Named<QPlainTextEdit>("TextMemo");
    text_memo_->setReadOnly(true);
    picture_view_ = new NoticePictureView("mXPICREPView");
    page_control_->addWidget(attribute_list_);
    page_control_->addWidget(text_memo_);
    page_control_->addWidget(picture_view_);
    connect(tab_control_, &QTabBar::currentChanged, this, &TKetrellAIOInspector::TabControlChange);

    panel_right_ = Named<QWidget>("PanelRight");
    panel_right_->setMinimumWidth(kPagesWidth);
    auto* layout = Column({tab_control_, page_control_});
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_right_->setLayout(layout);
    return panel_right_;
}

QWidget* TKetrellAIOInspector::MakeOptionsPanel() {
    const auto box = [](const char* name, const QString& caption = {}) { return MakeCheckBox(name, caption); };
    visibility_boxes_ = {box("CheckBoxT"),
                         box("CheckBoxP"),
                         box("CheckBoxEP"),
                         box("CheckBoxNI"),
                         box("CheckBoxArea", "Areas"),
                         box("CheckBoxFill", "Area fill"),
                         box("CheckBoxText", "Texts")};
    QGridLayout* categories = Form(
        {{MakeLabel("LabelT", "T"), MakeLabel("LabelP", "P"), MakeLabel("LabelEP", "EP"), MakeLabel("LabelNI", "N.I.")},
         {visibility_boxes_[kBoxT], visibility_boxes_[kBoxP], visibility_boxes_[kBoxEP], visibility_boxes_[kBoxNI]}});
    // `clicked` comes from the officer's action and not from setChecked, so neither this loop nor
    // the corrections in OnVisCheckClick run the handler again.
    for (QCheckBox* check : visibility_boxes_) {
        check->setChecked(true);
        connect(check, &QCheckBox::clicked, this, [this, check] { OnVisCheckClick(check); });
    }
    edit_find_ = Named<QLineEdit>("EditFind");
    connect(edit_find_, &QLineEdit::returnPressed, this, &TKetrellAIOInspector::EditFindKeyDown);

    options_part_ = Named<QWidget>("PanelOptionsBottom");
    auto* options = Column({MakeLabel("LabelOptions", "AIO Options", TextStyle::kStrong), categories, MakeRule(),
                            visibility_boxes_[kBoxTexts], visibility_boxes_[kBoxAreas], visibility_boxes_[kBoxAreaFill],
                            MakeRule(), MakeLabel("LabelFind", "Find notice"), edit_find_, kStretch});
    options->setContentsMargins(0, 0, 0, 0);
    options_part_->setLayout(options);

    auto* zoom_out = MakeButton("ButtonZoomOut", "-");
    auto* zoom_in = MakeButton("ButtonZoomIn", "+");
    for (QPushButton* button : {zoom_out, zoom_in}) button->setFixedWidth(kControlHeight + kGap);
    label_zoom_percent_ = MakeLabel("LabelZoomPercent", "100%");
    label_zoom_percent_->setAlignment(Qt::AlignCenter);
    connect(zoom_out, &QPushButton::clicked, this, [this] { ZoomBy(-NoticePictureView::kZoomStep); });
    connect(zoom_in, &QPushButton::clicked, this, [this] { ZoomBy(NoticePictureView::kZoomStep); });
    panel_zoom_ = Named<QWidget>("PanelZoom");
    auto* zoom =
        Column({MakeRule(), MakeLabel("LabelZoom", "Image Zoom"), Row({zoom_out, label_zoom_percent_, zoom_in})});
    zoom->setContentsMargins(0, 0, 0, 0);
    panel_zoom_->setLayout(zoom);

    panel_options_ = Named<QWidget>("PanelOptions");
    auto* layout = Column({options_part_, panel_zoom_});
    layout->setContentsMargins(0, 0, 0, 0);
    panel_options_->setLayout(layout);
    panel_options_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    panel_options_->hide();
    return panel_options_;
}

// With an identity, the panel's own selection gives the row. Without one the first row is taken,
// unless there are no notices: then the grid is already empty, and the tabs and text of the former
// notice are all that is left to clear.
void TKetrellAIOInspector::ShowFeatures(const std::vector<AioFeature>& features, GeoPoint click_point,
                                        const std::optional<AioFeatureId>& selected) {
    InspectorPanel.ShowFeatures(features, selected);
    ClickPoint = click_point;
    ShowGrid();
    int row = InspectorPanel.GridSelection();
    if (selected) {
        button_details_->setChecked(true);
        button_datasets_->setChecked(false);
    } else {
        if (features.empty()) return ClearTexts();
        row = 0;
        button_details_->setChecked(false);
    }
    {
        // Unblocked, setCurrentCell would select by signal, but just when the row differs from the
        // current one. The direct call below covers both cases, and runs once.
        const QSignalBlocker quiet(feature_grid_);
        feature_grid_->setCurrentCell(row, 0);
    }
    feature_grid_->scrollToItem(feature_grid_->item(row, 0));
    FeatureGridSelectCell(row);
    ButtonDetailsClick(button_details_);
}

void TKetrellAIOInspector::RefreshImage() {
    // On the other pages no picture is fetched. ShowPage therefore turns to the picture page
    // before it calls this.
    if (page_control_->currentIndex() == kPicturePage) picture_view_->SetPicture(InspectorPanel.ShowCurrentImage());
}

// The panel is cleared before ShowGrid, which reads its rows from there; the other way round, the
// old notices would be listed again. ClickPoint is left as it was.
void TKetrellAIOInspector::ClearFeatureDetails() {
    attribute_list_->SetRows({});
    InspectorPanel.Clear();
    ShowGrid();
    ClearTexts();
}

void TKetrellAIOInspector::ClearTexts() {
    text_memo_->clear();
    // Removing a tab can change the current one; unblocked, that would run TabControlChange for a
    // tab nobody chose.
    const QSignalBlocker quiet(tab_control_);
    while (tab_control_->count() > 0) tab_control_->removeTab(0);
}

void TKetrellAIOInspector::ShowGrid() {
    const QSignalBlocker quiet(feature_grid_);
    QList<QStringList> rows;
    for (const AioGridRow& row : InspectorPanel.GridRows())
        rows.append(QStringList(row.cells.begin(), row.cells.end()));
    feature_grid_->SetRows(rows);
    FormResize();
}

bool TKetrellAIOInspector::IsDetailsLayout() const {
    return button_details_->isChecked();
}

// Also called by code that has set the details button itself. The panels are shown or hidden
// first, since ShowPage, reached through the last line, asks whether the right panel is visible.
void TKetrellAIOInspector::ButtonDetailsClick(QPushButton* sender) {
    // Details and AIO Status exclude each other; both may be up.
    if (sender->isChecked()) (sender == button_details_ ? button_datasets_ : button_details_)->setChecked(false);
    if (sender == button_datasets_ && button_datasets_->isChecked()) {
        memo_datasets_->setPlainText(ShowAioStatus(&aio_, chart_.Faults()).join('\n'));
    }
    const bool status = button_datasets_->isChecked();
    panel_right_->setVisible(IsDetailsLayout());
    feature_grid_->setVisible(!status);
    memo_datasets_->setVisible(status);
    // Beside the details the list keeps its name column alone. The others are hidden, not removed,
    // so their texts are still there when the whole list returns.
    for (int column = kAioDescriptionColumn; column < kAioGridColumns; ++column)
        feature_grid_->setColumnHidden(column, IsDetailsLayout());
    if (IsDetailsLayout()) {
        const int width = std::max(kDetailsNameWidth, WidestText(feature_grid_, kAioNameColumn));
        feature_grid_->setColumnWidth(kAioNameColumn, width);
        panel_left_->setFixedWidth(width + feature_grid_->verticalScrollBar()->sizeHint().width() + kMargin);
    } else {
        // setFixedWidth set both limits, so both must be lifted, or the list would stay as narrow
        // as it was beside the details.
        panel_left_->setMinimumWidth(0);
        panel_left_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Shows the current page again for the new layout and ends in FormResize. Without tabs the
    // index is -1, and the zoom goes.
    TabControlChange(tab_control_->currentIndex());
}

void TKetrellAIOInspector::ButtonOptionsClick() {
    FormResize();
}

void TKetrellAIOInspector::FormResize() {
    // Size hints hold for hidden parts too, which their present heights do not.
    const int height_for_both = options_part_->sizeHint().height() + panel_zoom_->sizeHint().height();
    const OptionsParts parts = ChooseOptionsParts(button_options_->isChecked(), zoom_wanted_,
                                                  Body()->parentWidget()->height(), height_for_both);
    options_part_->setVisible(parts.options);
    panel_zoom_->setVisible(parts.zoom);
    panel_options_->setVisible(parts.options || parts.zoom);

    // Beside the details this is skipped: ButtonDetailsClick has set the name's width there, and
    // the other columns are hidden.
    if (!IsDetailsLayout()) {
        // Names and sources are read whole: the fixed columns are no narrower than their texts.
        GridColumnRule rule;
        rule.name = std::max(rule.name, WidestText(feature_grid_, kAioNameColumn));
        rule.text = std::max(rule.text, WidestText(feature_grid_, kAioTextColumn));
        rule.image = std::max(rule.image, WidestText(feature_grid_, kAioImageColumn));
        std::vector<int> descriptions;
        for (int row = 0; row < feature_grid_->rowCount(); ++row) {
            if (const QTableWidgetItem* item = feature_grid_->item(row, kAioDescriptionColumn))
                descriptions.push_back(feature_grid_->fontMetrics().horizontalAdvance(item->text()));
        }
        // The viewport lies inside the frame, so the reserve is added here to cancel the one
        // FeatureGridColumnWidths takes off.
        SetColumnWidths(feature_grid_,
                        FeatureGridColumnWidths(feature_grid_->viewport()->width() + rule.reserve, descriptions,
                                                VisibleScrollBarWidth(feature_grid_), rule));
    }
    SetColumnWidths(attribute_list_, AttributeListColumnWidths(attribute_list_->viewport()->width(), 0));
}

// Qt gives -1 for a bar without tabs. Otherwise the panel must learn of the tab first, because
// ShowPage reads the choice from the panel and not from the tab bar.
void TKetrellAIOInspector::TabControlChange(int index) {
    if (index < 0) {
        zoom_wanted_ = false;
        return ButtonOptionsClick();
    }
    InspectorPanel.ShowSelectedTab(index);
    ShowPage();
    ButtonOptionsClick();
}

// The tab's `object` decides the page: negative means the attributes, below kFirstPictureTab a
// text, and from there on a picture. With no tab selected, kAttributesTab stands in.
void TKetrellAIOInspector::ShowPage() {
    const int tab = InspectorPanel.SelectedTab();
    const std::vector<AioPageTab>& tabs = InspectorPanel.Tabs();
    const int object = tab < 0 ? kAttributesTab : tabs[static_cast<std::size_t>(tab)].object;
    if (object < 0) {
        page_control_->setCurrentIndex(kAttributesPage);
    } else if (object < kFirstPictureTab) {
        page_control_->setCurrentIndex(kTextPage);
        text_memo_->setPlainText(InspectorPanel.CurrentTextLines().join('\n'));
        text_memo_->moveCursor(QTextCursor::Start);
    } else {
        page_control_->setCurrentIndex(kPicturePage);
        RefreshImage();
    }
    // isVisibleTo asks whether the panel would show with the window, so the answer holds even
    // while the window itself is still hidden.
    zoom_wanted_ = object >= kFirstPictureTab && panel_right_->isVisibleTo(this);
}

// The feature and tab are copied before SelectFeatureRow can change them. If code, oid and tab are
// the same afterwards, the page is not rebuilt, and the officer keeps the place reached in it. A
// row the panel refuses changes nothing shown.
void TKetrellAIOInspector::FeatureGridSelectCell(int row) {
    const int previous_tab = InspectorPanel.SelectedTab();
    const aio_info::Feature shown = InspectorPanel.CurrentFeature();
    if (!InspectorPanel.SelectFeatureRow(row)) return;
    if (shown.code == InspectorPanel.CurrentFeature().code && shown.oid == InspectorPanel.CurrentFeature().oid &&
        previous_tab == InspectorPanel.SelectedTab()) {
        return;
    }
    ShowDetails();
}

void TKetrellAIOInspector::ShowDetails() {
    QList<QStringList> rows;
    for (const AioAttributeLine& line : InspectorPanel.AttributeList()) rows.append({line.name, line.value});
    attribute_list_->SetRows(rows);
    attribute_list_->scrollToTop();
    {
        // The first tab added becomes the current one; unblocked, it would overwrite the panel's
        // selected tab before that is read below. For the same reason ShowPage is then called by
        // hand.
        const QSignalBlocker quiet(tab_control_);
        while (tab_control_->count() > 0) tab_control_->removeTab(0);
        for (const AioPageTab& tab : InspectorPanel.Tabs()) tab_control_->addTab(tab.caption);
        tab_control_->setCurrentIndex(InspectorPanel.SelectedTab());
    }
    tab_control_->updateGeometry();
    text_memo_->clear();
    ShowPage();
    FormResize();
}

// The press has already selected the row, so the tabs belong to the notice clicked. An X under
// text looks for object 0, one under pictures for kFirstPictureTab; without such a tab nothing
// happens. If the tabs are the attributes, text 0 and the first picture, in that order, the X
// under pictures opens index 2.
void TKetrellAIOInspector::FeatureGridClick(int row, int column) {
    if (column != kAioTextColumn && column != kAioImageColumn) return;
    const QTableWidgetItem* item = feature_grid_->item(row, column);
    if (!item || item->text() != "X" || tab_control_->count() < 2) return;
    const int target = column == kAioImageColumn ? kFirstPictureTab : 0;
    const std::vector<AioPageTab>& tabs = InspectorPanel.Tabs();
    const auto found = std::ranges::find(tabs, target, &AioPageTab::object);
    if (found == tabs.end()) return;
    button_details_->setChecked(true);
    tab_control_->setCurrentIndex(static_cast<int>(found - tabs.begin()));
    ButtonDetailsClick(button_details_);
}

// Qt has already flipped the box, so a forbidden change is undone by ticking the sender again.
// With T alone on, a click on T leaves all four off, and T is ticked once more. Areas and texts
// guard each other likewise.
void TKetrellAIOInspector::OnVisCheckClick(QCheckBox* sender) {
    const auto checked = [this](int box) { return visibility_boxes_[static_cast<std::size_t>(box)]->isChecked(); };
    // The last category, and the last of areas and names, cannot be switched off.
    if (!checked(kBoxT) && !checked(kBoxP) && !checked(kBoxEP) && !checked(kBoxNI)) sender->setChecked(true);
    if (!checked(kBoxAreas) && !checked(kBoxTexts)) sender->setChecked(true);
    // Must follow the guards, which may have ticked Areas again. Area fill is cleared and disabled
    // with Areas, and ticked whenever a click leaves Areas on, even if it was off before.
    if (sender == visibility_boxes_[kBoxAreas]) {
        QCheckBox* fill = visibility_boxes_[kBoxAreaFill];
        fill->setChecked(checked(kBoxAreas));
        fill->setEnabled(checked(kBoxAreas));
    }
    AioVisibility visibility;
    visibility.SetVisibility(checked(kBoxT), checked(kBoxP), checked(kBoxEP), checked(kBoxNI), checked(kBoxAreas),
                             checked(kBoxAreaFill), checked(kBoxTexts));
    chart_.SetAioVisibility(visibility);
    requests_.DisplaySettingsCountdown.Arm(kRefreshSeconds);
}

// The search takes the T, P and EP boxes as they stand; the N.I. box is not passed to it. If no
// notice is found, or the chart gives a scale of 0 for it, the list is emptied and NoticeFound is
// not emitted.
void TKetrellAIOInspector::EditFindKeyDown() {
    const QString text = edit_find_->text();
    if (text.isEmpty()) return;
    const auto checked = [this](int box) { return visibility_boxes_[static_cast<std::size_t>(box)]->isChecked(); };
    const AioWorkspacePtr workspace = aio_.GetWorkspaceProvider().GetWorkspace();
    const std::optional<AioFoundNotice> found =
        FindNotice(workspace.get(), text, gb_permitted_cells_(),
                   {.t = checked(kBoxT), .p = checked(kBoxP), .ep = checked(kBoxEP)});
    if (!found) return ClearFeatureDetails();
    const GeoPoint point = ToGeoPoint(found->centre);
    ShowFeatures({found->notice}, point, found->notice.feature.Id());
    const std::uint32_t scale = chart_.FindAioFeatureByName(point, found->affected);
    if (scale < 1) return ClearFeatureDetails();
    Q_EMIT NoticeFound(point, scale);
}

// ClearFeatureDetails, which runs on Hidden, does not touch ClickPoint, so the position can still
// be sent after hiding.
void TKetrellAIOInspector::ButtonChartClick() {
    hide();
    Q_EMIT ChartQueryWanted(ClickPoint);
}

void TKetrellAIOInspector::ZoomBy(int step) {
    // The label reads the zoom back because SetZoom may raise it: at 10 a step of -10 asks for 0,
    // and both stay at 10%.
    picture_view_->SetZoom(picture_view_->Zoom() + step);
    label_zoom_percent_->setText(Format("%d%%", picture_view_->Zoom()));
}

void TKetrellAIOInspector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) RefreshImage();
    FloatingWindow::changeEvent(event);
}

void TKetrellAIOInspector::resizeEvent(QResizeEvent* event) {
    FloatingWindow::resizeEvent(event);
    FormResize();
}

// Catches what resizeEvent misses: the list's viewport also changes when the details beside it go,
// while the window keeps its size. The base class decides whether the event goes on.
bool TKetrellAIOInspector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == feature_grid_->viewport() && event->type() == QEvent::Resize) FormResize();
    return FloatingWindow::eventFilter(watched, event);
}

}  // namespace kestrova
