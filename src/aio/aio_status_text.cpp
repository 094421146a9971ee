/*
 * Builds the status report as a list of lines. The checks run from the manager down to the dataset
 * list, as each needs what the one before it found, and the first that fails gives a report of one
 * line. Otherwise a heading and a blank line precede the datasets, and a further blank line sets
 * off the drawing faults.
 */
#include "aio/aio_status_text.h"

#include "platform/text.h"

namespace kestrova {
namespace {

QString DateText(const char* label, const QDate& date) {
    // QDate gives 0 for each part of an invalid date, which would otherwise print as 0.0.0.
    if (!date.isValid()) return Format("%s: ?", label);
    return Format("%s: %d.%d.%d", label, date.day(), date.month(), date.year());
}

}  // namespace

QString DescribeDataset(const CellInfo& dataset) {
    return Format("%s (%s, %s, %s, %s)", dataset.name, Format("%s: %d", "Edition", dataset.edition),
                  Format("%s: %d", "Update", dataset.update), DateText("Issued", dataset.issue_date),
                  DateText("Updated", dataset.update_date));
}

QStringList ShowAioStatus(KetrellAIOManager* manager, const QStringList& drawing_faults) {
    if (!manager) return {QStringLiteral("AIO is disabled")};
    KetrellAIOWorkspaceProvider& provider = manager->GetWorkspaceProvider();
    if (!provider.IsEnabled()) return {QStringLiteral("AIO is disabled")};
    const AioWorkspacePtr workspace = provider.GetWorkspace();
    if (!workspace) return {QStringLiteral("No AIO chart database is installed")};
    if (workspace->Datasets().empty()) return {QStringLiteral("AIO chart database is empty")};
    QStringList lines = {QStringLiteral("The AIO chart database contains the following cells:"), QString()};
    for (const CellInfo& dataset : workspace->Datasets()) lines << DescribeDataset(dataset);
    if (!drawing_faults.isEmpty()) lines << QString() << QStringLiteral("Not drawn on the chart:") << drawing_faults;
    return lines;
}

}  // namespace kestrova
