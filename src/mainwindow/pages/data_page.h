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
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kestrova {

class LanguageFile;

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
    std::function<bool()> depths;   ///< The 3D presentation ("Std") shows depths.
};

class DataPage : public SettingsPage {
    Q_OBJECT

public:
    DataPage(Settings& settings, ShownKinds shown);

    DataRequest Request() const;
    /// Own ship's track is being recorded: the user data set stays as it is.
    std::function<bool()> track_recording;
    /// Corners of an area are being picked on the chart for the work.
    std::function<bool()> area_picking;
    /// `UpdateDataPageOptions`: which options may be chosen now.
    void UpdateDataPageOptions();
    /// The key X: the depth recording takes the next mode, after "max" " off" again.
    void StepDepthSaveMode();
    /// An upload to the other console has completed: the page goes back to "from file", unless an area is being
    /// picked.
    void UploadCompleted();
    /// The route or object tools open: a page that lists set F's files goes back to "from file".
    void LeaveFilesMode();
    /// The 3D presentation was switched: a delete that was chosen gives way to "from file".
    void ThreeDSwitched();
    /// Names the works in the language chosen; the work chosen stays chosen.
    void Translate(const LanguageFile& file);

    // The files page of data set F: the files imported into it, one entry each.
    void SetFileList(const QStringList& entries);
    QStringList FileList() const;
    /// An import into set F has succeeded. An entry that is listed already stays where it is.
    void AddImportedFile(const QString& entry);
    /// The objects that these entries brought have been deleted.
    void RemoveFiles(const QStringList& entries);

Q_SIGNALS:
    /// Depth recording has been switched off: the tile in memory is to be stored.
    void DepthRecordingStopped();
    void ExecuteWanted(const kestrova::DataRequest& request);
    /// The operation changed while an area was being picked: the picking ends.
    void AreaPickEnded();
    void InfoWanted();
    /// `ckDbAClick`: the operator chose another user data set, 0 for A to 5 for F; `ActiveDataSetMask` holds it.
    void DataSetChosen(int set);
    /// `ckDbxAClick` .. `ckDbxFClick`: `ExtraDataSetMask` holds the sets now drawn beside the one in use.
    void ExtraDataSetsChosen();
    /// "Del ALL": data set F is to be emptied.
    void AllFilesDeleteWanted();
    /// "Del SEL": the objects that these entries' files brought are to be deleted.
    void FilesDeleteWanted(const QStringList& entries);
    /// "OK": the list is to be kept.
    void FileListClosed(const QStringList& entries);

private:
    void FillOperations();
    void rgDataDataChange(int entry);
    void rbDataAllClick();
    QLayout* MakeDataSets();
    QFrame* MakeFilesPage();
    /// While depths are recorded into one seabed file, no set of the other may be chosen.
    void UpdateDataSetLocks();
    DataOperation OperationOf(int entry) const;

    ShownKinds shown_;
    QComboBox* operations_;
    QComboBox* depth_save_ = nullptr;
    std::array<QCheckBox*, static_cast<std::size_t>(DataKind::kCount)> kinds_{};
    QRadioButton* all_;
    QRadioButton* shown_only_;
    QCheckBox* area_;
    QDateEdit* copy_from_;
    QCheckBox* old_format_;
    std::array<QRadioButton*, 6> data_sets_{};
    std::array<QCheckBox*, 6> extra_sets_{};
    QPushButton* files_button_ = nullptr;
    QFrame* files_page_ = nullptr;
    QListWidget* files_ = nullptr;
    QPushButton* delete_all_ = nullptr;
    QPushButton* delete_selected_ = nullptr;
    struct OperationTexts {
        QString to_file = "to file";
        QString from_file = "from file";
        QString to_first = "to 1";  ///< The consoles' own names go in their place, where they have one.
        QString to_second = "to 2";
        QString erase = "Delete";
    } operation_texts_;
    std::vector<int> peer_numbers_;  ///< Of each entry that sends, from 0.
};

}  // namespace kestrova
