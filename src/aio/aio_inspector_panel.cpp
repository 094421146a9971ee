/*
 * Turns notices into list rows and, for the chosen row, into attribute lines, text pages and
 * picture pages. ShowFeatures fills the store, sorts and builds the rows; SelectFeatureRow then
 * copies one notice, collects its files, builds the tabs and picks a page. Rows and file lists
 * refer to notices and store entries by position, so the notices, the grid and the store are
 * emptied and refilled together.
 */
#include "aio/aio_inspector_panel.h"

#include <QBuffer>
#include <QImageReader>

#include "aio/aio_view_layer.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// A notice picture is a sketch or a photograph: anything larger is no picture of ours.
constexpr int kMostPictureMegabytes = 64;

std::optional<AioGridColumn> GridColumnOf(int code) {
    switch (static_cast<Attribute>(code)) {
        case Attribute::OBJNAM: return kAioNameColumn;
        case Attribute::INFORM: return kAioDescriptionColumn;
        case Attribute::TXTDSC: return kAioTextColumn;
        case Attribute::PICREP: return kAioImageColumn;
        case Attribute::SORIND: return kAioSourceColumn;
        default: return std::nullopt;
    }
}

/// The lists are short, and a list that mixes notices with and without a name is no strict weak order, which
/// std::sort may not be given.
void SortByName(std::vector<aio_info::Feature>& features) {
    for (std::size_t i = 1; i < features.size(); ++i) {
        // The index alone bounds the walk, so an inconsistent comparison can misplace a notice but
        // not run past the list. Equal names keep their incoming order.
        for (std::size_t j = i; j > 0 && FeatureNameLess(features[j], features[j - 1]); --j)
            std::swap(features[j], features[j - 1]);
    }
}

}  // namespace

