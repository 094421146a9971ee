/// scrubber's window: a welcome page, the backup, the progress of the repair and its outcome, above the log.
#pragma once

#include <QWidget>
#include <optional>

#include "apps/scrubber/folder_repair.h"
#include "widgets/windows/message_boxes.h"
#include "widgets/windows/panel_host.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;

namespace kestrova {

class ScrubberWindow : public QWidget, private RepairView {
    Q_OBJECT

public:
    /// `worker` is the full path of scrubworker.
    ScrubberWindow(QString root, QString worker);

    void ButtonStartClick();
    void ButtonSkipBackupClick();
    void ButtonDoBackupClick();
    void ButtonQuitClick() { close(); }
    /// Where the backup goes, as the folder chooser would have given it.
    void BackUpTo(const QString& destination);
    Prompts& Boxes() { return boxes_; }
    bool IsRunning() const { return running_; }

private:
    void SetProgressText(const QString& text) override;
    void AdvanceProgress(int steps) override;
    void ShowErrorPage(const QString& text) override;
    bool IsErrorPageShown() const override;
    void Repaint() override;
    void AskToBegin();
    void Begin();
    void ShowLog();
    QWidget* MakePage(const char* name, QLabel* text, std::initializer_list<QWidget*> controls);

    QString root_;
    RepairLog log_;
    PlainHost host_{this};
    MessageBoxes boxes_{host_};
    bool detailed_ = false;
    FolderRepair repair_;
    QStackedWidget* pages_;
    QWidget* welcome_;
    QWidget* backup_;
    QWidget* error_page_;
    QWidget* progress_page_;
    QLabel* error_text_;
    QLabel* progress_text_;
    QProgressBar* progress_;
    QCheckBox* detailed_box_;
    QPlainTextEdit* memo_;
    std::optional<QString> destination_;
    bool overwrite_confirmed_ = false;
    bool running_ = false;
};

}  // namespace kestrova
