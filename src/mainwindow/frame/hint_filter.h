/// Decides whether and where hints show.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace kestrova {

struct Settings;

/// Hints show only while `hints` is set, and those over the side panel stay within it.
class HintFilter : public QObject {
public:
    HintFilter(const Settings& settings, const QWidget& side_panel);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A hint that would start right of the side panel's left edge starts there and keeps within its width.
    void ApplicationShowHint(QWidget& widget, QPoint place) const;

    const Settings& settings_;
    const QWidget& side_panel_;
};

}  // namespace kestrova
