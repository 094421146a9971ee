#include "overlays/radar/radar_manager.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "presentation/colours/palette_file.h"

namespace kestrova {
namespace {

constexpr Milliseconds kStaleCheckInterval{1000};
constexpr int kRadarSelectors = 8;

/// The radar library calls back without a context: the one manager of the program registers itself here.
std::atomic<RadarManager3*> registered_manager = nullptr;

QString RadarNameOf(int selector) {
    return selector == 1 ? QStringLiteral("RADAR") : QStringLiteral("RADAR%1").arg(selector - 1);
}

/// The echoes of one turn as a layer of the chart. It paints the drawing that was made for its viewport; for another
/// one (the chart has moved) it draws them anew from the same turn, unless drawing is too slow to hold up the chart.
LayerPainter EchoLayer(EchoDrawing drawing, bool draws_anew) {
    auto shared = std::make_shared<const EchoDrawing>(std::move(drawing));
    return [shared, draws_anew](QPainter& painter, const LayerFrame& frame) -> LayerRecordPtr {
        const Viewport& viewport = frame.viewport;
        if (viewport == shared->job.viewport) {
            if (!shared->picture.image.isNull())
                painter.drawImage(QRect(QPoint(), viewport.size), shared->picture.image);
            return nullptr;
        }
        if (!draws_anew) return nullptr;
        EchoDrawingJob job = shared->job;
        job.viewport = viewport;
        job.visible = viewport.VisibleBox();
        const EchoPicture picture = DrawEchoes(job);
        if (!picture.image.isNull()) painter.drawImage(QRect(QPoint(), viewport.size), picture.image);
        return nullptr;
    };
}

}  // namespace

void RadarEchoCallback(std::int16_t, std::int32_t kind, const std::uint8_t* samples, std::uint16_t sample_count,
                       std::uint16_t range_value, std::uint16_t range_index, std::uint16_t sweep,
                       std::uint16_t second_angle, std::int32_t second_angle_flag) {
    if (RadarManager3* manager = registered_manager.load()) {
        manager->StoreSweep(kind, samples, sample_count, range_value, range_index, sweep, second_angle,
                            static_cast<std::uint16_t>(second_angle_flag));
    }
}

RadarManager3::RadarManager3(RadarLinkCalls& calls, const Clock& clock, RadarOverlayFiles files,
                             std::function<ColourScheme()> scheme)
    : calls_(calls), clock_(clock), files_(std::move(files)), scheme_(std::move(scheme)) {
    BuildColourTables(kDefaultEchoColour);
    ReadAdjustments();
    stale_check_.setInterval(kStaleCheckInterval);
    connect(&stale_check_, &QTimer::timeout, this, &RadarManager3::ClearStaleEchoes);
    registered_manager = this;
}

RadarManager3::~RadarManager3() {
    stopped_ = true;
    // The radar thread ends the link, and with it the task that stores the sweeps; then the drawing goes.
    thread_.reset();
    RadarManager3* self = this;
    registered_manager.compare_exchange_strong(self, nullptr);
    draw_thread_.reset();
}

void RadarManager3::ReadAdjustments() {
    adjustments_ = RadarAdjustments::Read(files_.adjustments);
}

void RadarManager3::SetCorrection(int radar, double range_metres, double heading_degrees) {
    if (radar < 0 || radar >= kOverlayRadars) return;
    corrections_[radar] = RadarCorrection::Of(range_metres, heading_degrees);
    if (radar == current_) Redraw();
}

void RadarManager3::SelectRadar(int radar, int selector) {
    if (radar < 0 || radar >= kOverlayRadars || selector < 1 || selector > kRadarSelectors) return;
    const QString name = RadarNameOf(selector);
    const bool changed = name != std::exchange(radar_names_[radar], name);
    if (changed && radar == current_ && thread_ && overlay_shown_) thread_->SwitchRadar(RadarName().toStdString());
}

void RadarManager3::FollowRadar(int radar) {
    if (radar < 0 || radar >= kOverlayRadars || radar == current_) return;
    const QString before = RadarName();
    current_ = radar;
    if (RadarName() == before) {
        // One radar host serves both: only the trims and the antenna change.
        Redraw();
        return;
    }
    // The turn on the chart, and the sweeps stored so far, are the other radar's, seen from its mast.
    ForgetEchoes();
    if (draw_thread_) draw_thread_->Abort();
    // A link that is up, or on its way up, goes over to the new radar; a stopped overlay asks for it when it starts.
    // The overlay comes back once the new radar transmits: until then the chart says it is connecting, not that the
    // link was lost.
    if (!thread_ || stopped_) return;
    HideOverlay();
    thread_->SwitchRadar(RadarName().toStdString());
}

void RadarManager3::SetEchoColour(bool high) {
    if (!view_) return;
    high_colour_ = high;
    UpdateEchoColour();
}

void RadarManager3::SetHighlightColour(bool on) {
    if (!view_) return;
    colour_file_ = on;
    UpdateEchoColour();
}

void RadarManager3::SetTransparency(double transparency) {
    if (!(transparency >= 0 && transparency <= 1) || !view_) return;
    transparency_ = transparency;
    UpdateEchoColour();
}

void RadarManager3::UpdateEchoColour() {
    if (!view_) return;
    const Palette palette = view_->GetPaletteColors(scheme_());
    BuildColourTables(palette[high_colour_ ? ColourToken::RADHI : ColourToken::RADLO]);
    Redraw();
}

void RadarManager3::BuildColourTables(QRgb colour) {
    echo_colour_ = colour;
    if (!colour_file_) {
        colours_ = EchoColours::Ramp(colour, transparency_);
        return;
    }
    const int palette = view_ ? static_cast<int>(PaletteIndexOf(scheme_())) : 0;
    if (auto loaded = LoadColourFile(files_.colours, palette, transparency_, colours_)) colours_ = *loaded;
}

void RadarManager3::Start(MapView& view, const QString& own_address) {
    view_ = &view;
    stopped_ = false;
    if (!draw_thread_) {
        draw_thread_ = std::make_unique<RadarDrawThread>([this](EchoDrawing drawing) {
            hand_off_.Post([this, d = std::move(drawing)]() mutable { OnDrawn(std::move(d)); });
        });
    }
    if (!thread_) {
        RadarThreadEvents events{
            .status = [this](const RadarStatus& status) { hand_off_.Post([this, status] { TakeStatus(status); }); },
            .show_overlay = [this] { hand_off_.Post([this] { ShowOverlay(); }); },
            .hide_overlay = [this] { hand_off_.Post([this] { HideOverlay(); }); },
        };
        thread_ = std::make_unique<RadarThread>(calls_, std::move(events), own_address, RadarEchoCallback);
    }
    thread_->SetOwnerStopped(false);
    // A drawing too slow to hold up the chart follows each new picture.
    disconnect(picture_ready_);
    picture_ready_ = connect(&view, &MapView::PictureReady, this, [this] {
        if (last_drawing_ms_ > adjustments_.map_first_drawtime_limit) Redraw();
    });
    disconnect(chart_redraw_);
    chart_redraw_ = connect(&view, &MapView::ChartRedrawStarting, this, &RadarManager3::SkipNextRedraw);
    if (overlay_shown_) {
        view_->SetRadarOverlayActive(true);
    } else {
        thread_->RequestStart(RadarName().toStdString());
    }
    stale_check_.start();
}

void RadarManager3::Stop() {
    stopped_ = true;
    if (draw_thread_) draw_thread_->Abort();
    if (thread_) thread_->SetOwnerStopped(true);
    HideOverlay();
    stale_check_.stop();
    // Until the next pass after a new start, the view's own ship serves.
    antennas_.reset();
    // Switched on again, the overlay draws only what the radar sends from then on.
    ForgetEchoes();
}

void RadarManager3::ShowOverlay() {
    if (stopped_ || !view_) {
        // Asked for before a stop came: the thread must show it again once the manager runs.
        if (thread_) thread_->SetOverlayShown(false);
        return;
    }
    overlay_shown_ = true;
    shown_at_ = clock_.Monotonic();
    echoes_stopped_ = false;
    if (thread_) thread_->SetOverlayShown(true);
    view_->SetRadarOverlayActive(true);
    // The chart picture that this asks for has no echoes of ours yet: the next turn is drawn.
    skip_next_redraw_ = false;
    UpdateEchoColour();
}

void RadarManager3::HideOverlay() {
    overlay_shown_ = false;
    echoes_stopped_ = false;
    if (thread_) thread_->SetOverlayShown(false);
    if (view_) view_->SetRadarOverlayActive(false);
    if (std::exchange(echoes_shown_, false)) Q_EMIT EchoesDrawn();
}

void RadarManager3::TakeStatus(const RadarStatus& status) {
    // A radar that was lost is back once its echoes are: a connection that it takes, says it transmits on and then
    // carries nothing would otherwise clear the chart's message for a while, until the link drops it again.
    if (status.code == RadarStatusCode::kTransmitting && link_lost_) {
        echoes_stopped_ = true;
        return;
    }
    link_lost_ = status.code == RadarStatusCode::kLinkLost;
    if (link_lost_) ForgetEchoes();
    Q_EMIT StatusReported(status);
}

void RadarManager3::ForgetEchoes() {
    latest_.reset();
    std::lock_guard lock(store_lock_);
    // The turn that closes first after the radar is back must not carry sweeps of before it was lost.
    std::ranges::fill(*receive_, RadarSweep{});
    first_wrap_seen_ = false;
    last_sweep_ = 0;
}

void RadarManager3::SkipNextRedraw() {
    if (draw_thread_) draw_thread_->Abort();
    skip_next_redraw_ = true;
}

void RadarManager3::StoreSweep(std::int32_t kind, const std::uint8_t* samples, std::uint16_t sample_count,
                               std::uint16_t range_value, std::uint16_t range_index, std::uint16_t sweep_number,
                               std::uint16_t second_angle, std::uint16_t second_angle_flag) {
    // A sweep longer than a slot, or with a number outside a turn, has no place.
    if (!samples || stopped_ || sample_count > kMaxSamples || sweep_number >= kSweepsPerTurn) return;
    EchoSnapshot closed;
    {
        std::lock_guard lock(store_lock_);
        RadarSweep& slot = (*receive_)[sweep_number / 2];
        slot.rotation = rotations_seen_;
        slot.sample_count = sample_count;
        slot.range_value = range_value;
        slot.sweep_number = sweep_number;
        slot.second_angle = second_angle;
        slot.range_index = range_index;
        slot.kind = static_cast<std::uint16_t>(kind);
        slot.second_angle_flag = second_angle_flag;
        std::memcpy(slot.samples.data(), samples, sample_count);

        bool turn_closed = false;
        if (sweep_number < last_sweep_) {
            // The first wrap only arms: the turn before it was not seen whole.
            if (first_wrap_seen_) {
                last_sweep_ = sweep_number;
                turn_closed = true;
            } else {
                first_wrap_seen_ = true;
            }
        } else {
            last_sweep_ = sweep_number;
        }
        if (turn_closed) {
            ++rotations_seen_;
            closed = std::make_shared<const EchoStore>(*receive_);
        }
    }
    if (closed) hand_off_.Post([this, closed] { OnTurn(closed); });
}

void RadarManager3::OnTurn(EchoSnapshot turn) {
    latest_ = std::move(turn);
    ++rotations_;
    last_turn_ = clock_.Monotonic();
    if (std::exchange(echoes_stopped_, false) && overlay_shown_) {
        link_lost_ = false;
        Q_EMIT StatusReported({RadarStatusCode::kTransmitting});
    }
    if (std::exchange(skip_next_redraw_, false)) return;
    Redraw();
}

std::optional<GeoPoint> RadarManager3::AntennaPosition() const {
    if (antennas_) return (*antennas_)[current_];
    if (!view_ || !view_->Reference()) return std::nullopt;
    return view_->Reference()->position;
}

EchoDrawingJob RadarManager3::JobFor(const Viewport& viewport) const {
    return {.store = latest_,
            .viewport = viewport,
            .antenna = AntennaPosition().value_or(viewport.centre),
            .visible = view_->GetVisibleGeoRect(),
            .correction = Correction(),
            .colours = colours_,
            .adjustments = adjustments_,
            .last_geodesic_runs = last_geodesic_runs_};
}

void RadarManager3::Redraw() {
    if (!view_ || !draw_thread_ || stopped_ || !overlay_shown_ || !latest_) return;
    if (clock_.Monotonic() - last_turn_ > kStaleTurn) return;
    draw_thread_->Wake(JobFor(view_->ShownViewport()));
}

void RadarManager3::OnDrawn(EchoDrawing drawing) {
    if (!view_ || stopped_ || !overlay_shown_) return;
    if (drawing.job.viewport != view_->ShownViewport()) return Redraw();
    last_drawing_ms_ = drawing.milliseconds;
    if (drawing.picture.geodesic_runs != 0) last_geodesic_runs_ = drawing.picture.geodesic_runs;
    const bool draws_anew = last_drawing_ms_ <= adjustments_.map_first_drawtime_limit;
    echoes_shown_ = !drawing.picture.image.isNull();
    view_->DrawRadarOverlay(EchoLayer(std::move(drawing), draws_anew));
    Q_EMIT EchoesDrawn();
}

void RadarManager3::ClearStaleEchoes() {
    // A radar that transmits but sends no echoes leaves the chart as empty as a lost one: the chart says so.
    const Milliseconds now = clock_.Monotonic();
    if (overlay_shown_ && !echoes_stopped_ && now - std::max(last_turn_, shown_at_) > kStaleTurn) {
        echoes_stopped_ = true;
        Q_EMIT StatusReported({RadarStatusCode::kEchoesStopped});
    }
    if (!view_ || !latest_ || now - last_turn_ <= kStaleTurn) return;
    // The sweeps of before the pause lie where the ship was then: the first turn after it must not carry them.
    ForgetEchoes();
    if (draw_thread_) draw_thread_->Abort();
    view_->DrawRadarOverlay({});
    echoes_shown_ = false;
    Q_EMIT EchoesDrawn();
}

}  // namespace kestrova
