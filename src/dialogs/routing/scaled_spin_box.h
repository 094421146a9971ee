/// An up-down of the routing window whose position stands for a scaled value, shown in its own edit.
#pragma once

#include <QRegularExpression>
#include <QSpinBox>
#include <cmath>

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

protected:
    QString textFromValue(int value) const override { return Format(format_, value * scale_); }
    int valueFromText(const QString& text) const override {
        return static_cast<int>(
            std::lround(FormNumber(QString(text).remove(QRegularExpression("[^0-9.,-]"))) / scale_));
    }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

private:
    double scale_;
    const char* format_;
};

}  // namespace kestrova
