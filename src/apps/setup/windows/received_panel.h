/// A lamp for each link, and the latest sentence of each kind that has arrived on the selected one.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "apps/setup/windows/setup_context.h"

class QLabel;

namespace kestrova {

class ReceivedPanel : public QWidget {
public:
    explicit ReceivedPanel(SetupContext& context);

    void btnClearClick();
    void ShowLamps();
    /// The sheet of lines is cream while a network test is started, and the face colour once it is ended.
    void ShowNetworkTest(NetworkTester::Toggled toggled);
    /// Cream for a row whose line is listened to (a serial port), the face colour for one that waits for its test.
    void ShowRowKind(bool network);

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kLineCount = 15;

    void PaintSheet();

    QLayout* MakeLamps();
    QWidget* MakeLines();
    void ShowSentenceName(const QString& line);

    SetupContext& context_;
    std::array<QLabel*, kSerialPortCount + 1> lamps_{};  ///< The last is the network's.
    QWidget* sheet_ = nullptr;
    NetworkTester::Toggled network_test_ = NetworkTester::Toggled::kNothing;
    std::array<QLabel*, kLineCount> lines_{};
    QStringList addresses_;  ///< Of the lines that are taken. The last line serves all further ones.
};

/// The ground of the lines and of the sensor table while their serial lines are listened to: `field` (the scheme's
/// field colour when none) with a touch of cream.
QColor CreamGround(std::optional<QColor> field = std::nullopt);

/// Fills a label with a signal colour of the scheme, in `ink` or else in the text colour made legible on it.
void FillLabel(QLabel* label, const QColor& ground, const QColor& ink = {});

}  // namespace kestrova
