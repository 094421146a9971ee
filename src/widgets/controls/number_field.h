/// A number that is typed or stepped.
#pragma once

#include <QDoubleSpinBox>

namespace kestrova {

struct NumberRange {
    double minimum = 0;
    double maximum = 100;
    int decimals = 0;
    double step = 0;            ///< 0: one of the last digit.
    QString unit{};             ///< Shown after the number, as it stands: " kn", "°".
    bool wraps = false;         ///< Stepping past one end comes in at the other, as for a course.
    bool signed_text = false;   ///< "+2" rather than "2", as for a zone; a typed "+" is taken.
    bool rounds_typed = false;  ///< A whole-number field takes a typed fraction, rounded: "12,6" is 13.
};

/// Takes a point or a comma, and always shows a point. Enter hands the keys back to the chart.
class NumberField : public QDoubleSpinBox {
    Q_OBJECT

public:
    NumberField(const QString& name, const NumberRange& range, const QString& hint = {});

    /// For the program's own changes: does not emit Edited, and leaves alone what the operator is typing.
    void SetValue(double value);
    /// The value in units of its last digit, as settings and records hold it: 4.5 with one decimal is 45.
    int Scaled() const;
    void SetScaled(int value);
    /// Shows a text that differs from the value, as a step made while typing leaves what was typed. The value stays
    /// until the operator types or steps again.
    void ShowText(const QString& text);
    /// What Enter does: what has been typed takes effect and is shown in the field's own format, and outside a
    /// window the keys go back to the chart.
    void Commit();
    /// Inside one of the floating windows, whose Enter goes on to its default button.
    bool IsInWindow() const;

Q_SIGNALS:
    /// The operator has stepped it, or has finished typing another value.
    void Edited(double value);
    /// A key other than Enter has been typed into it.
    void Typed();

protected:
    QValidator::State validate(QString& text, int& position) const override;
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool setting_ = false;
    bool signed_text_ = false;
    bool rounds_typed_ = false;
};

}  // namespace kestrova
