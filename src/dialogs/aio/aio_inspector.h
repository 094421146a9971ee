/// The window in which the officer reads the notices to mariners at a chart position: the list of notices, the
/// attributes, texts and pictures of the chosen one, the status of the overlay, the overlay's options and the search
/// for a notice by name.
#pragma once

#include <array>
#include <functional>

#include "aio/aio_inspector_panel.h"
#include "aio/aio_manager.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kestrova {

class AioViewLayer;
class DataTable;
class NoticePictureView;
struct Requests;

/// The widths of the list's five columns. The name, text and picture columns are fixed; the description takes what
/// its longest text wants, at least `wanted`, and the source what is left.
struct GridColumnRule {
    int name = 100;
    int text = 45;
    int image = 45;
    int wanted = 325;
    int reserve = 7;  ///< For the frame.
    int padding = 10;
};
/// `scroll_bar` is the width of the list's scroll bar while it shows, else 0.
std::array<int, kAioGridColumns> FeatureGridColumnWidths(int grid_width, const std::vector<int>& description_widths,
                                                         int scroll_bar, const GridColumnRule& rule = {});
/// Halves up to 350 wide; beyond, the name keeps 175 and the value takes the rest.
std::array<int, 2> AttributeListColumnWidths(int list_width, int scroll_bar);

/// Which parts of the options column show. The picture's zoom shows whenever a picture does, below the options
/// when the window is tall enough for both.
struct OptionsParts {
    bool options = false;
    bool zoom = false;

    bool operator==(const OptionsParts&) const = default;
};
OptionsParts ChooseOptionsParts(bool options_down, bool zoom_wanted, int window_height, int height_for_both);

class TKetrellAIOInspector : public FloatingWindow {
    Q_OBJECT

public:
    /// `permits` gives the cells with a permit, by data server and cell, in store order.
    TKetrellAIOInspector(PanelHost& host, AioViewLayer& chart, KetrellAIOManager& aio,
                         std::function<QStringList()> gb_permitted_cells, Requests& requests);
    ~TKetrellAIOInspector() override;

    /// The notices found at `click_point`, that with the identity chosen. Without one the whole list shows.
    void ShowFeatures(const std::vector<AioFeature>& features, GeoPoint click_point,
                      const std::optional<AioFeatureId>& selected);
    /// Shows the picture again, dimmed for the scheme that is now applied.
    void RefreshImage();
    void ClearFeatureDetails();

    /// The chart position whose notices are listed.
    GeoPoint ClickPoint;

Q_SIGNALS:
    /// "Query Chart": the chart objects at the position.
    void ChartQueryWanted(kestrova::GeoPoint position);
    /// A notice was found by name: the chart is to show it there, at that scale.
    void NoticeFound(kestrova::GeoPoint centre, double scale);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeLeftPanel();
    QWidget* MakeRightPanel();
    QWidget* MakeOptionsPanel();

    void ButtonDetailsClick(QPushButton* sender);
    void ButtonOptionsClick();
    void FormResize();
    void TabControlChange(int index);
    void FeatureGridSelectCell(int row);
    void FeatureGridClick(int row, int column);
    void OnVisCheckClick(QCheckBox* sender);
    void EditFindKeyDown();
    void ButtonChartClick();
    void ZoomBy(int step);

    void ShowGrid();
    void ShowDetails();
    void ShowPage();
    void ClearTexts();
    bool IsDetailsLayout() const;

    AioViewLayer& chart_;
    KetrellAIOManager& aio_;
    std::function<QStringList()> gb_permitted_cells_;
    Requests& requests_;
    cEcsAioInspectorPanel InspectorPanel;

    QWidget* panel_left_;
    QWidget* panel_right_;
    QWidget* panel_options_;
    QPlainTextEdit* memo_datasets_;
    DataTable* feature_grid_;
    QPushButton* button_details_;
    QPushButton* button_chart_;
    QPushButton* button_options_;
    QPushButton* button_datasets_;
    QTabBar* tab_control_;
    QStackedWidget* page_control_;
    DataTable* attribute_list_;
    QPlainTextEdit* text_memo_;
    NoticePictureView* picture_view_;
    QWidget* options_part_;
    QWidget* panel_zoom_;
    bool zoom_wanted_ = false;
    QLabel* label_zoom_percent_;
    QLineEdit* edit_find_;
    std::array<QCheckBox*, 7> visibility_boxes_;
};

}  // namespace kestrova
