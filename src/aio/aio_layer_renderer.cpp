#include "aio/aio_layer_renderer.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextLayout>
#include <algorithm>

#include "chartengine/view/viewport.h"
#include "core/colours/colour_maths.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr Attribute kAffectedCells{22284};  // ENCAFF
constexpr qsizetype kCellNameLength = 8;
constexpr int kSelectionColourIndex = 8;  // CHMGD
constexpr int kSelectionPatternSize = 7;
constexpr double kSelectionLineWidth = 1.0;
constexpr int kHatchSpacing = 12;
constexpr double kQuestionMarkSize = 14;
constexpr double kLabelPixelSize = 14;
constexpr double kLabelScale = 0.75;
constexpr double kSelectedLabelScale = 1.0;

/// Draws only within a region while it lasts. The painter's state is saved and restored around it, since a region
/// set after clipping has been switched off is not always honoured.
class ClipScope {
public:
    ClipScope(QPainter& painter, const QRegion& region) : painter_(painter) {
        painter_.save();
        painter_.setClipRegion(region);
    }
    ~ClipScope() { painter_.restore(); }
    Q_DISABLE_COPY_MOVE(ClipScope)

private:
    QPainter& painter_;
};

QBrush AreaPattern(QRgb colour, int width) {
    QImage tile(kHatchSpacing, kHatchSpacing, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    // Crisp, so that the hatch keeps the colour of its token.
    QPainter painter(&tile);
    // Width 0 is the finest line the screen has.
    painter.setPen(QPen(QColor(colour), width));
    // The diagonal runs on through the next tile, so the hatch has no seams.
    painter.drawLine(QPointF(-1, kHatchSpacing + 1), QPointF(kHatchSpacing + 1, -1));
    painter.drawLine(QPointF(-1, 1), QPointF(1, -1));
    painter.drawLine(QPointF(kHatchSpacing - 1, kHatchSpacing + 1), QPointF(kHatchSpacing + 1, kHatchSpacing - 1));
    painter.end();
    return QBrush(tile);
}

/// Everything that the notices of one pass share: the cells that show, built once, and the datasets' outlines.
class Pass {
public:
    Pass(const AioWorkspace& workspace, const LayerFrame& frame, AioBrushes& brushes)
        : workspace_(workspace),
          brushes_(brushes),
          frame_(frame),
          projection_(frame.viewport),
          window_(QPoint(0, 0), frame.viewport.size) {
        for (const DrawnCell& cell : frame.cells) visible_[cell.Info().name.left(kCellNameLength)] += cell.region;
    }

    const LayerFrame& Frame() const { return frame_; }
    const QBrush& Pattern(ColourToken colour, int width) { return brushes_.Hatch(frame_.palette[colour], width); }
    const Projection& Projector() const { return projection_; }
    const QRect& Window() const { return window_; }

    /// Where a notice may be drawn: within the window, in those of the visible cells that it names.
    struct Cut {
        bool has_list = false;  ///< It names cells at all.
        bool shows = false;     ///< It names none, or one that shows.
        QRegion region;
    };
    /// The same for every notice with the same ENCAFF, so it is worked out once for each.
    const Cut& CutFor(const Feature& feature) {
        const std::string_view text = feature.Raw(kAffectedCells);
        const auto known = cuts_.find(text);
        if (known != cuts_.end()) return known->second;
        const std::set<QString> affected = FindAffectedDatasets(QString::fromUtf8(text));
        const Cut cut{.has_list = !text.empty(),
                      .shows = text.empty() || !affected.empty(),
                      .region = GetClippingRegion(affected)};
        return cuts_.emplace(std::string(text), cut).first->second;
    }

    /// The instructions of a pair, parsed once, in the order of their texts. None when one of them is no instruction.
    const std::optional<std::vector<AioInstruction>>& Instructions(const AioStylePair& pair) {
        const auto known = instructions_.find(pair.area);
        if (known != instructions_.end()) return known->second;
        std::optional<std::vector<AioInstruction>> parsed(std::in_place);
        for (const QString& text : std::set<QString>{QString::fromLatin1(pair.area), QString::fromLatin1(pair.line)}) {
            const std::optional<AioInstruction> instruction = ParseAioInstruction(text);
            if (!instruction) {
                parsed.reset();
                break;
            }
            parsed->push_back(*instruction);
        }
        return instructions_[pair.area] = std::move(parsed);
    }

    /// The dataset's coverage in the picture's pixels; none where it need not be cut to, as for a dataset that
    /// covers the whole world, or the whole window.
    const std::optional<QPainterPath>& GetDatasetGeometryPath(std::size_t dataset) {
        const auto known = datasets_.find(dataset);
        if (known != datasets_.end()) return known->second;
        const CellInfo& info = workspace_.Datasets()[dataset];
        std::optional<QPainterPath> path;
        if (!CoversWholeWorld(info.box)) {
            path.emplace();
            path->setFillRule(Qt::OddEvenFill);
            for (const GeoRing& ring : info.coverage) path->addPolygon(Projected(ring));
            path->closeSubpath();
            if (path->contains(QRectF(window_))) path.reset();
        }
        return datasets_[dataset] = std::move(path);
    }

    QPolygonF Projected(std::span<const GeoPoint> points) const {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (const GeoPoint point : points) polygon << projection_.ToPixel(point);
        return polygon;
    }

private:
    /// The 8-character names of the visible cells in the list, which blanks, commas or semicolons divide.
    std::set<QString> FindAffectedDatasets(const QString& text) const {
        std::set<QString> affected;
        for (const QStringView token : QStringView(text).tokenize(u' ')) {
            for (const QStringView part : token.tokenize(u',')) {
                for (const QStringView name : part.tokenize(u';')) {
                    if (name.size() == kCellNameLength && visible_.contains(name.toString())) {
                        affected.insert(name.toString());
                    }
                }
            }
        }
        return affected;
    }

    /// Of the visible cells, within the window; the window alone when there are none.
    QRegion GetClippingRegion(const std::set<QString>& affected) const {
        if (affected.empty()) return window_;
        QRegion bounds;
        for (const QString& name : affected) bounds += visible_.at(name);
        return bounds & window_;
    }

    static bool CoversWholeWorld(const GeoRect& box) {
        constexpr std::int64_t kHalfLatitudeRange = 0x7FFFFFFF;
        return box.Width() == UINT32_MAX && std::int64_t{box.north} - box.south >= kHalfLatitudeRange;
    }

    const AioWorkspace& workspace_;
    AioBrushes& brushes_;
    const LayerFrame& frame_;
    Projection projection_;
    QRect window_;
    std::map<QString, QRegion> visible_;
    std::map<std::size_t, std::optional<QPainterPath>> datasets_;
    std::map<std::string, Cut, std::less<>> cuts_;
    std::map<const char*, std::optional<std::vector<AioInstruction>>> instructions_;
};

/// Lines are drawn as the stroke of a 5-pixel pen, and are found where that stroke lies.
QPainterPath StrokeOf(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

constexpr double kOpenFigureWidth = 5;
constexpr double kPointRadius = 9;
constexpr int kOutlineReach = 4;  // Pixels beyond a notice's outline that its 5-pixel line covers.

/// The notice's own geometry in the picture's pixels, cut to its dataset. Empty: nothing to draw. None: a geometry
/// that a notice cannot have.
std::optional<QPainterPath> GetFeatureGeometryPath(const AioFeature& notice, Pass& pass) {
    QPainterPath path;
    switch (notice.feature.Kind()) {
        case Primitive::kNone: return path;
        case Primitive::kPoint:
            // A ring that an officer sees; it takes the area's pattern and outline.
            path.addEllipse(pass.Projector().ToPixel(notice.feature.Position()), kPointRadius, kPointRadius);
            break;
        case Primitive::kLine:
            for (const GeoPath part : notice.feature.Parts()) path.addPolygon(pass.Projected(part.points));
            path = StrokeOf(path, kOpenFigureWidth);
            break;
        case Primitive::kArea:
            path.setFillRule(Qt::OddEvenFill);
            for (const GeoPath part : notice.feature.Parts()) {
                path.addPolygon(pass.Projected(part.points));
                path.closeSubpath();
            }
            break;
        case Primitive::kSoundings: return std::nullopt;
    }
    if (path.isEmpty()) return path;
    const std::optional<QPainterPath>& dataset = pass.GetDatasetGeometryPath(notice.dataset);
    if (!dataset) return path;
    const QRectF bounds = path.boundingRect();
    if (dataset->contains(bounds)) return path;
    if (!dataset->intersects(bounds)) return QPainterPath();
    return path.intersected(*dataset);
}

void DrawQuestionMark(QPainter& painter, QPointF centre, QRgb colour) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(kQuestionMarkSize));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    const QRectF box(centre - QPointF(kQuestionMarkSize, kQuestionMarkSize),
                     QSizeF(2 * kQuestionMarkSize, 2 * kQuestionMarkSize));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

/// Runs one instruction over the drawn outline. `open` for lines, whose outline is their stroke already.
void Symbolize(QPainter& painter, const AioInstruction& instruction, const QPainterPath& path, bool open, Pass& pass) {
    const Palette& palette = pass.Frame().palette;
    switch (instruction.kind) {
        case AioInstruction::Kind::kAreaPattern:
            if (!open) {
                // The outline covers the pattern's edge, so the pattern need not be smoothed, which costs much.
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.fillPath(path, pass.Pattern(*instruction.colour, instruction.width));
                painter.setRenderHint(QPainter::Antialiasing);
            }
            return;
        case AioInstruction::Kind::kLine:
            if (open) {
                painter.fillPath(path, QColor(palette[*instruction.colour]));
            } else {
                painter.strokePath(path, QPen(QColor(palette[*instruction.colour]), instruction.width, Qt::SolidLine,
                                              Qt::FlatCap, Qt::RoundJoin));
            }
            return;
        case AioInstruction::Kind::kSymbol:
            DrawQuestionMark(painter, path.boundingRect().center(), palette[ColourToken::CHMGD]);
            return;
        case AioInstruction::Kind::kLineSymbol: {
            constexpr int kMarks = 4;  // At every quarter of the outline.
            for (int mark = 0; mark < kMarks; ++mark) {
                DrawQuestionMark(painter, path.pointAtPercent(static_cast<double>(mark) / kMarks),
                                 palette[ColourToken::CHMGD]);
            }
            return;
        }
    }
}

std::optional<QString> RenderFeature(QPainter& painter, const AioFeature& notice, Pass& pass,
                                     const AioVisibility& visibility, const std::optional<AioFeatureId>& selected,
                                     RenderedFeatures& rendered) {
    const int class_code = static_cast<int>(notice.feature.Class());
    if (class_code == static_cast<int>(ObjectClass::M_COVR)) return std::nullopt;
    const Pass::Cut& cut = pass.CutFor(notice.feature);
    if (!cut.shows) return std::nullopt;
    const QRegion& clip = cut.region;
    const std::optional<QPainterPath> path = GetFeatureGeometryPath(notice, pass);
    if (!path) return QStringLiteral("Unknown geometry type for AIO feature");
    if (path->isEmpty() || !clip.intersects(path->boundingRect().toAlignedRect())) return std::nullopt;

    const AioFeatureId id = notice.feature.Id();
    const bool is_selected = selected == id;
    if (visibility.ShowAreas || visibility.ShowAreaFill || is_selected) {
        const bool early = notice.category == AioCategory::kEP;
        const AioStylePair pair = AioAreaStyle(class_code, early, visibility.ShowAreaFill || is_selected);
        const std::optional<std::vector<AioInstruction>>& instructions = pass.Instructions(pair);
        if (!instructions) return QStringLiteral("Failed to parse SDL command");
        const bool open = notice.feature.Kind() == Primitive::kLine;
        // Most notices lie within their cut, outline and all.
        const QRect reach =
            path->boundingRect().toAlignedRect().adjusted(-kOutlineReach, -kOutlineReach, kOutlineReach, kOutlineReach);
        std::optional<ClipScope> cutting;
        if (std::ranges::none_of(clip, [&](const QRect& part) { return part.contains(reach); })) {
            cutting.emplace(painter, clip);
        }
        for (const AioInstruction& instruction : *instructions) Symbolize(painter, instruction, *path, open, pass);
    }
    rendered.insert_or_assign(id, RenderedFeature{class_code, notice, *path, clip});
    return std::nullopt;
}

void RenderSelectionMark(QPainter& painter, const Palette& palette, const std::optional<AioFeatureId>& selected,
                         const RenderedFeatures& rendered, AioBrushes& brushes) {
    if (!selected) return;
    const auto found = rendered.find(*selected);
    if (found == rendered.end()) return;
    const std::optional<ColourToken> token = KetrellAIOManager::S52ColorToken(kSelectionColourIndex);
    const ClipScope cut(painter, found->second.clip);
    painter.fillPath(found->second.path, brushes.Selection(palette[*token]));
}

/// The chart's black, lifted where it all but vanishes on the deep water, as the night's does, yet never brighter than
/// the brightest colour of the chart itself: lifted further, a name would outshine the chart in the dark.
QColor LabelInk(const Palette& palette) {
    constexpr double kLeastContrast = 4.5;
    const QColor black(palette[ColourToken::CHBLK]);
    const QColor water(palette[ColourToken::DEPDW]);
    if (ContrastRatio(black, water) >= kLeastContrast) return black;
    double brightest = 0;
    for (const QRgb colour : palette.colours) brightest = std::max(brightest, RelativeLuminance(QColor(colour)));
    return NoBrighterThan(WithContrast(black, water, kLeastContrast), brightest);
}

}  // namespace

