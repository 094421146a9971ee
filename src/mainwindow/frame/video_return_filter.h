/// While the bridge display shows another video source, the first mouse press anywhere only brings the chart back.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>

namespace kestrova {

/// The press is used up: the officer cannot see what lies under the pointer until the chart is back.
class VideoReturnFilter : public QObject {
public:
    /// `switch_back` brings the chart system's own video back; false when it was showing already.
    explicit VideoReturnFilter(std::function<bool()> switch_back) : switch_back_(std::move(switch_back)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) return false;
        return switch_back_();
    }

private:
    std::function<bool()> switch_back_;
};

}  // namespace kestrova
