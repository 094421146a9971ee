/// The Screenshots window: takes pictures of the whole screen, lists those kept in the Screens folder, shows one and
/// exports a choice of them.
#pragma once

#include <QDateTime>
#include <vector>

#include "platform/program_folder.h"
#include "widgets/windows/floating_window.h"

class QListWidget;
class QPushButton;

namespace kestrova {

class LanguageFile;

class Prompts;

/// Where a screenshot is shown: the picture viewer of the main window.
struct PictureViewer {
    std::function<bool(const QString& path, const QString& caption)> show;  ///< False when it is no picture.
    std::function<void()> hide;
    std::function<bool()> shown;
};

struct ScreenshotEntry {
    QString name;  ///< In the Screens folder.
    QDateTime time;
};

/// "yymmddhhnnss.jpg"
QString ScreenshotName(const QDateTime& time);
/// The pictures in the folder whose names give a date and time, oldest first, at most the last 100.
std::vector<ScreenshotEntry> ListScreenshots(const QString& folder);
/// "dd.mmm yy\thh:nn:ss", such as "28.Sep 15\t23:45:35"
QString ScreenshotLabel(const QDateTime& time);

struct ExportOutcome {
    int copied = 0;
    QString error;  ///< Why the copy after the last one failed; empty when none did.
};
/// Writes a picture of the whole screen into the Screens folder, named by the time. The reason when it could not.
QString SaveScreenshot(const ProgramFolder& folder, const QDateTime& now);

/// One name goes to `chosen` itself; several go under their own names into its folder. Stops at the first failure.
ExportOutcome ExportScreenshots(const QString& folder, const QStringList& names, const QString& chosen);

class TScreenDlg : public FloatingWindow {
    Q_OBJECT

public:
    /// `take` writes a picture of the screen into the folder, and says why it could not.
    using TakeScreenshot = std::function<QString()>;

    TScreenDlg(PanelHost& host, const ProgramFolder& folder, Prompts& prompts, PictureViewer viewer,
               TakeScreenshot take);

    void FillList();
    void Update();
    const std::vector<ScreenshotEntry>& Entries() const { return entries_; }
    /// The export after the operator has chosen where to.
    void ExportTo(const QString& chosen);
    /// The captions that the list and screenshot buttons change between.
    void Translate(const LanguageFile& file);

private:
    void ButtonListClick();
    void ButtonShowScreenClick();
    void ButtonScreenshotClick();
    void ListBoxScreensClick();
    void ShowInViewer(int row);
    QStringList SelectedNames() const;
    QString ScreensFolder() const;
    bool ListShown() const;

    ProgramFolder folder_;
    Prompts& prompts_;
    PictureViewer viewer_;
    TakeScreenshot take_;
    std::vector<ScreenshotEntry> entries_;  ///< Row i of the list is entry i.
    struct Captions {
        QString show_list = "Show List";
        QString hide_list = "Hide List";
        QString take = "Take Screenshot";
        QString export_ = "Export";
    } captions_;
    bool listed_ = false;
    QListWidget* list_;
    QPushButton* list_button_;
    QPushButton* show_button_;
    QPushButton* screenshot_button_;
    QPushButton* close_button_;
};

}  // namespace kestrova
