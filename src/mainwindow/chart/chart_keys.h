/// The keys that work anywhere in the main window.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class QKeyEvent;
class QWidget;

namespace kestrova {

class ChartPointer;
class CommandTable;
class ZoomController;
struct InteractionState;
struct ProgramState;
struct ViewState;

/// It gets the keys that no control in `form` has used, and none while a text is being typed.
class ChartKeys : public QObject {
    Q_OBJECT

public:
    /// Keeps the shift keys of the last key that it takes in `interaction`.
    ChartKeys(QWidget& form, const ProgramState& program, InteractionState& interaction);

    /// A key may have several handlers; they run in the order in which they were bound.
    void Bind(Qt::Key key, std::function<void()> handler) { handlers_.emplace(key, std::move(handler)); }
    /// The keys that stand for a button of the tool bars.
    void BindCommands(CommandTable& commands);
    /// The keys that pan, zoom and click.
    void BindChart(ChartPointer& pointer, ZoomController& zoom, const ViewState& view);
    /// Brings the chart system's own video back to the bridge display; false when it was showing already.
    void SetVideoReturn(std::function<bool()> switch_back) { video_return_ = std::move(switch_back); }

    /// False when the key is left alone. Every other key is used up, whether it is bound or not.
    bool FormKeyDown(const QKeyEvent& event);
    /// The characters "<" and ">" step the colour scheme whichever key gives them. FormKeyDown runs it for every key.
    bool FormKeyPress(const QString& text);

Q_SIGNALS:
    void OperatorActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// While the position offsets are shown, Left and Right are theirs.
    bool HoldsSidewaysKeys() const;
    /// While the cross-bearing entry is open, digits and Backspace are typed into it.
    bool GiveToCrossBearing(const QKeyEvent& event);
    /// After a key the main window has the focus again, unless the tool bar is hidden or the query window is open.
    void TakeFocusBack();

    QWidget& form_;
    const ProgramState& program_;
    InteractionState& interaction_;
    std::multimap<int, std::function<void()>> handlers_;
    std::function<bool()> video_return_;
    std::function<void(int)> daylight_step_;
};

}  // namespace kestrova
