#include "mainwindow/panels/offset_panel.h"

#include <QRegularExpression>

#include "navigation/own_ship/own_ship_placer.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

constexpr double kLargestOffsetMinutes = 9.999;

/// Minutes of arc as "0.500' S".
class OffsetField : public NumberField {
public:
    OffsetField(const QString& name, char positive, char negative, double& degrees)
        : NumberField(name, {.minimum = -kLargestOffsetMinutes, .maximum = kLargestOffsetMinutes, .decimals = 3}),
          positive_(positive),
          negative_(negative),
          form_(Format(R"(^\s*(\d?(?:[.,]\d{0,3})?)'?\s*([%c%c]?)\s*$)", positive, negative),
                QRegularExpression::CaseInsensitiveOption) {
        setMinimumWidth(110);
        setValue(degrees * 60);
        connect(this, &NumberField::Edited, this, [&degrees](double minutes) { degrees = minutes / 60; });
    }

protected:
    QString textFromValue(double minutes) const override {
        return Format("%5.3f' %c", std::abs(minutes), minutes < 0 ? negative_ : positive_);
    }

    double valueFromText(const QString& text) const override {
        const QRegularExpressionMatch parts = form_.match(text);
        const double minutes = parts.captured(1).replace(',', '.').toDouble();
        return parts.captured(2).toUpper() == QChar(negative_) ? -minutes : minutes;
    }

    QValidator::State validate(QString& text, int&) const override {
        return form_.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    char positive_;
    char negative_;
    QRegularExpression form_;
};

}  // namespace

OffsetPanel::OffsetPanel(PanelHost& host, PositionOffset& offset) : FloatingPanel(host, "OffsetPanel") {
    setToolTip("Offset added to own position while this panel is shown");
    QLabel* heading = MakeLabel("txPosOffset", "Position offset", TextStyle::kHeading);
    heading->setAlignment(Qt::AlignCenter);
    heading->setMargin(4);
    SetNoticeColours(heading, NoticeColour::kPanel);
    QGridLayout* form = Form({
        {heading},
        {MakeLabel("txLatOffs", "Lat", TextStyle::kStrong),
         new OffsetField("mePosOffsN", 'N', 'S', offset.degrees.lat)},
        {MakeLabel("txLonOffs", "Lon", TextStyle::kStrong),
         new OffsetField("mePosOffsE", 'E', 'W', offset.degrees.lon)},
    });
    setLayout(form);

    connect(this, &FloatingPanel::Shown, this, [&offset] { offset.applied = true; });
    connect(this, &FloatingPanel::Hidden, this, [&offset] { offset.applied = false; });
}

}  // namespace kestrova
