/// The chart loader's three small modal windows.
#pragma once

#include <functional>
#include <optional>

#include "widgets/windows/floating_window.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kestrova {

inline constexpr char kLoaderName[] = "Lodex Chart Loader";
inline constexpr char kLoaderVersion[] = "2.6.2";

/// Which program the loader is part of.
enum class LoaderHome { kMainProgram, kChartInstaller };

/// Asks which data server issued a permit file that names none.
class TDataServerQueryWin : public FloatingWindow {
public:
    explicit TDataServerQueryWin(PanelHost& host);

    /// `answer` gets the code, or nothing when the loading is cancelled.
    void Ask(std::function<void(std::optional<QString>)> answer);

private:
    void ListDataServersClick();
    void CheckBoxManualClick();
    void EditDSChange();
    void Answer(const std::optional<QString>& code);

    std::function<void(std::optional<QString>)> answer_;
    QListWidget* servers_;
    QCheckBox* manual_;
    QLineEdit* code_;
    QPushButton* continue_;
};

/// Shows the user permit; in the chart installer also the program's name and version.
class TAboutWin : public FloatingWindow {
    Q_OBJECT

public:
    TAboutWin(PanelHost& host, LoaderHome home);

    void ShowPermit(const QString& user_permit);

Q_SIGNALS:
    void SaveWanted();

private:
    QLabel* permit_;
};

class TFormReadme : public FloatingWindow {
public:
    explicit TFormReadme(PanelHost& host);

    void ShowText(const QString& text);

private:
    QPlainTextEdit* memo_;
};

}  // namespace kestrova
