/// The box of the side panel that shows own ship's position, course and speed.
#pragma once

#include <QWidget>
#include <array>

#include "navigation/own_ship/own_ship_texts.h"

class QLabel;

namespace kestrova {

class Readout;

/// Two forms, one shown at a time: `GpsPanel` with the position, and `GpsPanelX` with courses and speeds alone, which
/// leaves the boxes below more room. A click on either shows the other.
class OwnShipPanel : public QWidget {
    Q_OBJECT

public:
    OwnShipPanel();

    void Show(const OwnShipTexts& texts);
    /// Compact, courses and speeds have their captions beside them: for a low screen that shows much besides.
    void SetCompact(bool compact);
    /// Shows `GpsPanelX` in place of `GpsPanel`, or again `GpsPanel`.
    void GpsPanelClick();

private:
    /// COG, SOG, heading and speed through water.
    using Courses = std::array<Readout*, 4>;

    QWidget* MakeForm(const QString& name, QWidget* position, const Courses& courses);
    void Relayout();

    QWidget* full_;
    QWidget* folded_;
    QLabel* fix_type_;
    QLabel* satellites_;
    QLabel* latitude_;
    QLabel* longitude_;
    std::array<Courses, 2> courses_;  ///< Of each form, written together.
};

}  // namespace kestrova
