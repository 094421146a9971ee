/// The top line of the side panel: ship's time and date.
#pragma once

#include <QWidget>

class QLabel;

namespace kestrova {

class ClockPanel : public QWidget {
    Q_OBJECT

public:
    /// `corner` is taken over, and stands at the right end.
    explicit ClockPanel(QWidget* corner);

    /// Once a second: the colon blinks, which shows that the program is alive.
    void Show(const QDateTime& time);

private:
    QLabel* hour_;
    QLabel* colon_;
    QLabel* minute_;
    QLabel* date_;
};

}  // namespace kestrova
