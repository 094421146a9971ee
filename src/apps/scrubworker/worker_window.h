/// The worker's only window: a small spinner that turns while the data are washed.
#pragma once

#include <QWidget>

namespace kestrova {

class WorkerWindow : public QWidget {
public:
    static constexpr int kSpinnerPositions = 6;

    WorkerWindow();
    /// One step on, and painted at once: the job runs on this thread.
    void StepSpinner();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
};

}  // namespace kestrova
