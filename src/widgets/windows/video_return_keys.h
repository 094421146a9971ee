/// While the bridge display shows another video source, a key typed in a window only brings the chart system's back.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>

namespace kestrova {

/// The officer cannot see what the key would do until the chart is back, so the key is used up.
class VideoReturnKeys : public QObject {
public:
    explicit VideoReturnKeys(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

    /// `switch_back` brings the chart system's own video back; false when it was showing already.
    void SetSwitchBack(std::function<bool()> switch_back) { switch_back_ = std::move(switch_back); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !switch_back_) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != &window_ && !window_.isAncestorOf(widget))) return false;
        return switch_back_();
    }

private:
    QWidget& window_;
    std::function<bool()> switch_back_;
};

}  // namespace kestrova
