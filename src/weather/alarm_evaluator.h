/// Judges forecast values against the alarm-condition text of the enabled alarm sets.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kestrova {

/// The weather alarm state of a place.
enum class WeatherAlarmState : std::int32_t {
    kUnknown = 0,  ///< Some term of every set lacks a value.
    kNoAlarm = 1,
    kAlarm = 2,
    kCyclone = 3,
};

/// Values given since the last Reset count together: a set raises the alarm when each of its terms holds.
class WeatherAlarmEvaluator {
public:
    /// "4,15,>,10.750000&10,25,>,4.000000|1,5,<,98000.000000": sets by "|", terms by "&", values in the forecast's
    /// base unit. False, with no condition kept, for a text that cannot be read.
    bool SetCondition(const QString& text);
    bool HasCondition() const { return !sets_.empty(); }
    void Reset() { values_.clear(); }
    WeatherAlarmState Evaluate(int parameter, int quantity, double value);
    WeatherAlarmState State() const;

private:
    struct Term {
        int parameter = 0;
        int quantity = 0;
        int relation = 0;  ///< As the alarm model numbers them.
        double value = 0;
    };

    std::vector<std::vector<Term>> sets_;
    std::map<std::pair<int, int>, double> values_;
};

}  // namespace kestrova