std::vector<AioGridRow> FeatureGridRows(const std::vector<aio_info::Feature>& features) {
    // The empty row carries no notice, which makes SelectFeatureRow refuse it.
    if (features.empty()) return {AioGridRow{}};
    std::vector<AioGridRow> rows;
    for (std::size_t index = 0; index < features.size(); ++index) {
        // Every row knows its notice, also one without attribute rows.
        AioGridRow row{.feature = index};
        for (const aio_info::Attribute& attribute : features[index].attributes) {
            const std::optional<AioGridColumn> column = GridColumnOf(attribute.code);
            if (!column) continue;
            const bool marks_files = *column == kAioTextColumn || *column == kAioImageColumn;
            // X tells that the attribute is present, not that its file could be read.
            row.cells[*column] = marks_files ? QStringLiteral("X") : attribute.text;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<AioPageTab> BuildPageTabs(std::size_t texts, std::size_t images) {
    // Two texts and one picture give Attributes (-1), Text 0 (0), Text 1 (1) and Image (1000).
    std::vector<AioPageTab> tabs = {{QStringLiteral("Attributes"), kAttributesTab}};
    for (std::size_t i = 0; i < texts; ++i) {
        tabs.push_back({texts == 1 ? QStringLiteral("Text") : Format("Text %d", i), static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < images; ++i) {
        tabs.push_back({images == 1 ? QStringLiteral("Image") : Format("Image %d", i + 1),
                        kFirstPictureTab + static_cast<int>(i)});
    }
    return tabs;
}

QString AttributeListText(const QString& value) {
    // A blank anywhere leaves the value as it is: "1,2" becomes "1, 2", but "1, 2" gets no second
    // blank.
    if (value.contains(u' ')) return value;
    return QString(value).replace(u',', QStringLiteral(", "));
}

QStringList NoticeTextLines(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    // Splitting keeps empty parts, so there is at least one line and last() may be called. Empty
    // input ends as no lines, and "a\r\nb\n" as "a" and "b"; only one final empty line is dropped.
    QStringList lines = FromCp1252(end < 0 ? bytes : bytes.left(end)).split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

std::optional<int> PictureShading(PaletteIndex palette) {
    // Entries follow the numeric order of PaletteIndex, so both must change together.
    constexpr std::array<int, kPaletteCount> kShading = {0, 75, 90, 75, 90};
    const auto index = static_cast<std::size_t>(palette);
    if (index >= kShading.size()) return std::nullopt;
    return kShading[index];
}

QImage DecodeNoticePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Qt keeps this limit for the whole process, not for one reader. A picture of 8000 by 8000
    // pixels at 4 bytes each needs about 244 MB, so it comes back null.
    reader.setAllocationLimit(kMostPictureMegabytes);
    return reader.read();
}

bool cEcsAioInspectorPanel::ShowFeatures(const std::vector<AioFeature>& features,
                                         const std::optional<AioFeatureId>& selected) {
    // Must come first: it empties the store that the new notices' file positions refer to.
    Clear();
    for (const AioFeature& feature : features) features_.push_back(AddFeature(feature, store_));
    SortByName(features_);
    // Rows hold positions in features_, so they are built after the sort.
    grid_ = FeatureGridRows(features_);
    grid_selection_ = 0;
    for (std::size_t row = 0; row < features_.size(); ++row) {
        // A later notice of the same identity wins.
        if (selected && features_[row].oid == selected) grid_selection_ = static_cast<int>(row);
    }
    return true;
}

bool cEcsAioInspectorPanel::SelectFeatureRow(int row) {
    if (row < 0 || row >= std::ssize(grid_)) return false;
    const std::optional<std::size_t> index = grid_[static_cast<std::size_t>(row)].feature;
    if (!index || *index >= features_.size()) return false;
    const aio_info::Feature& feature = features_[*index];
    // Choosing the shown notice again rebuilds nothing, so its page and decoded pictures stay.
    if (feature.code == current_.code && feature.oid == current_.oid) return true;

    current_ = feature;
    ShowFeature(current_);
    // This notice may have fewer tabs: a last choice of 4 with 3 tabs becomes 2.
    LastTabIndex = std::min(LastTabIndex, static_cast<int>(tabs_.size()) - 1);
    if (LastTabIndex >= 0) ShowSelectedTab(LastTabIndex);
    if (chart_ && current_.oid) chart_->SelectAioFeature(*current_.oid);
    return true;
}

void cEcsAioInspectorPanel::ShowSelectedTab(int tab) {
    if (tab < 0 || tab >= std::ssize(tabs_)) return;
    selected_tab_ = tab;
    LastTabIndex = tab;
    const int object = tabs_[static_cast<std::size_t>(tab)].object;
    if (object < 0) return;
    // Object 1001 is the picture at place 1; 0 to 999 are places of texts.
    if (object >= kFirstPictureTab) {
        if (const auto image = static_cast<std::size_t>(object - kFirstPictureTab); image < images_.size())
            current_image_ = image;
    } else if (static_cast<std::size_t>(object) < texts_.size()) {
        current_text_ = static_cast<std::size_t>(object);
    }
}

void cEcsAioInspectorPanel::Clear() {
    if (chart_) chart_->ClearAioSelection();
    current_ = {};
    features_.clear();
    // The pages hold their own file data, so they outlast the store.
    store_.Clear();
    grid_ = FeatureGridRows({});
    grid_selection_ = 0;
}

QStringList cEcsAioInspectorPanel::CurrentTextLines() const {
    // CollectTexts sets the place anew whenever it refills texts_, so it needs no range check
    // here.
    return current_text_ ? NoticeTextLines(texts_[*current_text_].data) : QStringList();
}

QImage cEcsAioInspectorPanel::ShowCurrentImage() {
    if (!current_image_) return {};
    // By reference, so that the decoded picture stays in images_ for the next call.
    TifEntry& entry = images_[*current_image_];
    if (!entry.picture) {
        QImage picture = DecodeNoticePicture(entry.data);
        if (picture.isNull()) return {};
        entry.picture = std::move(picture);
    }
    return *entry.picture;
}

void cEcsAioInspectorPanel::ShowFeature(const aio_info::Feature& feature) {
    attribute_list_.clear();
    for (const aio_info::Attribute& row : feature.attributes)
        attribute_list_.push_back({row.name, AttributeListText(row.text)});
    CollectTexts(feature);
    CollectImages(feature);
    // The tabs count what was collected, so both collections come first.
    tabs_ = BuildPageTabs(texts_.size(), images_.size());
    selected_tab_ = -1;
}

std::vector<std::uint32_t> cEcsAioInspectorPanel::GetFileIndices(const aio_info::Feature& feature, int code) const {
    switch (static_cast<Attribute>(code)) {
        case Attribute::PICREP: return feature.pictureFiles;
        case Attribute::TXTDSC: return feature.textFiles;
        case Attribute::NTXTDS: return feature.nationalTextFiles;
        default: return {};
    }
}

void cEcsAioInspectorPanel::CollectTexts(const aio_info::Feature& feature) {
    texts_.clear();
    // This order fixes the places of the text tabs: files of TXTDSC, then those of NTXTDS.
    for (const int code : {static_cast<int>(Attribute::TXTDSC), static_cast<int>(Attribute::NTXTDS)}) {
        for (const std::uint32_t index : GetFileIndices(feature, code))
            texts_.push_back({store_.At(index).data, store_.At(index).name});
    }
    current_text_ = texts_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

void cEcsAioInspectorPanel::CollectImages(const aio_info::Feature& feature) {
    images_.clear();
    for (const std::uint32_t index : GetFileIndices(feature, static_cast<int>(Attribute::PICREP))) {
        const aio_info::AttributeBlob& blob = store_.At(index);
        // Files of another kind get no page, so places can differ from those in pictureFiles: of
        // picture, text, picture, the third file gets place 1.
        if (blob.kind == aio_info::BlobKind::kPicture) images_.push_back({blob.data, blob.name, std::nullopt});
    }
    current_image_ = images_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

}  // namespace kestrova
