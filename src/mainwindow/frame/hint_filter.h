/// Decides whether and where hints show.
#pragma once

#include <QObject>

namespace kestrova {

struct Settings;

/// Hints show only while `hints` is set, and those of the side panel stay off the chart.
class HintFilter : public QObject {
public:
    HintFilter(const Settings& settings, const QWidget& side_panel);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Settings& settings_;
    const QWidget& side_panel_;
};

}  // namespace kestrova
