/// When a view's ahead-of-ship danger check runs, and whether the view highlights what is found.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

namespace kestrova {

/// The check itself listens to CheckDue, takes its snapshot of the view and the settings, and searches on a worker.
class DangerCheckControl : public QObject {
    Q_OBJECT

public:
    DangerCheckControl();

    /// The first check is due at once. Also resumes a paused check.
    void StartDangerCheck(std::chrono::milliseconds interval);
    void PauseDangerCheck() { timer_.stop(); }
    bool IsDangerCheckRunning() const { return timer_.isActive(); }

    /// `always`: this view shows what another one finds, so it highlights without running a check.
    void SetDangerHighlighting(bool on, bool always);
    bool HighlightsDangers() const { return highlight_ && (highlight_always_ || IsDangerCheckRunning()); }

    /// Whether the check leaves out the background charts. Until it is set, the operator's choice decides.
    void SetDangerCheckParameters(bool skip_non_enc_databases) { skip_non_enc_databases_ = skip_non_enc_databases; }
    std::optional<bool> SkipNonEncDatabases() const { return skip_non_enc_databases_; }

Q_SIGNALS:
    void CheckDue();

private:
    QTimer timer_;
    bool highlight_ = false;
    bool highlight_always_ = false;
    std::optional<bool> skip_non_enc_databases_;
};

}  // namespace kestrova
