/// Looks a ship up among all that have been heard by AIS: by name, MMSI, IMO number or call sign.
#pragma once

#include <QDateTime>
#include <array>
#include <functional>

#include "userdata/ais_static_store.h"
#include "widgets/windows/floating_window.h"

class QLineEdit;
class QPushButton;

namespace kestrova {

struct Settings;

class TAisDbDlg : public FloatingWindow {
    Q_OBJECT

public:
    /// What the window asks of the rest of the console.
    struct Links {
        std::function<void()> operator_active = [] {};
        /// True when a key only brought the bridge display back to the chart system, and is used up.
        std::function<bool()> video_return = [] { return false; };
        /// Every search: the replay centres the chart on this ship when it first meets her.
        std::function<void(std::int32_t mmsi)> searched = [](std::int32_t) {};
        /// "Show": replays the recorded situation at that moment (zone time). False when the replay was refused, and
        /// the operator told why: the window then stays, with the ship still shown.
        std::function<bool(const QDateTime& moment)> replay = [](const QDateTime&) { return true; };
    };

    TAisDbDlg(PanelHost& host, const AisStaticStore& store, const Settings& settings);

    void SetLinks(Links links) { links_ = std::move(links); }
    /// Starts the replay at the moment the ship shown was last heard, and hides the window once it has started.
    void btnShowClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* Field(AisKey key) const { return fields_[static_cast<std::size_t>(key)]; }
    void FormShow();
    /// Every key of the window comes here first; true when it was used.
    bool FormKeyDown(int key);
    void HighlightKeyField(AisKey key);
    void StepKeyField(int step);
    /// The search in the order of the current key: a typed key, else on from the ship shown.
    void udSeekChangingEx(AisStaticStore::Direction direction);
    void ShowRecord();

    const AisStaticStore& store_;
    const Settings& settings_;
    std::array<QLineEdit*, 4> fields_{};  ///< In the order of AisKey.
    Links links_;
    QPushButton* show_;  ///< Captioned with the moment the ship shown was last heard.
    AisKey key_ = AisKey::kName;
    bool typed_ = false;  ///< Since the last search.
    std::optional<AisStaticRecord> record_;
    std::optional<QDateTime> last_heard_;
};

}  // namespace kestrova
