/// Where the running console's controls are on its screen, from the same code laying out the same window here.
#pragma once

#include <QImage>
#include <QPoint>
#include <memory>

#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {

class Helmdeck;
struct Console;

/// A console of its own, on a copy of the other's settings without its ports, on a screen of the same size. Open here
/// what the operator opens there, and it tells where to click.
class ConsoleLayout {
public:
    explicit ConsoleLayout(const TempFolder& running);
    ~ConsoleLayout();

    bool Started() const { return started_; }
    Console& Shared();

    /// The middle of the control that shows, in screen pixels. "OffDlg/ExitBtn" is the one inside that window.
    std::optional<QPoint> Centre(const QString& path);
    /// Clicks the control here too, so that what it opens there opens here, and gives its middle.
    std::optional<QPoint> Click(const QString& path);
    /// How the control looks here, and where it is.
    std::optional<std::pair<QImage, QRect>> Look(const QString& path);
    /// The middle of a menu's entry, once its button has been clicked.
    std::optional<QPoint> MenuEntry(const QString& button_path, const QString& entry);

private:
    QWidget* Find(const QString& path);

    TempFolder home_;
    ManualClock clock_;
    std::unique_ptr<Helmdeck> program_;
    bool started_ = false;
};

}  // namespace kestrova