QImage CreateSelectionPattern(QRgb colour) {
    QImage tile(kSelectionPatternSize, kSelectionPatternSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    // Crisp, so that the diamonds keep the selection's colour.
    QPainter painter(&tile);
    painter.translate(kSelectionPatternSize / 2.0, kSelectionPatternSize / 2.0);
    constexpr double kHalf = kSelectionPatternSize / 2.0;
    const QPointF diamond[] = {{-kHalf, 0}, {0, kHalf}, {kHalf, 0}, {0, -kHalf}};
    painter.setPen(QPen(QColor(colour), kSelectionLineWidth));
    painter.drawPolygon(diamond, 4);
    return tile;
}

const QBrush& AioBrushes::Selection(QRgb colour) {
    if (selection_colour_ == colour) return selection_;
    selection_ = QBrush(CreateSelectionPattern(colour));
    selection_colour_ = colour;
    return selection_;
}

const QBrush& AioBrushes::Hatch(QRgb colour, int width) {
    // A few tokens in each of the three schemes; a bound all the same.
    constexpr std::size_t kMostHatches = 64;
    const auto key = std::pair(colour, width);
    if (const auto known = hatches_.find(key); known != hatches_.end()) return known->second;
    if (hatches_.size() >= kMostHatches) hatches_.clear();
    return hatches_[key] = AreaPattern(colour, width);
}

bool RenderedFeature::Contains(QPointF pixel) const {
    return clip.contains(pixel.toPoint()) && path.contains(pixel);
}

QRectF RenderedFeature::Bounds() const {
    const QRectF outline = path.boundingRect();
    QRectF bounds;
    for (const QRect& part : clip) bounds |= outline & QRectF(part);
    return bounds;
}

std::vector<AioFeature> FeaturesAtPoint(const RenderedFeatures& features, QPointF pixel) {
    std::vector<AioFeature> found;
    for (const auto& [id, rendered] : features) {
        if (rendered.Contains(pixel)) found.push_back(rendered.feature);
    }
    return found;
}

std::vector<AioFeature> GetRenderedFeatures(const RenderedFeatures& features) {
    std::vector<AioFeature> all;
    all.reserve(features.size());
    for (const auto& [id, rendered] : features) all.push_back(rendered.feature);
    return all;
}

std::shared_ptr<const AioLayerRecord> KetrellAIOLayerRenderer::Render(QPainter& painter,
                                                                      const LayerFrame& frame) const {
    if (!workspace_) return nullptr;
    auto record = std::make_shared<AioLayerRecord>();
    AioQueryResult query = workspace_->QueryFeatures(frame.viewport.VisibleBox(), visibility_);
    record->faults = std::move(query.faults);
    if (query.features.empty()) return record;

    Pass pass(*workspace_, frame, *brushes_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (AioFeature& notice : query.features) {
        // One notice that cannot be drawn must not take the others with it.
        std::optional<QString> fault;
        try {
            fault = RenderFeature(painter, notice, pass, visibility_, selected_, record->features);
        } catch (const std::exception& error) {
            fault = QString::fromLocal8Bit(error.what());
        }
        if (fault) record->faults << Format("%s: %s", notice.feature.Text(Attribute::OBJNAM), *fault);
    }
    RenderSelectionMark(painter, frame.palette, selected_, record->features, *brushes_);
    painter.restore();
    return record;
}

void KetrellAIOTextLayerRenderer::Render(QPainter& painter, const LayerFrame& frame) const {
    if (!texts_visible_ && !selected_) return;
    const auto record = frame.records.find(static_cast<int>(ChartLayer::kNotices));
    if (record == frame.records.end()) return;
    const auto* areas = dynamic_cast<const AioLayerRecord*>(record->second.get());
    if (!areas || areas->features.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(LabelInk(frame.palette));
    const LabelFont normal(kLabelScale), larger(kSelectedLabelScale);
    painter.setFont(normal.font);
    for (const auto& [id, rendered] : areas->features) {
        const bool selected = selected_ == id;
        if (!texts_visible_ && !selected) continue;
        if (selected) painter.setFont(larger.font);
        DrawFeatureLabel(painter, selected ? larger : normal, rendered);
        if (selected) painter.setFont(normal.font);
    }
    painter.restore();
}

namespace {

QFont LabelFontOf(double scale) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(kLabelPixelSize * scale));
    return font;
}

}  // namespace

KetrellAIOTextLayerRenderer::LabelFont::LabelFont(double scale)
    : font(LabelFontOf(scale)), metrics(font), glyphs(QRawFont::fromFont(font)) {}

const KetrellAIOTextLayerRenderer::ShapedLabel& KetrellAIOTextLayerRenderer::Shaped(const LabelFont& font,
                                                                                    const QString& name) {
    // Shaping a name costs more than drawing it, and the names are the same from one picture to the next.
    constexpr std::size_t kKeptLabels = 4096;
    thread_local std::map<std::pair<int, QString>, ShapedLabel> shaped;
    const auto key = std::pair(font.font.pixelSize(), name);
    if (const auto known = shaped.find(key); known != shaped.end()) return known->second;
    if (shaped.size() >= kKeptLabels) shaped.clear();
    QTextLayout layout(name, font.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLabel label{.ascent = line.ascent(), .advance = font.metrics.horizontalAdvance(name)};
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() == 1 && runs.front().rawFont() == font.glyphs) {
        label.glyphs = runs.front().glyphIndexes();
        label.positions = runs.front().positions();
    }
    return shaped[key] = std::move(label);
}

void KetrellAIOTextLayerRenderer::DrawFeatureLabel(QPainter& painter, const LabelFont& font,
                                                   const RenderedFeature& rendered) {
    const QString name = rendered.feature.feature.Text(Attribute::OBJNAM);
    if (name.isEmpty() || rendered.path.isEmpty()) return;
    const QRectF bounds = rendered.Bounds();
    if (bounds.isEmpty()) return;
    const ShapedLabel& label = Shaped(font, name);
    // Centred on the middle of what shows of the notice.
    const QPointF baseline =
        bounds.center() + QPointF(-label.advance / 2, (font.metrics.ascent() - font.metrics.descent()) / 2);
    const QPointF top_left = baseline - QPointF(0, label.ascent);
    // Glyphs that start left of or above the picture land where Qt's own text drawing puts them only through it.
    if (label.glyphs.isEmpty() || top_left.x() < 0 || top_left.y() < 0) {
        painter.drawText(baseline, name);
        return;
    }
    QGlyphRun run;
    run.setRawFont(font.glyphs);
    run.setGlyphIndexes(label.glyphs);
    run.setPositions(label.positions);
    painter.drawGlyphRun(top_left, run);
}

LayerPainters AioLayerPainters(AioWorkspacePtr workspace, const AioVisibility& visibility,
                               std::optional<AioFeatureId> selected, AioBrushesPtr brushes) {
    const KetrellAIOLayerRenderer areas(std::move(workspace), visibility, selected, std::move(brushes));
    const KetrellAIOTextLayerRenderer labels(visibility.ShowTexts, selected);
    return {{ChartLayer::kNotices,
             [areas](QPainter& painter, const LayerFrame& frame) { return areas.Render(painter, frame); }},
            {ChartLayer::kNoticeLabels, [labels](QPainter& painter, const LayerFrame& frame) -> LayerRecordPtr {
                 labels.Render(painter, frame);
                 return nullptr;
             }}};
}

}  // namespace kestrova
