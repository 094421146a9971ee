/*
 * Adapts a spin box so that the operator's changes can be told from the program's, and so that
 * typed text may hold a comma, a plus sign or a fraction to be rounded. A change of value is
 * passed on as Edited unless setting_ is up. Typed text goes through validate and valueFromText,
 * and textFromValue writes the result back, so the three must agree on what they accept.
 */
#include "widgets/controls/number_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

namespace kestrova {

NumberField::NumberField(const QString& name, const NumberRange& range, const QString& hint)
    : signed_text_(range.signed_text), rounds_typed_(range.rounds_typed && range.decimals == 0) {
    setObjectName(name);
    setToolTip(hint);
    setLocale(QLocale::c());
    setDecimals(range.decimals);
    setRange(range.minimum, range.maximum);
    // Two decimals without a step give 10 to the power -2, or 0.01; no decimals give 1.
    setSingleStep(range.step > 0 ? range.step : std::pow(10.0, -range.decimals));
    setSuffix(range.unit);
    setWrapping(range.wraps);
    setAlignment(Qt::AlignRight);
    setAccelerated(true);
    // Otherwise typing 125 would emit Edited for 1, 12 and 125.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!setting_) Q_EMIT Edited(value);
    });
}

void NumberField::SetValue(double value) {
    // A value refused here is not kept for later; the caller has to set it again.
    if (hasFocus() && lineEdit()->isModified()) return;
    setting_ = true;
    setValue(value);
    setting_ = false;
}

int NumberField::Scaled() const {
    // Rounded, not cut: 4.35 times 100 comes out just below 435 in binary.
    return qRound(value() * std::pow(10.0, decimals()));
}

void NumberField::SetScaled(int value) {
    SetValue(value / std::pow(10.0, decimals()));
}

void NumberField::ShowText(const QString& text) {
    // Quietly, or the field would take the text for its value at the next step.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
}

QValidator::State NumberField::validate(QString& text, int& position) const {
    text.replace(',', '.');
    const qsizetype point = rounds_typed_ ? text.indexOf('.') : -1;
    if (point < 0) return QDoubleSpinBox::validate(text, position);
    // The fraction is rounded away when the value is taken: the whole part decides.
    qsizetype end = point + 1;
    while (end < text.size() && text[end].isDigit()) ++end;
    // For "12.6 kn" the base class judges "12 kn". Only this copy loses the fraction, so
    // valueFromText can still round it.
    QString whole = text.left(point) + text.mid(end);
    int whole_position = static_cast<int>(std::min<qsizetype>(position, whole.size()));
    return QDoubleSpinBox::validate(whole, whole_position);
}

QString NumberField::textFromValue(double value) const {
    const QString text = QDoubleSpinBox::textFromValue(value);
    return signed_text_ && value >= 0 ? '+' + text : text;
}

double NumberField::valueFromText(const QString& text) const {
    if (rounds_typed_ && text.contains('.')) {
        QString number = text;
        number.remove(suffix()).remove('+');
        // Halves go up, also below zero: 12.5 becomes 13 and -2.5 becomes -2.
        return std::floor(number.trimmed().toDouble() + 0.5);
    }
    return QDoubleSpinBox::valueFromText(signed_text_ ? QString(text).remove('+') : text);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    // Goes first, since on Enter the base class takes the typed value, and Edited must be out
    // before the focus moves.
    QDoubleSpinBox::keyPressEvent(event);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return Q_EMIT Typed();
    lineEdit()->setModified(false);
    // In a window Enter goes on to the default button. Elsewhere it must not go on to click the chart.
    if (IsInWindow()) return;
    window()->setFocus();
    event->accept();
}

void NumberField::Commit() {
    interpretText();
    lineEdit()->setModified(false);
    // Only a field that has the focus gives it away, so committing another one does not interrupt
    // the operator.
    if (hasFocus() && !IsInWindow()) window()->setFocus();
}

bool NumberField::IsInWindow() const {
    for (const QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        // Compares class names at run time, derived classes included, so renaming that class or
        // its namespace would make this false without a compile error.
        if (holder->inherits("kestrova::FloatingWindow")) return true;
    }
    return false;
}

}  // namespace kestrova
