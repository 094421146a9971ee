/// Asks whether a stored object is to be replaced by an older one that is being imported.
#pragma once

#include <functional>

#include "userdata/exchange/exchange_importer.h"
#include "widgets/windows/floating_window.h"

class QLabel;

namespace kestrova {

class TDlgCopy : public FloatingWindow {
public:
    using Done = std::function<void(const ImportReport&)>;

    TDlgCopy(PanelHost& host, const UserDatabase& database, ExchangeImporter& importer, const Settings& settings);

    /// Asks about each of the report's older objects, until the operator answers for all. `done` gets the final report.
    void Settle(ImportReport report, Done done);

private:
    void AskNext();
    /// Names the next stored object that an older one would replace, with both dates.
    void FormShow();
    void btnYesClick();
    void btnYesAllClick();
    void btnNoClick();
    void btnNoAllClick();
    /// With `for_all`, for this object and every one still waiting.
    void Answer(bool replace, bool for_all);

    const UserDatabase& database_;
    ExchangeImporter& importer_;
    const Settings& settings_;
    QLabel* name_;
    QLabel* dated_;
    QLabel* older_;

    ImportReport report_;
    std::vector<ExchangeObject> waiting_;
    Done done_;
};

}  // namespace kestrova
