/// The date of a filter, as the settings keep it: a day count.
#pragma once

#include <QDateEdit>

#include "platform/date_time.h"

namespace kestrova {

/// Until a date has been chosen the filter holds its first day; while the filter is not in force that shows as no date
/// at all, rather than as a day in 1980.
class DateField : public QDateEdit {
    Q_OBJECT

public:
    explicit DateField(const QString& name);
    /// Without `DayChosen`: the field is being filled from the settings.
    void ShowDay(DayCount day);

Q_SIGNALS:
    void DayChosen(DayCount day);

protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace kestrova
