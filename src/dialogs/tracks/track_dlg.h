/// "Past Tracks": how own ship's track is drawn and recorded, and which stored tracks are shown.
#pragma once

#include <vector>

#include "core/settings/choices.h"
#include "platform/clock.h"
#include "widgets/windows/floating_window.h"

class QComboBox;
class QListWidget;

namespace kestrova {

class LanguageFile;
class MessageTexts;
class NumberField;
struct Settings;
struct TrackTotals;

/// Its controls write the settings. What is more than a setting it asks for by a signal.
class TTrackDlg : public FloatingWindow {
    Q_OBJECT

public:
    TTrackDlg(PanelHost& host, Settings& settings, const MessageTexts& texts, const Clock& clock);

    void ShowTotals(const TrackTotals& totals);
    /// With the NM run since the track began.
    void ShowRecording(double miles);
    void UpdateColourSwatches();
    /// Words the period list's first entry, whose number of hours is a setting.
    void Translate(const LanguageFile& file);

Q_SIGNALS:
    void SettingsChanged();
    void RecordingToggled();
    void SaveWanted();
    void ClearWanted();
    void HideWanted();
    void DeleteWanted();
    void CutWanted();
    void RecolourWanted();
    void SelectionWanted();
    void TargetTracksSaveWanted();
    void SimulatedTargetWanted();

protected:
    /// The colour panels follow a change of scheme while the window is open.
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeCurrentTrack();
    QWidget* MakeStoredTracks();
    QWidget* MakeFilter();
    QWidget* MakeSingleTrack();
    QWidget* MakeTargets();
    QWidget* MakeConversion();

    QWidget* MakeSwitch(const QString& name, const QString& caption, bool& setting);
    QWidget* MakeStyle(const QString& name, const QString& caption, TrackStyle& setting, TrackStyle style);
    QWidget* MakeDate(const QString& name, double& setting);
    /// A button that closes the window.
    QPushButton* MakeExit(QPushButton* button, void (TTrackDlg::*signal)());
    void cbTimeLastChange();
    void edTrackConvKeyUp();
    void udTrackConvChangingEx();
    void cklSelTrkColorClick();
    void FormShow();

    Settings& settings_;
    const MessageTexts& texts_;
    const Clock& clock_;
    std::vector<std::function<void()>> loaders_;  ///< Each puts a setting into its control.
    std::vector<QAbstractButton*> swatches_;
    std::vector<std::pair<QAbstractButton*, TrackStyle>> samples_;  ///< The styles of the current track.
    QPushButton* record_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* distance_unit_ = nullptr;
    QLabel* total_ = nullptr;
    QComboBox* period_ = nullptr;
    QWidget* filter_ = nullptr;
    QListWidget* colours_ = nullptr;
    NumberField* tolerance_ = nullptr;
    Milliseconds tolerance_typed_{};  ///< When the last key was typed into the tolerance, monotonic.
    QString typed_tolerance_;
};

}  // namespace kestrova
