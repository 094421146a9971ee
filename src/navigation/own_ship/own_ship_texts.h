/// What the own-ship panel says of position, course and speed, and of where they come from.
#pragma once

#include <QString>

namespace kestrova {

struct OwnShipState;

struct ReadoutText {
    QString value = "---";
    QString source{};   ///< Such as "(btm)".
    bool live = false;  ///< Greyed when its sensor has stopped.

    bool operator==(const ReadoutText&) const = default;
};

struct OwnShipTexts {
    QString fix_type = "none";  ///< `txGPS`
    QString fix_hint{};
    bool fix_warning = false;  ///< The navigational status is in doubt.
    QString satellites{};      ///< `txSats`
    QString satellites_hint{};
    QString latitude = "---";
    QString longitude = "---";
    bool position_live = false;
    ReadoutText cog{}, sog{}, heading{}, stw{};  ///< Courses carry their degree sign; speeds no unit.

    bool operator==(const OwnShipTexts&) const = default;
};

OwnShipTexts DescribeOwnShip(const OwnShipState& ship, bool replay = false);

}  // namespace kestrova
