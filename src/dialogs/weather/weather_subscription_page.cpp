/*
 * Shows the lines that SubscriptionDetails makes of a subscription in a read-only box, and passes
 * a click on Back on as the signal BackClicked.
 */
#include "dialogs/weather/weather_subscription_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/weather/download_area.h"
#include "widgets/controls/controls.h"

namespace kestrova {

WeatherSubscriptionPage::WeatherSubscriptionPage() {
    sub_memo_ = Named<QPlainTextEdit>("WDSSmemSub");
    sub_memo_->setReadOnly(true);
    sub_memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* back = MakeButton("WDSSbtnBack", "Back");
    connect(back, &QPushButton::clicked, this, &WeatherSubscriptionPage::BackClicked);
    setObjectName("TabDataSubscription");
    setLayout(Column({sub_memo_, Row({MakeLabel("WDSSlblSubCap", "Subscription Details"), kStretch, back})}));
}

// The text is a snapshot for `now`; it replaces the earlier text and stays until the next call.
void WeatherSubscriptionPage::ShowSubscriptionDetails(const WeatherSub* subscription, DayCount now) {
    sub_memo_->setPlainText(SubscriptionDetails(subscription, now).join('\n'));
}

}  // namespace kestrova
