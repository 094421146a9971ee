/// Where the running console's controls are on its screen, from the same code laying out the same window here.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegularExpression>
#include <memory>

#include "geo/position.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {

class Helmdeck;
struct Areas;
struct Console;

/// A console of its own, on a copy of the other's settings without its ports, on a screen of the same size. Open here
/// what the operator opens there, and it tells where to click.
class ConsoleLayout {
public:
    explicit ConsoleLayout(const TempFolder& running);
    ~ConsoleLayout();

    bool Started() const { return started_; }
    /// Its own program folder.
    const TempFolder& Home() const { return home_; }
    Console& Shared();
    Areas& Built();

    /// The middle of the control that shows, in screen pixels. "OffDlg/ExitBtn" is the one inside that window.
    std::optional<QPoint> Centre(const QString& path);
    /// Clicks the control here too, so that what it opens there opens here, and gives its middle.
    std::optional<QPoint> Click(const QString& path);
    /// How the control looks here, and where it is.
    std::optional<std::pair<QImage, QRect>> Look(const QString& path);
    /// The middle of a menu's entry, once its button has been clicked. The entry is chosen here too.
    std::optional<QPoint> MenuEntry(const QString& button_path, const QString& entry);
    /// The middle of the tab of the pages there whose page holds the named one. That page is shown here too.
    std::optional<QPoint> Tab(const QString& pages_path, const QString& page);
    /// How many entries down (up when negative) the list's entry lies from the one chosen, which the keys of its open
    /// list step over. It is chosen here too.
    std::optional<int> StepsTo(const QString& path, const QString& entry);
    /// The middle of the list's first row whose text matches. The row is chosen here too.
    std::optional<QPoint> Row(const QString& path, const QRegularExpression& text);
    /// The control that shows there, for what only this side can tell of it.
    QWidget* Widget(const QString& path) { return Find(path); }
    /// Whether the box or button there is ticked, or down.
    std::optional<bool> IsChecked(const QString& path);
    /// Types the text into the control here, as the operator types it there.
    bool Type(const QString& path, const QString& text);
    bool Press(const QString& path, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    bool IsShown(const QString& name);
    /// How the label or button would look with that text in place of its own.
    std::optional<std::pair<QImage, QRect>> LookWith(const QString& path, const QString& text);
    /// Shows a window or panel that only a running voyage brings up, so that what is in it can be looked at; or hides
    /// it again.
    bool Reveal(const QString& name, bool shown = true);

    /// Where a place lies on the screen while the chart shows `centre`, north up, at the scale.
    std::optional<QPoint> ChartPixel(GeoPoint centre, double scale, GeoPoint place);
    /// Whether a click there meets the chart and no window over it.
    bool ChartAt(QPoint pixel);

private:
    QWidget* Find(const QString& path);

    TempFolder home_;
    ManualClock clock_;
    std::unique_ptr<Helmdeck> program_;
    bool started_ = false;
};

}  // namespace kestrova
