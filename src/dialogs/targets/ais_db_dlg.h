/// Looks a ship up among all that have been heard by AIS: by name, MMSI, IMO number or call sign.
#pragma once

#include <array>

#include "userdata/ais_static_store.h"
#include "widgets/windows/floating_window.h"

class QLineEdit;

namespace kestrova {

struct Settings;

class TAisDbDlg : public FloatingWindow {
    Q_OBJECT

public:
    TAisDbDlg(PanelHost& host, const AisStaticStore& store, const Settings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Field(AisKey key) const { return fields_[static_cast<std::size_t>(key)]; }
    void Reset();
    bool TakeKey(int key);
    void HighlightKeyField(AisKey key);
    void StepKeyField(int step);
    void Seek(AisStaticStore::Direction direction);
    void ShowRecord();

    const AisStaticStore& store_;
    const Settings& settings_;
    std::array<QLineEdit*, 4> fields_{};  ///< In the order of AisKey.
    QLabel* last_heard_;
    AisKey key_ = AisKey::kName;
    bool typed_ = false;  ///< Since the last search.
    std::optional<AisStaticRecord> record_;
};

}  // namespace kestrova
