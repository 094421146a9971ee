/// The small panels over the chart that go with bearings.
#pragma once

#include <optional>

#include "core/state/bearing_state.h"
#include "geo/cpa.h"
#include "widgets/windows/floating_panel.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace kestrova {

class MessageTexts;

/// When own ship would be at the pointer.
class EtaPanel : public FloatingPanel {
public:
    explicit EtaPanel(PanelHost& host);
    void ShowTime(const QString& text);

private:
    QLabel* time_;
};

/// How near own ship will pass the pointer, and when.
class CpaPanel : public FloatingPanel {
public:
    explicit CpaPanel(PanelHost& host);
    void ShowApproach(const ClosestApproach& approach);

private:
    QLabel* cpa_;
    QLabel* tcpa_;
};

/// `pnBrgHint`: what the mouse buttons do.
class BearingHintPanel : public FloatingPanel {
public:
    explicit BearingHintPanel(PanelHost& host);
    /// The bearing tool's: the centre button keeps the line, the right one holds its end or offers a route.
    void ShowBearingButtons(const QString& right_action);
    /// While areas to delete are picked: the centre button pans, the right one gives up.
    void ShowAreaPick();

private:
    void Show(const QString& middle_action, const QString& right_action);

    QLabel* middle_;
    QLabel* right_;
};

/// Takes the bearing of a line's first point, as it was observed from the ship.
class CrossPanel : public FloatingPanel {
    Q_OBJECT

public:
    explicit CrossPanel(PanelHost& host);

    /// It opens empty and takes the digits. `point` is a pixel of the host's surface.
    void ShowBeside(QPoint point);
    /// Nothing while it is hidden, empty or 0.
    std::optional<double> Bearing() const;

Q_SIGNALS:
    void Typed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
};

/// `pnEBL1`, `pnEBL2`, `pnVRM1` or `pnVRM2`.
class MarkerPanel : public FloatingPanel {
public:
    enum class Kind { kEbl, kVrm };

    MarkerPanel(PanelHost& host, Kind kind, int number, Marker& marker, const MessageTexts& texts);

    /// Shows or hides it too.
    void Refresh();

private:
    MarkerPanel(PanelHost& host, Kind kind, const QString& name, Marker& marker, const MessageTexts& texts);

    const Marker& marker_;
    const MessageTexts& texts_;
    QLabel* lamp_;
    QLabel* value_;
    QAbstractButton* unit_ = nullptr;  ///< Range markers only.
};

}  // namespace kestrova
