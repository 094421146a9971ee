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

    /// The hour, minute and date; the ship's, or those of the minute that a replay shows.
    void Show(const QDateTime& time);
    /// Once a second, in a replay too: the colon blinks, which shows that the program is alive.
    void BlinkColon(int second);

private:
    QLabel* hour_;
    QLabel* colon_;
    QLabel* minute_;
    QLabel* date_;
};

}  // namespace kestrova
