/// Turns the system's request to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal, so that a program can save first.
#pragma once

#include <QObject>

namespace kestrova {

/// One at a time, in the main thread. The signals have their default effect again once it is gone.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    TerminationSignal();
    ~TerminationSignal() override;

Q_SIGNALS:
    void Received();
};

}  // namespace kestrova
