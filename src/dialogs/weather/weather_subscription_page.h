/// The download page "Show Subscription": what each product of the subscription allows.
#pragma once

#include <QWidget>

#include "platform/date_time.h"

class QPlainTextEdit;

namespace kestrova {

struct WeatherSub;

class WeatherSubscriptionPage : public QWidget {
    Q_OBJECT

public:
    WeatherSubscriptionPage();

    /// The subscription as it stands at `now`; none says that there is none.
    void ShowSubscriptionDetails(const WeatherSub* subscription, DayCount now);

Q_SIGNALS:
    void BackClicked();

private:
    QPlainTextEdit* sub_memo_;
};

}  // namespace kestrova
