/*
 * Decides which symbols, soundings, area notes and labels find room in a picture, and where.
 * Reserve claims space for symbols at once, while the Offer overloads only queue; Finish then
 * places soundings, notes and labels in that order, each against what already stands. The claims
 * are occupants, found through a grid of buckets that hold their indices. Symbols have to be
 * reserved before Finish, or the later stages will not see them.
 */
#include "chartengine/render/page_layout.h"

#include <QVarLengthArray>

namespace kestrova {
namespace {

// In device pixels. A box is listed in each square it touches within the window, so a search reads
// only the lists near it.
constexpr int kBucketSize = 32;
/// An area that is split between cells, or into many parts, says what it is only once within this distance.
constexpr double kNoteRepeatDistance = 90;

/// Clear space that a kind of label asks, and the distance within which the same text is not repeated.
struct Spacing {
    // Both lengths are before magnification: a row of {5, 400} at magnification 2 asks 10 pixels
    // clear and 800 between repeats.
    double margin;
    double repeat_distance;
};

Spacing SpacingOf(Label::Kind kind) {
    // Indexed by the value of Label::Kind, so the rows must keep the order of that enumeration,
    // and a new kind needs a row of its own.
    constexpr Spacing kByKind[] = {{1, 24},  {1, 12},  {1, 12},  {5, 600}, {5, 500},
                                   {5, 400}, {2, 120}, {2, 260}, {3, 50}};
    return kByKind[static_cast<std::size_t>(kind)];
}

bool IsWithin(QPoint a, QPoint b, double distance) {
    const QPointF apart = a - b;
    return QPointF::dotProduct(apart, apart) < distance * distance;
}

/// The places for the middle of a label, from its anchor, the best first.
QVarLengthArray<QPoint, 24> PlacesFor(QSize size, PageLayout::Anchoring anchoring, double magnification) {
    // At most 19 places arise, 1 at the anchor, 2 above and below and 16 at the sides, so the list
    // stays within its inline room.
    QVarLengthArray<QPoint, 24> places;
    if (anchoring != PageLayout::Anchoring::kBeside) places.push_back({0, 0});
    if (anchoring == PageLayout::Anchoring::kExactly) return places;
    if (anchoring == PageLayout::Anchoring::kAround) {
        for (const QPoint side : {QPoint(0, -1), QPoint(0, 1)}) places.push_back(side * size.height());
    }
    constexpr QPointF kSides[] = {{1, -0.5}, {-1, -0.5}, {1, 0.5}, {-1, 0.5}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    for (const double gap : {11.0, 19.0}) {
        for (const QPointF side : kSides) {
            // For a label of 60 by 12 at magnification 1, the first side place is (41, -7): its
            // left edge lies 11 to the right of the anchor. The whole near ring is tried before
            // the far one.
            places.push_back(QPointF(side.x() * (size.width() / 2.0 + gap * magnification),
                                     side.y() * (size.height() / 2.0 + (gap - 3) * magnification))
                                 .toPoint());
        }
    }
    return places;
}

}  // namespace

// The extra column and row take in the remainder: 100 pixels need 4 columns. As buckets_ is sized
// from columns_, columns_ has to be declared before it in the class.
PageLayout::PageLayout(QSize size, double magnification, TextSprites& texts)
    : window_(QPoint(0, 0), size),
      magnification_(magnification),
      texts_(texts),
      columns_(size.width() / kBucketSize + 1),
      buckets_(static_cast<std::size_t>(columns_) * (size.height() / kBucketSize + 1)) {}

template <typename Visitor>
void PageLayout::ForEachBucket(const QRect& box, Visitor&& visit) {
    // Cutting to the window keeps the bucket index in range. A box wholly outside is listed
    // nowhere and so obstructs nothing. A box over several buckets is met once in each, which
    // visitors must put up with.
    const QRect visible = box & window_;
    if (visible.isEmpty()) return;
    for (int row = visible.top() / kBucketSize; row <= visible.bottom() / kBucketSize; ++row) {
        for (int column = visible.left() / kBucketSize; column <= visible.right() / kBucketSize; ++column) {
            visit(buckets_[row * columns_ + column]);
        }
    }
}

template <typename Predicate>
bool PageLayout::AnyOccupant(const QRect& box, Predicate&& matches) {
    bool found = false;
    ForEachBucket(box, [&](const std::vector<std::uint32_t>& bucket) {
        found = found || std::ranges::any_of(bucket, [&](std::uint32_t index) {
                    // Sharing a bucket does not mean touching, so the boxes themselves are
                    // compared.
                    return occupants_[index].box.intersects(box) && matches(occupants_[index]);
                });
    });
    return found;
}

std::size_t PageLayout::Occupy(const Occupant& occupant) {
    // Occupants are not removed or moved within the list, so an index stays good while the vector
    // grows; a pointer would not.
    const auto index = static_cast<std::uint32_t>(occupants_.size());
    ForEachBucket(occupant.box, [&](std::vector<std::uint32_t>& bucket) { bucket.push_back(index); });
    occupants_.push_back(occupant);
    return index;
}

void PageLayout::VacateSoundings(const QRect& box) {
    ForEachBucket(box, [&](const std::vector<std::uint32_t>& bucket) {
        for (const std::uint32_t index : bucket) {
            Occupant& other = occupants_[index];
            // Only the use changes; the entry stays in its buckets, and Finish leaves out
            // soundings marked like this.
            if (other.use == Use::kSounding && other.box.intersects(box)) other.use = Use::kVacated;
        }
    });
}

QRect PageLayout::Widened(const QRect& box, double margin) const {
    // A negative margin shrinks the box. The margin is magnified first: 5 at 1.5 gives 8 pixels on
    // each side.
    return box + (QMargins() + qRound(margin * magnification_));
}

bool PageLayout::Reserve(const SpriteItem& symbol, bool may_be_dropped) {
    const QRect box = symbol.Box();
    const auto is_twin = [&](const Occupant& other) { return other.sprite == symbol.sprite; };
    // The middle half of the box: 10 by 10 for a symbol of 20 by 20. Copies that overlap only at
    // their rims are both kept; of closer ones the first reserved stays.
    const QRect core = box - QMargins(box.width(), box.height(), box.width(), box.height()) / 4;
    if (may_be_dropped && AnyOccupant(core, is_twin)) return false;
    // Few symbols fill the corners of their box.
    Occupy({box.width() > 8 && box.height() > 8 ? Widened(box, -1) : box, Use::kSymbol, symbol.sprite});
    return true;
}

void PageLayout::Offer(const SpriteItem& sounding, float depth, bool unsafe, int margin) {
    soundings_.push_back({sounding, depth, unsafe, margin});
}

void PageLayout::Offer(const SpriteItem& area_note, int layer, int leeway) {
    notes_.push_back({area_note, layer, leeway});
}

void PageLayout::Offer(Label label, QPoint anchor, Anchoring anchoring, double importance) {
    labels_.push_back({std::move(label), anchor, anchoring, importance});
}

void PageLayout::Finish(ChartScene& scene) {
    // Must come first, because it takes whatever is not a symbol for a sounding. The soundings go
    // into the scene last, since labels may still take their places.
    PlaceSoundings();
    PlaceNotes(scene);
    PlaceLabels(scene);
    for (const SoundingOffer& sounding : soundings_) {
        if (!sounding.occupant || occupants_[*sounding.occupant].use == Use::kVacated) continue;
        scene.layers[kSoundingLayer].soundings.push_back(sounding.item);
    }
}

void PageLayout::PlaceSoundings() {
    // The shoalest first: a sounding gives way only to one that is no deeper or, if it is safe, to a symbol.
    std::ranges::stable_sort(soundings_, {}, &SoundingOffer::depth);
    const auto is_sounding = [](const Occupant& other) { return other.use != Use::kSymbol; };
    const auto is_symbol = std::not_fn(is_sounding);
    for (SoundingOffer& sounding : soundings_) {
        const QRect box = sounding.item.Box();
        // This holds for unsafe soundings too: beside a 4 metre sounding, one of 7 is dropped. A
        // dropped one claims no space, so it does not keep out others.
        if (AnyOccupant(Widened(box, sounding.margin), is_sounding)) continue;
        if (!sounding.unsafe && AnyOccupant(Widened(box, -1), is_symbol)) continue;
        sounding.occupant = Occupy({box, sounding.unsafe ? Use::kUnsafeSounding : Use::kSounding});
    }
}

void PageLayout::PlaceNotes(ChartScene& scene) {
    constexpr QPointF kShifts[] = {{0, 0}, {0.5, 0}, {-0.5, 0}, {0, 0.5}, {0, -0.5}, {1, 0}, {-1, 0},
                                   {0, 1}, {0, -1},  {1, 1},    {-1, -1}, {1, -1},   {-1, 1}};
    for (const NoteOffer& note : notes_) {
        const auto is_twin = [&](const Occupant& other) { return other.sprite == note.item.sprite; };
        // Measured around the place asked for, before any shift; a reserved symbol with the same
        // sprite counts as well.
        if (AnyOccupant(Widened(note.item.Box(), kNoteRepeatDistance), is_twin)) continue;
        // Best on clear ground; being faint, it may also lie beneath soundings.
        std::optional<SpriteItem> placed;
        // The first round avoids soundings, the second disregards them. The test below compares
        // uses by rank, so it rests on the order of the Use values.
        for (const Use last_obstacle : {Use::kSounding, Use::kNote}) {
            for (const QPointF shift : kShifts) {
                // The leeway is in pixels and is not magnified: with 40, a shift of 0.5 moves the
                // note by 20.
                const SpriteItem item{note.item.sprite, note.item.pivot + (shift * note.leeway).toPoint()};
                const auto obstructs = [&](const Occupant& other) { return other.use <= last_obstacle; };
                if (!placed && !AnyOccupant(item.Box(), obstructs)) placed = item;
            }
        }
        // A note that may not move is drawn even where both rounds found it obstructed.
        if (!placed && note.leeway == 0) placed = note.item;
        if (!placed) continue;
        Occupy({placed->Box(), Use::kNote, placed->sprite});
        std::vector<SpriteItem>& symbols = scene.layers[note.layer].symbols;
        // Put in front, so that notes precede the layer's other symbols in the list.
        symbols.insert(symbols.begin(), *placed);
    }
}

std::optional<QPoint> PageLayout::FindRoom(const LabelOffer& offer, const QRect& box) {
    const auto places = PlacesFor(box.size(), offer.anchoring, magnification_);
    const double margin = SpacingOf(offer.label.kind).margin;
    // Failing clear ground, the weightier labels may take the place of soundings; but never of an unsafe one.
    const bool weighty = offer.label.kind <= Label::Kind::kPlace;
    for (const Use last_obstacle : {Use::kSounding, Use::kUnsafeSounding}) {
        for (const QPoint place : places) {
            const QRect there = box.translated(offer.anchor + place);
            const auto obstructs = [&](const Occupant& other) {
                // The margin counts between labels only; other occupants obstruct just when they
                // meet the label's own box.
                return other.use == Use::kLabel || (other.use <= last_obstacle && other.box.intersects(there));
            };
            if (window_.contains(there) && !AnyOccupant(Widened(there, margin), obstructs)) return offer.anchor + place;
        }
        if (!weighty) break;
    }
    return std::nullopt;
}

void PageLayout::PlaceLabels(ChartScene& scene) {
    std::ranges::stable_sort(labels_, [](const LabelOffer& a, const LabelOffer& b) {
        // Earlier kinds choose their places first, and within a kind the more important.
        return a.label.kind != b.label.kind ? a.label.kind < b.label.kind : a.importance > b.importance;
    });
    QHash<QString, QList<QPoint>> written;
    for (const LabelOffer& offer : labels_) {
        QList<QPoint>& earlier = written[offer.label.text];
        const double repeat_distance = SpacingOf(offer.label.kind).repeat_distance * magnification_;
        // Anchors are compared, not final places, and the distance is that of the present label's
        // kind.
        if (std::ranges::any_of(earlier, [&](QPoint at) { return IsWithin(at, offer.anchor, repeat_distance); }))
            continue;

        const TextSprites::Lettering& lettering = texts_.LetteringOf(offer.label.text, offer.label.style);
        const auto pivot = FindRoom(offer, lettering.halo.box);
        if (!pivot) continue;
        const QRect box = lettering.halo.box.translated(*pivot);
        VacateSoundings(box);
        Occupy({box, Use::kLabel});
        // Noted only once placed, so a label that found no room does not keep a later one with the
        // same text away.
        earlier.push_back(offer.anchor);
        // The scene keeps a pointer to the lettering, which therefore has to stay in place until
        // the scene is painted.
        scene.layers[kTextLayer].texts.push_back({&lettering, *pivot, offer.label.colour});
    }
}

}  // namespace kestrova
