/// Collects the echo sounder's depths and the multibeam sonar's swaths into the cells of the depth tiles.
#pragma once

#include <QByteArray>
#include <array>
#include <optional>

#include "userdata/depths/seabed_tiles.h"

namespace kestrova {

struct OwnShipState;

/// Main thread only: the sentence parser, the tick and the drawing share it.
class DepthRecorder {
public:
    /// What a sentence sounding returns when a tile switch has become pending.
    static constexpr int kTileSwitchPending = 8;

    DepthRecorder(SeabedTiles& tiles, const Settings& settings, const OwnShipState& ship);

    /// A depth from a depth sentence, metres below the surface, at own ship's position. 8 when a tile switch is
    /// pending, else 0.
    int SentenceSounding(double depth);
    /// Records the beams of a multibeam swath ("83P" record).
    void ProcessSounderDepth(const QByteArray& swath);
    /// One sounding at a position; false when the position or depth (metres) is out of range.
    bool RecordSounding(GeoPoint position, double depth);
    /// One sounding at one level, at the sounder position.
    void AddSoundingAtLevel(int level, int cell_size, double depth);

    /// The tick serves a pending switch: the tile in memory is stored and that of the sounder loaded.
    bool TileSwitchPending() const { return switch_pending_; }
    void SwitchTile();
    /// Once a second.
    void CountDown();
    int SwitchCountdown() const { return switch_countdown_; }
    /// How many times a cell has been stored; it changes when there is something new to draw.
    int StoredCells() const { return stored_cells_; }

private:
    struct LevelState {
        std::optional<TileIndex> tile;  ///< Of the last sounding.
        std::optional<GridPosition> previous;
        float sum = 0;  ///< Metres.
        int count = 0;
    };

    const DepthGridGeometry& Geometry() const;
    void StoreCompletedCell(int level, const LevelState& state, int depth);
    bool Thinned(int level, GridPosition position, int depth) const;

    SeabedTiles& tiles_;
    const Settings& settings_;
    const OwnShipState& ship_;

    std::array<LevelState, kDepthLevels> levels_;
    std::optional<TileIndex> loaded_;     ///< The tile that soundings go to; the one in memory follows at the switch.
    std::array<float, 3> half_depths_{};  ///< The spike filter's history; [2] is the newest.
    std::optional<GridPosition> last_stored_;
    int last_stored_depth_ = 0;
    bool switch_pending_ = false;
    int switch_countdown_ = -1;
    int stored_cells_ = 0;
    std::optional<GeoPoint> sounder_;  ///< Set while a swath's beams are recorded.
};

}  // namespace kestrova
