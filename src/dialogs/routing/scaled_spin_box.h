/// An up-down of the routing window whose position stands for a scaled value, shown in its own edit.
#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/text.h"

namespace kestrova {

class ScaledSpinBox : public QSpinBox {
public:
    ScaledSpinBox(const QString& name, int minimum, int maximum, double scale, const char* format)
        : scale_(scale), format_(format) {
        setObjectName(name);
        setRange(minimum, maximum);
        setWrapping(true);
        setAccelerated(true);
    }

    /// Takes the position nearest to the value that the range has, while the edit says the value itself: a limit
    /// beyond the range (99 for none) reads as it is. A step goes on from that position.
    void ShowValue(double value) {
        shown_ = value;
        setValue(PositionOf(value));
        lineEdit()->setText(textFromValue(this->value()));
    }
    /// Only the buttons, the keys and the wheel change it.
    void SetTextReadOnly() { lineEdit()->setReadOnly(true); }

    void stepBy(int steps) override {
        shown_.reset();
        QSpinBox::stepBy(steps);
    }

protected:
    QString textFromValue(int value) const override {
        return Format(format_, shown_ && value == PositionOf(*shown_) ? *shown_ : value * scale_);
    }
    int valueFromText(const QString& text) const override {
        return static_cast<int>(
            std::lround(FormNumber(QString(text).remove(QRegularExpression("[^0-9.,-]"))) / scale_));
    }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

private:
    int PositionOf(double value) const {
        return static_cast<int>(std::clamp(std::floor(value / scale_), double(minimum()), double(maximum())));
    }

    double scale_;
    const char* format_;
    std::optional<double> shown_;
};

}  // namespace kestrova
