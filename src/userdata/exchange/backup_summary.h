/// The short text that an export writes beside its archive: what went, from when, from where.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "userdata/exchange/transfer_archive.h"

namespace kestrova {

/// A display filter as the summary names it: its dates, and its colours as `trk_sel_color` holds them.
struct SummaryFilter {
    QDate from;
    QDate to;
    QDate after;
    int colours = 0;
};

struct BackupSummary {
    QString path;        ///< Of the summary itself.
    QString today;       ///< In the long date form.
    QString copy_after;  ///< The log date in the long date form; empty when only what is shown went.
    std::optional<MinuteBox> area;
    /// Present when only what is shown went.
    std::optional<SummaryFilter> tracks_filter;
    std::optional<SummaryFilter> objects_filter;
    bool routes = false;
    bool tracks = false;
    bool symbols = false;
    bool lines = false;
    bool depths = false;
    BackupReport report;
    int depth_count = 0;
};

/// The summary's bytes: Windows-1252, CR LF, and a closing zero byte.
QByteArray BackupSummaryText(const BackupSummary& summary);

/// Where the summary of an archive goes: its name with "txt" for the last three characters.
QString BackupSummaryPath(const QString& zip_path);

}  // namespace kestrova
