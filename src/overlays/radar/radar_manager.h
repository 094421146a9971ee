/// The radar overlay: the echo store that the radar link fills, the corrections, the choice of radar and the echo
/// colours; the thread that brings the link up and the one that draws the echoes of each turn into the chart.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "chartview/map_view.h"
#include "core/colours/colour_scheme.h"
#include "overlays/radar/radar_draw_thread.h"
#include "overlays/radar/radar_thread.h"
#include "platform/clock.h"
#include "platform/hand_off.h"

namespace kestrova {

/// Where the overlay reads its files.
struct RadarOverlayFiles {
    QString adjustments;  ///< "radar_adj.ini"
    QString colours;      ///< "default.rcl"
};

/// One per program. It belongs to the main thread; the echoes come in on the link's task and are handed over.
class RadarManager3 : public QObject {
    Q_OBJECT

public:
    /// A turn older than this is stale: its echoes go.
    static constexpr Milliseconds kStaleTurn{15'000};
    /// Radar 1 and radar 2.
    static constexpr int kOverlayRadars = 2;

    RadarManager3(RadarLinkCalls& calls, const Clock& clock, RadarOverlayFiles files,
                  std::function<ColourScheme()> scheme);
    /// Stops and joins both threads before anything they use goes.
    ~RadarManager3() override;

    void ReadAdjustments();
    /// Radar 1 (index 0) or radar 2 (index 1); a radar's trims are drawn while the overlay shows that radar.
    void SetCorrection(int radar, double range_metres, double heading_degrees);
    /// Selector 1 names the radar "RADAR", 2 to 8 "RADAR1" to "RADAR7". The overlay shows radar 1 unless the chart
    /// follows radar 2 (`FollowRadar`); renaming the radar shown switches the link to the new one.
    void SelectRadar(int radar, int selector);
    /// The radar whose echoes the overlay shows (0 or 1): the link goes over to it, its trims and its antenna are
    /// used, and what the other one sent is no longer drawn.
    void FollowRadar(int radar);
    int CurrentRadar() const { return current_; }
    void SetEchoColour(bool high);
    void SetHighlightColour(bool on);
    /// 0 to 1; anything else is ignored.
    void SetTransparency(double transparency);
    /// The echo colour of the view's scheme: RADHI, or RADLO.
    void UpdateEchoColour();

    /// Brings the link up, or resumes. `own_address` only chooses among the adapters.
    void Start(MapView& view, const QString& own_address = {});
    /// The overlay goes; sweeps are no longer stored. The link stays.
    void Stop();
    void ShowOverlay();
    void HideOverlay();
    /// Where each radar's antenna is now (radar 1's, radar 2's), handed by each own-ship pass while the overlay is
    /// on: the echoes are centred on the antenna of the radar that sent them, not on the ship's reference point,
    /// which may lie many metres from the mast, nor on the other radar's mast.
    void SetAntennaPositions(const std::array<GeoPoint, kOverlayRadars>& antennas) { antennas_ = antennas; }
    /// The antenna of the radar shown, handed last; before that, the view's own ship.
    std::optional<GeoPoint> AntennaPosition() const;

    /// On the link's task: the echo callback's values.
    void StoreSweep(std::int32_t kind, const std::uint8_t* samples, std::uint16_t sample_count,
                    std::uint16_t range_value, std::uint16_t range_index, std::uint16_t sweep_number,
                    std::uint16_t second_angle, std::uint16_t second_angle_flag);

    /// Of the radar shown.
    const QString& RadarName() const { return radar_names_[current_]; }
    const RadarCorrection& Correction() const { return corrections_[current_]; }
    const RadarAdjustments& Adjustments() const { return adjustments_; }
    const EchoColours& Colours() const { return colours_; }
    double Transparency() const { return transparency_; }
    bool HasEchoes() const { return echoes_shown_; }
    int Rotations() const { return rotations_; }
    /// The last closed turn, none once it is stale or the echoes are forgotten.
    const EchoSnapshot& LatestTurn() const { return latest_; }
    int LastDrawingMs() const { return last_drawing_ms_; }
    /// The chart view draws anew, the echoes with it: the drawing in progress stops, and the next closed turn does
    /// not ask for one.
    void SkipNextRedraw();

Q_SIGNALS:
    void StatusReported(const kestrova::RadarStatus& status);
    /// The echoes on the chart changed, or went.
    void EchoesDrawn();

private:
    /// The radar thread's news, on the main thread.
    void TakeStatus(const RadarStatus& status);
    /// The radar is lost, its turns are stale or the overlay is off: what it sent before is not drawn again.
    void ForgetEchoes();
    void BuildColourTables(QRgb colour);
    void OnTurn(EchoSnapshot turn);
    void Redraw();
    void OnDrawn(EchoDrawing drawing);
    void ClearStaleEchoes();
    EchoDrawingJob JobFor(const Viewport& viewport) const;

    RadarLinkCalls& calls_;
    const Clock& clock_;
    RadarOverlayFiles files_;
    std::function<ColourScheme()> scheme_;

    MapView* view_ = nullptr;
    std::optional<std::array<GeoPoint, kOverlayRadars>> antennas_;
    std::array<QString, kOverlayRadars> radar_names_{QStringLiteral("RADAR"), QStringLiteral("RADAR")};
    std::array<RadarCorrection, kOverlayRadars> corrections_;
    int current_ = 0;
    RadarAdjustments adjustments_;
    EchoColours colours_ = EchoColours::Ramp(kDefaultEchoColour, 1.0);
    QRgb echo_colour_ = kDefaultEchoColour;
    double transparency_ = 1.0;
    bool high_colour_ = false;
    bool colour_file_ = false;
    bool overlay_shown_ = false;
    bool echoes_shown_ = false;
    bool skip_next_redraw_ = false;
    int rotations_ = 0;
    Milliseconds last_turn_{0};
    Milliseconds shown_at_{0};
    bool echoes_stopped_ = false;  ///< reported, while shown, that no turn has come for a stale turn's time
    bool link_lost_ = false;       ///< reported lost, and no turn has come since
    EchoSnapshot latest_;
    int last_drawing_ms_ = 0;
    int last_geodesic_runs_ = 1'000'000;
    QTimer stale_check_;
    QMetaObject::Connection picture_ready_;
    QMetaObject::Connection chart_redraw_;

    // The link's task writes these.
    std::mutex store_lock_;
    std::unique_ptr<EchoStore> receive_ = std::make_unique<EchoStore>();
    std::uint16_t last_sweep_ = 0;
    bool first_wrap_seen_ = false;
    std::int32_t rotations_seen_ = 0;
    std::atomic<bool> stopped_ = false;

    HandOff hand_off_;  ///< Before the threads, which post to it.
    std::unique_ptr<RadarDrawThread> draw_thread_;
    std::unique_ptr<RadarThread> thread_;
};

/// The radar library's echo callback: stores the sweep in the manager that is registered.
void RadarEchoCallback(std::int16_t source, std::int32_t kind, const std::uint8_t* samples, std::uint16_t sample_count,
                       std::uint16_t range_value, std::uint16_t range_index, std::uint16_t sweep,
                       std::uint16_t second_angle, std::int32_t second_angle_flag);

}  // namespace kestrova
