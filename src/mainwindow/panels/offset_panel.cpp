/*
 * Edits the shared PositionOffset in minutes of arc and stores it in degrees. A typed value
 * reaches mePosOffsNChange through Edited; a step is first turned into a new field value, which
 * then takes the same path, so the stored figure matches the one displayed. Showing and hiding the
 * panel switches the offset's applied flag, while its degrees stay. A click announces number
 * entry, and an accepted value or hiding the panel ends it.
 */
#include "mainwindow/panels/offset_panel.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "navigation/own_ship/own_ship_placer.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

constexpr double kLargestOffsetMinutes = 9.999;
/// 0.001', a step of either field.
constexpr double kOffsetStepDegrees = 0.0000166666;

}  // namespace

/// Minutes of arc as "0.500' S". Its steps and its clicks go to the panel.
class OffsetField : public NumberField {
public:
    // The pattern takes at most one digit before the point or comma and three after it, then an
    // optional minute mark and one of the field's two letters, so 9.999 is the most that can be
    // typed. The value is set before the panel listens to Edited, so building the field does not
    // write the offset back.
    OffsetField(const QString& name, char positive, char negative, double degrees)
        : NumberField(name, {.minimum = -kLargestOffsetMinutes, .maximum = kLargestOffsetMinutes, .decimals = 3}),
          positive_(positive),
          negative_(negative),
          form_(Format(R"(^\s*(\d?(?:[.,]\d{0,3})?)'?\s*([%c%c]?)\s*$)", positive, negative),
                QRegularExpression::CaseInsensitiveOption) {
        setMinimumWidth(110);
        setValue(degrees * 60);
        lineEdit()->installEventFilter(this);
    }

    std::function<void(int direction)> stepped;
    std::function<void()> clicked;

    QChar Hemisphere() const { return value() < 0 ? negative_ : positive_; }
    // The base class's step is not called: the panel works out the new value from the stored
    // offset and sets it.
    void stepBy(int steps) override {
        if (stepped) stepped(steps);
    }

protected:
    QString textFromValue(double minutes) const override {
        return Format("%5.3f' %c", std::abs(minutes), minutes < 0 ? negative_ : positive_);
    }

    // The letter carries the sign: "1,5 s" in the latitude field gives -1.5. Without a letter the
    // value is positive, and empty text gives 0.
    double valueFromText(const QString& text) const override {
        const QRegularExpressionMatch parts = form_.match(text);
        const double minutes = parts.captured(1).replace(',', '.').toDouble();
        return parts.captured(2).toUpper() == QChar(negative_) ? -minutes : minutes;
    }

    // Text that does not match is Intermediate, never Invalid, so a keystroke is not refused while
    // the value is half typed.
    QValidator::State validate(QString& text, int&) const override {
        return form_.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Intermediate;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press still places the text cursor.
        if (event->type() == QEvent::MouseButtonPress && clicked) clicked();
        return NumberField::eventFilter(watched, event);
    }

private:
    char positive_;
    char negative_;
    QRegularExpression form_;
};

OffsetPanel::OffsetPanel(PanelHost& host, PositionOffset& offset)
    : FloatingPanel(host, "OffsetPanel"),
      offset_(offset),
      latitude_(new OffsetField("mePosOffsN", 'N', 'S', offset.degrees.lat)),
      longitude_(new OffsetField("mePosOffsE", 'E', 'W', offset.degrees.lon)) {
    setToolTip("Offset added to own position while this panel is shown");
    QLabel* heading = MakeLabel("txPosOffset", "Position offset", TextStyle::kHeading);
    heading->setAlignment(Qt::AlignCenter);
    heading->setMargin(4);
    SetNoticeColours(heading, NoticeColour::kPanel);
    QGridLayout* form = Form({
        {heading},
        {MakeLabel("txLatOffs", "Lat", TextStyle::kStrong), latitude_},
        {MakeLabel("txLonOffs", "Lon", TextStyle::kStrong), longitude_},
    });
    setLayout(form);

    latitude_->stepped = [this](int direction) { udLatOffsChangingEx(direction); };
    longitude_->stepped = [this](int direction) { udLonOffsChangingEx(direction); };
    for (OffsetField* field : {latitude_, longitude_}) {
        field->clicked = [this] { mePosOffsNClick(); };
        connect(field, &NumberField::Edited, this,
                [this, field](double minutes) { mePosOffsNChange(field->Hemisphere(), std::abs(minutes)); });
    }
    connect(this, &FloatingPanel::Shown, this, [&offset] { offset.applied = true; });
    connect(this, &FloatingPanel::Hidden, this, [this, &offset] {
        offset.applied = false;
        Q_EMIT NumberEntryChanged(false);
    });
}

void OffsetPanel::mePosOffsNClick() {
    Q_EMIT NumberEntryChanged(true);
}

// The letter picks both axis and sign, so the minutes must come in unsigned: 0.5 with S stores
// about -0.00833 degrees of latitude.
void OffsetPanel::mePosOffsNChange(QChar hemisphere, double minutes) {
    const double degrees = minutes / 60;
    if (hemisphere == 'N' || hemisphere == 'S') offset_.degrees.lat = hemisphere == 'N' ? degrees : -degrees;
    if (hemisphere == 'E' || hemisphere == 'W') offset_.degrees.lon = hemisphere == 'E' ? degrees : -degrees;
    Q_EMIT NumberEntryChanged(false);
}

// Setting the field shows the offset to 0.001', and that figure is the offset.
void OffsetPanel::udLatOffsChangingEx(int direction) {
    // One step up from 0.500' gives just under 0.501', which the field's three decimals round to
    // 0.501'. The argument is a factor, so ten steps at once move the offset by 0.010'.
    latitude_->setValue((offset_.degrees.lat + direction * kOffsetStepDegrees) * 60);
}

void OffsetPanel::udLonOffsChangingEx(int direction) {
    longitude_->setValue((offset_.degrees.lon + direction * kOffsetStepDegrees) * 60);
}

}  // namespace kestrova
