/*
 * Takes requests on the main thread, draws them on a second one and publishes finished scenes back
 * on the first. The newest request is kept until its picture arrives, which lets a crashed pass be
 * tried again after a pause. A pass leaves its result in a slot under a lock and emits a queued
 * signal; PublishScene empties the slot and decides whether the picture may still be shown.
 */
#include "chartview/background_renderer.h"

#include <QPainter>
#include <utility>

#include "chartview/chart_log.h"
#include "chartview/north_arrow.h"

namespace kestrova {
namespace {

constexpr std::chrono::seconds kPauseAfterCrash{1};
// While the view keeps moving, the second, third and fourth requests each give up the pass before
// them; the fifth lets it run, so that some picture appears. The count returns to 0 when a scene
// is published.
constexpr int kMostPassesGivenUp = 3;
constexpr int kThreadLog = 0;
constexpr int kPassLog = 1;

/// A picture of a place just left is merely late. One in the colours of another scheme or of charts that have been
/// taken away or added is wrong: at night a day picture would glare for a moment.
bool LooksOtherwise(const DrawSettings& settings, const ChartDatabases& databases, const RenderJob& wanted) {
    // Other settings are left out on purpose of the comparison: a picture that differs only in
    // those is treated as late, not wrong.
    return settings.palette != wanted.settings.palette || databases != wanted.databases;
}

/// What the log says of a stage that failed, with the centre and scale of the picture.
QString StageFailureText(DrawStage stage, const QString& position, const QString& scale) {
    switch (stage) {
        case DrawStage::kChartData:
            return QStringLiteral("<MapView->BackgroundDraw> QueryDraw exception Pos=%1 Scl=%2").arg(position, scale);
        case DrawStage::kLayers:
            return QStringLiteral("<MapView->BackgroundDraw> Play threw an exception (Pos=%1 Scl=%2)")
                .arg(position, scale);
        case DrawStage::kBoundaries: return QStringLiteral("<MapView->BackgroundDraw> Boundary Drawing exception");
    }
    return {};
}

}  // namespace

BackgroundRenderer::BackgroundRenderer() {
    pause_after_crash_.setSingleShot(true);
    pause_after_crash_.setInterval(kPauseAfterCrash);
    connect(&pause_after_crash_, &QTimer::timeout, this, &BackgroundRenderer::PostUnanswered);
    // The signal is emitted on the drawing thread; the queued connection moves the slot to this
    // object's own thread.
    connect(this, &BackgroundRenderer::PassEnded, this, &BackgroundRenderer::PublishScene, Qt::QueuedConnection);
    connect(
        this, &BackgroundRenderer::PassLogged, this, [this](const QString& text) { Q_EMIT LogLine(kPassLog, text); },
        Qt::QueuedConnection);
}

BackgroundRenderer::~BackgroundRenderer() {
    // Whoever listened may be gone already.
    disconnect(this, &BackgroundRenderer::LogLine, nullptr, nullptr);
    // Joins while the members that a pass uses still exist. It also logs, hence the disconnection
    // before it.
    StopBackgroundDraw();
}

void BackgroundRenderer::LogFromPass(const QString& text) {
    qCWarning(ChartLog).noquote() << text;
    Q_EMIT PassLogged(text, {});
}

void BackgroundRenderer::Log(int value, const QString& text) {
    qCDebug(ChartLog).noquote() << text;
    Q_EMIT LogLine(value, text);
}

bool BackgroundRenderer::StartBackgroundDraw() {
    if (!thread_.Start("chart drawing")) return false;
    Log(kThreadLog, QStringLiteral("<MapView::BK_Execute> BK_Execute started"));
    Log(kPassLog, QStringLiteral("<MapView::BK_Execute> Entering main loop"));
    return true;
}

bool BackgroundRenderer::StopBackgroundDraw() {
    if (!thread_.Stop()) return false;
    Log(kPassLog, QStringLiteral("<MapView::BK_Execute> Exited main loop"));
    Log(kThreadLog, QStringLiteral("<MapView::BK_Execute> Terminated"));
    pause_after_crash_.stop();
    unanswered_.reset();
    // No lock is needed, as the drawing thread has ended. A PassEnded still in the queue finds the
    // slot empty and publishes nothing.
    outcome_.reset();
    passes_given_up_ = 0;
    return true;
}

void BackgroundRenderer::Request(DrawingPass pass) {
    if (!thread_.Running()) return;
    const bool elsewhere = unanswered_ && unanswered_->job.viewport != pass.job.viewport;
    const bool looks_otherwise =
        unanswered_ && LooksOtherwise(unanswered_->job.settings, unanswered_->job.databases, pass.job);
    // A picture that would look wrong is given up however often that happens, and does not count
    // towards the limit.
    if (looks_otherwise || (elsewhere && passes_given_up_ < kMostPassesGivenUp)) {
        if (!looks_otherwise) ++passes_given_up_;
        thread_.CancelRunningJob();
    }
    unanswered_ = std::move(pass);
    ++last_request_;
    // During the pause after a crash the request is only stored; the timer then posts whichever is
    // the latest.
    if (!pause_after_crash_.isActive()) PostUnanswered();
}

void BackgroundRenderer::PostUnanswered() {
    if (!unanswered_) return;
    // The pass is copied, so the drawing thread never reads `unanswered_`, which the main thread
    // may replace at any time.
    thread_.Post([this, pass = *unanswered_, request = last_request_](std::stop_token cancelled) {
        BackgroundDraw(pass, request, cancelled);
    });
}

void BackgroundRenderer::BackgroundDraw(const DrawingPass& pass, std::uint64_t request, std::stop_token cancelled) {
    const RenderJob& job = pass.job;
    Outcome outcome{request, nullptr};
    try {
        // Made on the drawing thread at its first pass, and again after a crash.
        if (!renderer_) renderer_ = std::make_unique<ChartRenderer>();
        ChartPicture picture = renderer_->Render(job, cancelled);
        // A cancelled pass leaves no outcome and no signal, so it is not mistaken for a crash.
        if (!picture.complete || cancelled.stop_requested()) return;
        const QString position = FormatPositionText(ToLatLon(job.viewport.centre));
        const QString scale = QString::number(job.viewport.scale, 'f', 0);
        // A failed stage is only logged; the picture is published without it.
        for (const DrawStage stage : picture.failed_stages) LogFromPass(StageFailureText(stage, position, scale));
        if (pass.north_arrow) {
            // A try of its own, so that a failing arrow costs the arrow and not the whole picture.
            try {
                const QColor colour = job.settings.palette[ColourToken::CHCOR];
                const auto draw_on = [&](QImage& image) {
                    QPainter painter(&image);
                    DrawNorthArrow(painter, job.viewport.rotation, colour);
                };
                draw_on(picture.image);
                // A layer kept apart is repainted by putting the strata together anew: the top one keeps the arrow.
                if (!picture.strata.empty()) draw_on(picture.strata.back().image);
            } catch (const std::exception&) {
                LogFromPass(QStringLiteral("<MapView->BackgroundDraw> North Arrow Drawing exception"));
            }
        }
        outcome.scene = std::make_shared<const Scene>(Scene{std::move(picture), job.settings, job.databases});
    } catch (const std::exception& error) {
        const QString text =
            QStringLiteral("<MapView::BK_Execute> CRASHED!! %1 Pos=%2 Scl=%3")
                .arg(QString::fromLocal8Bit(error.what()), FormatPositionText(ToLatLon(job.viewport.centre)),
                     QString::number(job.viewport.scale, 'f', 0));
        LogFromPass(text);
        // The exception may have left the renderer half changed, so the next pass builds a new
        // one.
        renderer_.reset();
    }
    const std::lock_guard guard(outcome_lock_);
    outcome_ = std::move(outcome);
    // The connection is queued, so PublishScene does not run here, where it would wait for the
    // lock this thread holds.
    Q_EMIT PassEnded({});
}

void BackgroundRenderer::PublishScene() {
    std::optional<Outcome> outcome;
    {
        const std::lock_guard guard(outcome_lock_);
        outcome.swap(outcome_);
    }
    // Two passes may end before the first signal is delivered: the first call takes the later
    // outcome and the second finds nothing.
    if (!outcome) return;
    if (!outcome->scene) {
        // The request stays unanswered, so the timer posts it again.
        pause_after_crash_.start();
        return;
    }
    const bool newest = outcome->request == last_request_;
    // It may have been finished just before the request that outdates it.
    if (!newest && unanswered_ && LooksOtherwise(outcome->scene->settings, outcome->scene->databases, unanswered_->job))
        return;
    passes_given_up_ = 0;
    // Cleared before the signal, so that a listener sees IsBusy as false and a Request it makes is
    // not wiped out afterwards.
    if (newest) unanswered_.reset();
    Q_EMIT SceneFinished(outcome->scene);
}

}  // namespace kestrova
