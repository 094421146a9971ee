/// Decides which soundings, area symbols and labels get room on the picture, and where, so that none overprints
/// another.
#pragma once

#include "chartengine/render/chart_scene.h"

namespace kestrova {

class PageLayout {
public:
    /// Where a label would like to be.
    enum class Anchoring : std::uint8_t {
        kBeside,  ///< Next to a symbol.
        kAround,  ///< On the place, or else near it.
        kExactly,
    };

    PageLayout(QSize size, double magnification, TextSprites& texts);

    /// Keeps labels off a symbol. False, and nothing is kept, when it would only blot an equal one that is there.
    bool Reserve(const SpriteItem& symbol, bool may_be_dropped);
    /// `margin` is the clear space that it asks around itself.
    void Offer(const SpriteItem& sounding, float depth, bool unsafe, int margin);
    void Offer(const SpriteItem& area_note, int layer, int leeway);
    void Offer(Label label, QPoint anchor, Anchoring anchoring, double importance);

    /// Adds what has found room.
    void Finish(ChartScene& scene);

private:
    /// From what is least ready to give way to what is most.
    enum class Use : std::uint8_t { kSymbol, kNote, kLabel, kUnsafeSounding, kSounding, kVacated };
    struct Occupant {
        QRect box;
        Use use;
        const Sprite* sprite = nullptr;
    };
    struct SoundingOffer {
        SpriteItem item;
        float depth;
        bool unsafe;
        int margin;
        std::optional<std::size_t> occupant = {};
    };
    struct NoteOffer {
        SpriteItem item;
        int layer;
        int leeway;
    };
    struct LabelOffer {
        Label label;
        QPoint anchor;
        Anchoring anchoring;
        double importance;
    };

    template <typename Visitor>
    void ForEachBucket(const QRect& box, Visitor&& visit);
    template <typename Predicate>
    bool AnyOccupant(const QRect& box, Predicate&& matches);
    std::size_t Occupy(const Occupant& occupant);
    void VacateSoundings(const QRect& box);
    QRect Widened(const QRect& box, double margin) const;

    void PlaceSoundings();
    void PlaceNotes(ChartScene& scene);
    void PlaceLabels(ChartScene& scene);
    std::optional<QPoint> FindRoom(const LabelOffer& offer, const QRect& box);

    QRect window_;
    double magnification_;
    TextSprites& texts_;
    int columns_;
    std::vector<std::vector<std::uint32_t>> buckets_;  ///< A coarse grid of indexes into occupants_.
    std::vector<Occupant> occupants_;
    std::vector<SoundingOffer> soundings_;
    std::vector<NoteOffer> notes_;
    std::vector<LabelOffer> labels_;
};

}  // namespace kestrova
