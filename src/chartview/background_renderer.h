/// Draws a view's pictures on a thread of its own, so that the main thread never waits for one.
#pragma once

#include <QObject>
#include <QTimer>
#include <mutex>
#include <optional>

#include "chartengine/render/chart_renderer.h"
#include "chartview/scene.h"
#include "chartview/thread_data.h"

namespace kestrova {

/// All that one picture is made from.
struct DrawingPass {
    RenderJob job;
    bool north_arrow = false;
};

class BackgroundRenderer : public QObject {
    Q_OBJECT

public:
    BackgroundRenderer();
    ~BackgroundRenderer() override;

    bool StartBackgroundDraw();
    /// Cancels and joins; no picture arrives afterwards.
    bool StopBackgroundDraw();

    /// Requests made during a pass merge into one further pass. A pass for another viewport is given up, unless the
    /// view has been moving so fast that no picture got through.
    void Request(DrawingPass pass);
    /// The picture last asked for has not arrived yet.
    bool IsBusy() const { return unanswered_.has_value(); }

Q_SIGNALS:
    void SceneFinished(const kestrova::ScenePtr& scene);
    /// Value 0 for the thread's start and end, 1 for the others. The text also goes to the "kestrova.chart" category.
    void LogLine(int value, const QString& text);
    /// From the drawing thread to this object's own.
    void PassEnded(QPrivateSignal);
    /// From the drawing thread to this object's own.
    void PassLogged(const QString& text, QPrivateSignal);

private:
    struct Outcome {
        std::uint64_t request = 0;
        ScenePtr scene;  ///< Null when the pass crashed.
    };

    void PostUnanswered();
    void BackgroundDraw(const DrawingPass& pass, std::uint64_t request, std::stop_token cancelled);
    void PublishScene();
    void Log(int value, const QString& text);
    /// From the drawing thread: the text reaches the listeners on this object's own.
    void LogFromPass(const QString& text);

    std::optional<DrawingPass> unanswered_;
    std::uint64_t last_request_ = 0;
    int passes_given_up_ = 0;
    QTimer pause_after_crash_;

    std::mutex outcome_lock_;
    std::optional<Outcome> outcome_;
    std::unique_ptr<ChartRenderer> renderer_;  ///< The drawing thread's alone.
    CThreadData thread_;
};

}  // namespace kestrova
