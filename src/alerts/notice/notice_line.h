/// What the notice line and the three alert counters show. It follows the alerts; a panel only draws it.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "alerts/notice/alert_status.h"
#include "core/colours/chart_colours.h"

namespace kestrova {

enum class NoticeState { kTitle, kNotice, kAcknowledgedAlarm, kUnacknowledgedAlarm };

struct NoticeContent {
    NoticeState state = NoticeState::kTitle;
    QString text;                         ///< May hold one line break.
    int font_size = 0;                    ///< 15 for two lines, up to 32 for a word.
    std::optional<NoticeColour> colours;  ///< Of this blink phase. None for the title: the window's own.
    AlertCounts counts;                   ///< The alert button is enabled while there are any.

    /// A main panel that the operator has hidden comes back for an alarm.
    bool IsAlarm() const { return state >= NoticeState::kAcknowledgedAlarm; }
    bool operator==(const NoticeContent&) const = default;
};

class NoticeLine : public QObject {
    Q_OBJECT

public:
    explicit NoticeLine(AlarmManager& alerts);

    const NoticeContent& Content() const { return content_; }
    const AlertStatus& Status() const { return status_; }

    /// Every 200 ms: an unacknowledged alarm or warning blinks.
    void Blink();

Q_SIGNALS:
    void Changed(const kestrova::NoticeContent& content);
    /// The charts switch their hazard display and the look-ahead view by this.
    void DangerAheadChanged(bool danger);

private:
    void UpdateStatusBar();
    void Compose();

    AlarmManager& alerts_;
    AlertStatus status_;
    NoticeContent content_;
    int blink_tick_ = 0;
};

}  // namespace kestrova
