/// The outcomes that the weather model's operations report to the manager and the weather window.
#pragma once

namespace kestrova {

enum class WeatherResult {
    kOk,
    kFalse,  ///< Done, but nothing applies (a parameter without a unit choice).
    kFail,   ///< A listed parameter with a unit it does not offer.
    kInvalidArg,
    kAbort,       ///< Nothing loaded yet, or no view bound.
    kUnexpected,  ///< The settings file could not be opened or written.
};

}  // namespace kestrova
