/// Shows the state of the chart installation, and leads through installing, updating or removing a database.
#pragma once

#include "apps/setup/charts/database_choices.h"
#include "apps/setup/charts/drives.h"
#include "apps/setup/windows/setup_context.h"

class QComboBox;
class QRadioButton;
class QStackedWidget;

namespace kestrova {

class TWaitWin;

class ChartDatabasePage : public QWidget {
public:
    explicit ChartDatabasePage(SetupContext& context);

private:
    QWidget* MakeStartPage();
    QWidget* MakeDatabasePage();
    QWidget* MakeSourceRow();
    QWidget* MakeAlternatives();

    /// "Copy": the database page, which TabDBDBShow then fills.
    void btnInstallMapsClick();
    void TabDBMainShow();
    void TabDBDBShow();
    void btnReturnClick();
    void FillDrives();
    void DriveSelectChange(int index);
    /// The list is made afresh as it opens, since a medium may have come or gone; the chosen drive stays chosen.
    void DriveSelectDropDown();
    void Analyse(const QString& folder);
    void btnDBOverrideClick();
    void ListInstalledDBsClick();
    void FillInstalledList();
    /// Selects it again after the list was refilled, without making it current.
    void ReselectInstalled(const QString& name);
    void ShowDatabaseChoices();

    void btnDBExecuteClick();
    void Execute();
    void ShowResult(DatabaseResult result, const QString& details = {});
    /// After an operation, or a Start with nothing to do: nothing is current, and the page shows its titles only.
    void ResetPage();

    SetupContext& context_;
    SetupManager manager_;
    std::vector<ChartDrive> drives_;
    bool list_mode_ = false;  ///< An installed database is being picked, not a medium read.
    DatabaseOperation operation_ = DatabaseOperation::kInstall;

    TWaitWin* wait_;
    QStackedWidget* pages_;
    QLabel* done_mark_;
    QLabel* status_;
    QLabel* title_;
    QLabel* instruction_;
    QWidget* source_row_;
    QComboBox* drive_select_;
    QLabel* installed_caption_;
    QListWidget* installed_;
    QLabel* found_sign_;
    QLabel* found_header_;
    QLabel* found_text_;
    QWidget* alternatives_;
    std::array<QRadioButton*, 4> choices_{};  ///< By DatabaseOperation.
    QLabel* protected_text_;
    QPushButton* pick_installed_;
    QPushButton* start_;
};

}  // namespace kestrova
