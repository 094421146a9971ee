/// Lets the operator choose a file or a folder without stopping the watch.
#pragma once

#include <QDir>
#include <functional>

#include "widgets/windows/floating_window.h"

class QLineEdit;
class QListWidget;

namespace kestrova {

struct FileRequest {
    enum class Mode { kOpen, kSave, kFolder };

    Mode mode = Mode::kOpen;
    QString title{};
    QString folder{};        ///< Where it starts; the nearest folder above it if it does not exist.
    QStringList patterns{};  ///< Such as "*.lst"; none shows every file. A saved name gets the first one's extension.
    QString name{};          ///< The name offered for saving.
    QList<std::pair<QString, QString>> places{};  ///< Caption and path of each short cut, such as the drives.
    /// Caption and patterns (such as "*.grb;*.xml") of each file type that the operator can choose; the chosen one
    /// takes the place of `patterns`.
    QList<std::pair<QString, QString>> types{};
    int type = 0;
    std::function<void(int)> type_chosen{};
};

class FileChooser : public FloatingWindow {
    Q_OBJECT

public:
    /// Opens a modal chooser that deletes itself. `chosen` gets the whole path, and is not called on Cancel.
    /// Saving over a file has been confirmed by then.
    static FileChooser* Choose(PanelHost& host, const FileRequest& request, std::function<void(const QString&)> chosen);

private:
    FileChooser(PanelHost& host, const FileRequest& request, std::function<void(const QString&)> chosen);

    void Enter(const QString& folder);
    QWidget* MakeTypeList();
    void Accept();
    void Explain(const QString& problem);

    FileRequest request_;
    std::function<void(const QString&)> chosen_;
    QDir folder_;
    QString replace_offered_;
    QLineEdit* path_;
    QListWidget* entries_;
    QLineEdit* name_;
    QLabel* problem_;
    QPushButton* accept_;
};

}  // namespace kestrova
