/// The work behind the notices window: the notices listed, the one whose details are shown, its files, and its text
/// and picture pages. The window shows what it holds and asks it for nothing else.
#pragma once

#include <QImage>
#include <QStringList>
#include <array>

#include "aio/aio_feature_rows.h"
#include "chartengine/portrayal/palette.h"

namespace kestrova {

class AioViewLayer;

inline constexpr int kAioGridColumns = 5;
inline constexpr std::array<const char*, kAioGridColumns> kAioGridHeader = {"Name", "Description", "Text", "Image",
                                                                            "Source"};
enum AioGridColumn { kAioNameColumn, kAioDescriptionColumn, kAioTextColumn, kAioImageColumn, kAioSourceColumn };

/// One row of the list, below its header.
struct AioGridRow {
    std::array<QString, kAioGridColumns> cells;
    std::optional<std::size_t> feature;  ///< Its notice's place in the list; none for the empty row.
};

/// A row of each notice, in list order; an empty list has one empty row.
std::vector<AioGridRow> FeatureGridRows(const std::vector<aio_info::Feature>& features);

/// What a page tab stands for: the attributes, a text by its place, or a picture by 1000 plus its place.
inline constexpr int kAttributesTab = -1;
inline constexpr int kFirstPictureTab = 1000;

struct AioPageTab {
    QString caption;
    int object = kAttributesTab;

    bool operator==(const AioPageTab&) const = default;
};

/// "Attributes", then "Text" or "Text 0", "Text 1"..., then "Image" or "Image 1", "Image 2"...
std::vector<AioPageTab> BuildPageTabs(std::size_t texts, std::size_t images);

struct AioAttributeLine {
    QString name;
    QString value;
};

/// A value as the attribute page shows it: a bare list of commas gets a blank after each.
QString AttributeListText(const QString& value);
/// A notice text's lines: Windows-1252, up to a NUL, lines ended by LF or CR LF.
QStringList NoticeTextLines(const QByteArray& bytes);

/// How much a notice picture is dimmed in that palette, in percent; nothing for a palette without a rule.
std::optional<int> PictureShading(PaletteIndex palette);
/// A notice picture from its file's bytes; null when they are no picture, or one too large to decode.
QImage DecodeNoticePicture(const QByteArray& bytes);

class cEcsAioInspectorPanel {
public:
    struct TXTEntry {
        QByteArray data;
        QString name;
    };
    struct TifEntry {
        QByteArray data;
        QString name;
        std::optional<QImage> picture;  ///< Decoded the first time that it is shown.
    };

    /// Without a view the chart marks nothing.
    explicit cEcsAioInspectorPanel(AioViewLayer* chart) : chart_(chart) {}

    /// Lists them by name; the row of the notice with that identity is selected, else the first.
    bool ShowFeatures(const std::vector<AioFeature>& features, const std::optional<AioFeatureId>& selected);
    /// Shows the notice of that row (from 0): its attributes, texts and pictures, on the page last chosen. False for a
    /// row that lists no notice.
    bool SelectFeatureRow(int row);
    /// The tab of `Tabs()` that is chosen; an index out of range changes nothing.
    void ShowSelectedTab(int tab);
    /// Empties the list and the store, and takes the mark off the chart. The pages stay until the next notice.
    void Clear();

    const std::vector<AioGridRow>& GridRows() const { return grid_; }
    int GridSelection() const { return grid_selection_; }
    const aio_info::Feature& CurrentFeature() const { return current_; }
    const std::vector<AioAttributeLine>& AttributeList() const { return attribute_list_; }
    const std::vector<AioPageTab>& Tabs() const { return tabs_; }
    /// The page to show: the tab last chosen, kept within the tabs there are. -1 without tabs.
    int SelectedTab() const { return selected_tab_; }
    /// Of the current text; empty without one.
    QStringList CurrentTextLines() const;
    /// Null without a current picture, or when it cannot be decoded; it is tried again the next time.
    QImage ShowCurrentImage();

    /// The tab that the operator chose last, kept for the next notice.
    int LastTabIndex = 1;

private:
    void ShowFeature(const aio_info::Feature& feature);
    std::vector<std::uint32_t> GetFileIndices(const aio_info::Feature& feature, int code) const;
    void CollectTexts(const aio_info::Feature& feature);
    void CollectImages(const aio_info::Feature& feature);

    AioViewLayer* chart_;
    std::vector<aio_info::Feature> features_;
    aio_info::Feature current_;
    NoticeFileStore store_;
    std::vector<AioGridRow> grid_ = FeatureGridRows({});
    int grid_selection_ = 0;
    std::vector<AioAttributeLine> attribute_list_;
    std::vector<TXTEntry> texts_;
    std::optional<std::size_t> current_text_;
    std::vector<TifEntry> images_;
    std::optional<std::size_t> current_image_;
    std::vector<AioPageTab> tabs_;
    int selected_tab_ = -1;
};

}  // namespace kestrova
