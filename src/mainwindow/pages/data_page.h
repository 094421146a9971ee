/// The Data page: what the console records of the voyage, and how user data goes to a file, to another console, or
/// away.
#pragma once

#include <QDate>
#include <array>
#include <functional>
#include <vector>

#include "core/settings/choices.h"
#include "mainwindow/pages/settings_page.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace kestrova {

/// The kinds of `cklDataCopy`, in its order.
enum class DataKind { kRoutes, kTracks, kSymbols, kLines, kDepths, kCount };

/// What "Execute" is to do.
struct DataRequest {
    DataOperation operation = DataOperation::kImport;
    int peer = 0;  ///< For a send: 0 the first other console, 1 the second.
    std::array<bool, static_cast<std::size_t>(DataKind::kCount)> kinds{};
    bool all = false;
    bool shown_only = false;
    bool limited_area = false;
    QDate copy_after;
    bool old_format = false;

    bool Has(DataKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
};

/// Whether each kind may be chosen when only what is shown goes.
struct ShownKinds {
    std::function<bool()> route;    ///< A route is chosen.
    std::function<bool()> tracks;   ///< Tracks are shown.
    std::function<bool()> objects;  ///< Symbols and lines are shown.
    std::function<bool()> depths;   ///< Recorded depths are shown.
};

class DataPage : public SettingsPage {
    Q_OBJECT

public:
    DataPage(Settings& settings, ShownKinds shown);

    DataRequest Request() const;
    /// `UpdateDataPageOptions`: which options may be chosen now.
    void UpdateDataPageOptions();

Q_SIGNALS:
    /// Depth recording has been switched off: the tile in memory is to be stored.
    void DepthRecordingStopped();
    void ExecuteWanted(const kestrova::DataRequest& request);
    /// The operation changed while an area was being picked: the picking ends.
    void AreaPickEnded();
    void InfoWanted();

private:
    void FillOperations();
    void rgDataDataChange(int entry);
    void rbDataAllClick();
    DataOperation OperationOf(int entry) const;

    ShownKinds shown_;
    QComboBox* operations_;
    std::array<QCheckBox*, static_cast<std::size_t>(DataKind::kCount)> kinds_{};
    QRadioButton* all_;
    QRadioButton* shown_only_;
    QCheckBox* area_;
    QDateEdit* copy_from_;
    QCheckBox* old_format_;
    std::vector<int> peer_numbers_;  ///< Of each entry that sends, from 0.
};

}  // namespace kestrova
