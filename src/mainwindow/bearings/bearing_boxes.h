/// The side-panel boxes that show, or take, a bearing and a distance.
#pragma once

#include <QWidget>
#include <optional>

#include "core/colours/chart_colours.h"
#include "core/state/bearing_state.h"
#include "geo/geodesy.h"

class QAbstractButton;
class QDial;
class QGridLayout;
class QLabel;

namespace kestrova {

class BearingTool;
class LiveField;
class MessageTexts;

/// The two buttons that go with a bearing and a distance: true or relative, miles or metres.
class UnitButtons {
public:
    UnitButtons(const QString& reference_name, const QString& unit_name, BearingTool& tool, ReadoutUnits& units,
                const MessageTexts& texts);

    void Refresh(const QString& unit_caption);

    QAbstractButton* const reference;
    QAbstractButton* const unit;

private:
    const ReadoutUnits& units_;
    const MessageTexts& texts_;
};

class BearingDistanceBox : public QWidget {
public:
    /// The objectNames of its controls, and its two captions.
    struct Names {
        QString box, bearing, distance, reference, unit, bearing_caption, distance_caption;
    };

    BearingDistanceBox(const Names& names, BearingTool& tool, ReadoutUnits& units, const MessageTexts& texts);

    /// Dashes when there is nothing to measure.
    void ShowBearingDistance(const std::optional<RangeBearing>& way);
    /// Two lines of large figures in place of one of small ones.
    void SetLarge(bool large);
    /// The figures in this colour; with none, as plain text.
    void Highlight(std::optional<ColourRole> colour);

private:
    const ReadoutUnits& units_;
    UnitButtons buttons_;
    QLabel* bearing_caption_;
    QLabel* bearing_;
    QLabel* distance_caption_;
    QLabel* distance_;
    QGridLayout* grid_;
    std::optional<bool> large_;
    std::optional<ColourRole> highlight_;
};

/// `BrgPanelY`: the bearing tool's line by knob, by steps or by typing.
class BearingEntryBox : public QWidget {
public:
    BearingEntryBox(BearingTool& tool, BearingState& state, const MessageTexts& texts);

    void Refresh();

private:
    /// The field's units in a mile.
    double UnitsPerMile() const;

    const BearingState& state_;
    UnitButtons buttons_;
    QDial* knob_;
    LiveField* ebl_;
    LiveField* vrm_;
};

}  // namespace kestrova
