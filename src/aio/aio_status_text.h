/// The report of the notices window's "AIO Status": whether the overlay is there, and its cells with their edition,
/// update and dates.
#pragma once

#include <QStringList>

#include "aio/aio_manager.h"

namespace kestrova {

/// "NAME (Edition: 3, Update: 12, Issued: 1.2.2020, Updated: 5.3.2020)"; "?" for a date that is not known.
QString DescribeDataset(const CellInfo& dataset);

/// One line when there is nothing to list. Without a manager the overlay is disabled. The notices that the shown
/// picture could not draw follow the cells, so that the officer knows the chart does not show them.
QStringList ShowAioStatus(KetrellAIOManager* manager, const QStringList& drawing_faults = {});

}  // namespace kestrova
