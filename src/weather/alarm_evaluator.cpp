/*
 * Turns the alarm-condition text into sets of comparisons and judges forecast values against them.
 * Values gather one at a time under their parameter and quantity, and the state is worked out
 * afresh from all of them after each. Sets are alternatives, the terms within one must all hold,
 * and a missing value leaves a set open unless another of its terms already fails. SetCondition
 * comes first, since it also drops the values gathered so far.
 */
#include "weather/alarm_evaluator.h"

#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

// By relation code, 1 to 6; the longer symbols first where one begins another is not needed: fields are whole.
constexpr std::array<const char*, 6> kSymbols{">", "<", ">=", "<=", "=", "!="};

std::optional<int> RelationOf(const QString& symbol) {
    for (std::size_t i = 0; i < kSymbols.size(); ++i) {
        if (symbol == kSymbols[i]) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// The whole trimmed text must be a finite number: "10.75m" and "inf" give none.
std::optional<double> NumberOf(const QString& text) {
    const std::string bytes = text.trimmed().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (error != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool Holds(int relation, double value, double limit) {
    switch (relation) {
        case kAbove: return value > limit;
        case kBelow: return value < limit;
        case kAboveOrEqual: return value >= limit;
        case kBelowOrEqual: return value <= limit;
        case kEqual: return value == limit;
        case kNotEqual: return value != limit;
        default: return false;
    }
}

}  // namespace

// Old sets and values go before parsing, and the new sets are built aside, so a bad term leaves no
// condition at all. An empty text gives no sets and still succeeds.
bool WeatherAlarmEvaluator::SetCondition(const QString& text) {
    sets_.clear();
    values_.clear();
    std::vector<std::vector<Term>> sets;
    for (const QString& set_text : text.split('|', Qt::SkipEmptyParts)) {
        std::vector<Term> terms;
        for (const QString& term_text : set_text.split('&', Qt::SkipEmptyParts)) {
            const QStringList fields = term_text.split(',');
            if (fields.size() != 4) return false;
            const auto parameter = NumberOf(fields[0]);
            const auto quantity = NumberOf(fields[1]);
            const auto relation = RelationOf(fields[2].trimmed());
            const auto value = NumberOf(fields[3]);
            if (!parameter || !quantity || !relation || !value) return false;
            terms.push_back({static_cast<int>(*parameter), static_cast<int>(*quantity), *relation, *value});
        }
        if (!terms.empty()) sets.push_back(std::move(terms));
    }
    sets_ = std::move(sets);
    return true;
}

WeatherAlarmState WeatherAlarmEvaluator::Evaluate(int parameter, int quantity, double value) {
    // A second value for the same pair replaces the first.
    values_[{parameter, quantity}] = value;
    return State();
}

WeatherAlarmState WeatherAlarmEvaluator::State() const {
    if (values_.empty()) return WeatherAlarmState::kUnknown;
    bool every_set_judged = true;
    for (const std::vector<Term>& terms : sets_) {
        bool all_hold = true;
        bool one_fails = false;
        for (const Term& term : terms) {
            const auto found = values_.find({term.parameter, term.quantity});
            if (found == values_.end()) {
                all_hold = false;
                continue;
            }
            if (!Holds(term.relation, found->second, term.value)) {
                all_hold = false;
                one_fails = true;
            }
        }
        if (all_hold) return WeatherAlarmState::kAlarm;
        // One failing term settles a set even if another lacks its value: with A false and B
        // missing it cannot hold, so it does not keep the state unknown.
        every_set_judged = every_set_judged && one_fails;
    }
    return every_set_judged ? WeatherAlarmState::kNoAlarm : WeatherAlarmState::kUnknown;
}

}  // namespace kestrova
