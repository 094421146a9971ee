/// The geodetic datums that a position may be given in, and the shift of a position between one of them and WGS 84.
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "geo/position.h"

namespace kestrova {

/// Datums are numbered from 1, in the order of the lists that offer them: 1 is WGS 72, 2 WGS 84.
inline constexpr int kWgs72Datum = 1;
inline constexpr int kWgs84Datum = 2;
int GeodeticDatumCount();
/// Empty for a number outside 1 to GeodeticDatumCount().
QString GetGeodeticDatumTypeName(int datum);

/// Shifts positions with the transformations of the projection library. It keeps one transformation per datum, made
/// when first needed, so one shifter belongs to one thread.
class DatumShifter {
public:
    DatumShifter();
    DatumShifter(const DatumShifter&) = delete;
    DatumShifter& operator=(const DatumShifter&) = delete;
    ~DatumShifter();

    /// From the datum to WGS 84. A datum that is not known, or that the library cannot shift, leaves it as it is.
    LatLon ToWgs84(int datum, LatLon position);
    LatLon FromWgs84(int datum, LatLon position);

private:
    struct Transformation;
    Transformation* TransformationOf(int datum);

    struct Context;
    std::unique_ptr<Context> context_;
    std::map<int, std::unique_ptr<Transformation>> transformations_;
};

}  // namespace kestrova
