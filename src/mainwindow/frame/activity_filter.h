/// Notices that somebody is at the console, for the bridge watch alarm.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "core/state/device_state.h"

namespace kestrova {

/// Moving the pointer does not count: a seaway does that to a trackball.
class ActivityFilter : public QObject {
public:
    explicit ActivityFilter(DeviceState& devices) : devices_(devices) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::TouchBegin:
            case QEvent::Wheel: devices_.SignalOperatorActivity(); break;
            default: break;
        }
        return false;
    }

private:
    DeviceState& devices_;
};

}  // namespace kestrova
