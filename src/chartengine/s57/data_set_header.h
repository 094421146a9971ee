/// What a base cell or an update file says about itself.
#pragma once

#include <QDate>
#include <span>

#include "chartengine/s57/iso8211.h"

namespace kestrova {

struct DataSetHeader {
    QString cell_name;  ///< Without extension.
    bool is_update = false;
    int edition = 0;  ///< 0 in an update that cancels the cell.
    int update = 0;   ///< A base cell that was re-issued has the last update that it includes.
    QDate issue_date;
    bool wide_national_texts = false;
};

/// Throws a Refusal when the records are not a data set, or are fewer than it announces.
DataSetHeader ReadDataSetHeader(const QString& file_name, std::span<const Iso8211Record> records);

}  // namespace kestrova
