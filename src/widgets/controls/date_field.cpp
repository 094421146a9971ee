#include "widgets/controls/date_field.h"

#include <QEvent>
#include <QSignalBlocker>

#include "core/startup/start_values.h"

namespace kestrova {
namespace {

constexpr char kNoDate[] = "---";

}  // namespace

DateField::DateField(const QString& name) {
    setObjectName(name);
    setDisplayFormat("dd MMM yyyy");
    setDateRange(FromDayCount(kFirstFilterDay).date(), FromDayCount(kLastFilterDay).date());
    connect(this, &QDateEdit::dateChanged, this,
            [this](QDate date) { Q_EMIT DayChosen(ToDayCount(date.startOfDay(Qt::UTC))); });
}

void DateField::ShowDay(DayCount day) {
    const QSignalBlocker quiet(this);
    setDate(FromDayCount(day).date());
}

void DateField::changeEvent(QEvent* event) {
    // The special text stands for the first day of the range, and only while the field cannot be edited.
    if (event->type() == QEvent::EnabledChange) setSpecialValueText(isEnabled() ? QString() : kNoDate);
    QDateEdit::changeEvent(event);
}

}  // namespace kestrova
