/*
 * Shows small panels over the chart for arrival time, closest approach, mouse button hints and
 * range or bearing markers, and takes a typed bearing. The first three display what their callers
 * pass in. CrossPanel works the other way: it emits Typed after an edit, and the listener asks
 * Bearing() for the result. MarkerPanel reads a Marker that it shares with its owner, so Refresh
 * has to follow a change made to that marker elsewhere.
 */
#include "mainwindow/bearings/bearing_panels.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/language/message_texts.h"
#include "core/text/formatting.h"
#include "navigation/bearings/bearing_line.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr QPoint kCrossPanelOffset(14, 14);
constexpr int kCrossFieldWidth = 56;
constexpr int kFullCircle = 360;

/// As wide as its longest text, so that the panel keeps its size.
QLabel* MakeFigure(const QString& name, const QString& longest) {
    // The width is measured in the label's own font, hence after MakeLabel has set the style. It
    // is a minimum: a text longer than the sample can still widen the label.
    QLabel* label = MakeLabel(name, {}, TextStyle::kValue);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(longest));
    return label;
}

// The panel takes over the layout, and a widget accepts just one, so this runs once for each
// panel.
void Fill(QWidget& panel, QLayout* contents) {
    contents->setContentsMargins(kMargin, kGap, kMargin, kGap);
    panel.setLayout(contents);
}

}  // namespace

EtaPanel::EtaPanel(PanelHost& host) : FloatingPanel(host, "EtaPanel"), time_(MakeFigure("txEtaEta", "ETA: 00:00 ")) {
    time_->setText("ETA: --:--");
    time_->setAlignment(Qt::AlignCenter);
    Fill(*this, Row({time_}));
}

// Replaces the whole label, so the text has to bring its own "ETA: " in front.
void EtaPanel::ShowTime(const QString& text) {
    time_->setText(text);
}

// The samples serve for measuring only, and both figures stay blank until ShowApproach. The minus
// leaves room for a negative time.
CpaPanel::CpaPanel(PanelHost& host)
    : FloatingPanel(host, "CpaPanel"),
      cpa_(MakeFigure("txCpaCpa", "000.00 NM")),
      tcpa_(MakeFigure("txCpaTcpa", "-000.0 min")) {
    Fill(*this, Form({{MakeCaption("txCpa", "CPA:"), cpa_}, {MakeCaption("txTcpa", "TCPA:"), tcpa_}}));
}

void CpaPanel::ShowApproach(const ClosestApproach& approach) {
    cpa_->setText(CpaText(approach.cpa));
    tcpa_->setText(TcpaText(approach.tcpa));
}

BearingHintPanel::BearingHintPanel(PanelHost& host)
    : FloatingPanel(host, "pnBrgHint"), middle_(MakeLabel("txBrgHintMiddle")), right_(MakeLabel("txBrgHintRight")) {
    Fill(*this, Form({{MakeCaption("txBrgHintMiddleButton", "Centre click"), middle_},
                      {MakeCaption("txBrgHintRightButton", "Right click"), right_}}));
    for (QLabel* label : {middle_, right_}) SetTextColour(label, ColourRole::kMarinerInfo);
}

void BearingHintPanel::ShowBearingButtons(const QString& right_action) {
    Show("Save", right_action);
}

void BearingHintPanel::ShowAreaPick() {
    Show("Pan", "Cancel");
}

void BearingHintPanel::Show(const QString& middle_action, const QString& right_action) {
    // These labels have no minimum width, so new words need the panel fitted to them again;
    // unchanged words skip that.
    if (middle_->text() == middle_action && right_->text() == right_action) return;
    middle_->setText(middle_action);
    right_->setText(right_action);
    adjustSize();
}

CrossPanel::CrossPanel(PanelHost& host) : FloatingPanel(host, "CrossPanel"), field_(Named<QLineEdit>("edCross")) {
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), field_));
    field_->setFixedWidth(kCrossFieldWidth);
    field_->setAlignment(Qt::AlignRight);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->installEventFilter(this);
    Fill(*this, Row({field_, MakeLabel("txCrossUnit", "°")}));
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The validator lets three digits through, up to 999, so the upper limit is checked here:
        // 360 stays, 361 empties the field. clear() does not raise textEdited, so this does not
        // call itself, and Typed goes out afterwards, when Bearing() already gives nothing.
        if (text.toInt() > kFullCircle) field_->clear();
        Q_EMIT Typed();
    });
    // A bearing typed for one line is never offered for the next.
    connect(this, &FloatingPanel::Hidden, field_, &QLineEdit::clear);
}

void CrossPanel::ShowBeside(QPoint point) {
    // Read before show(), which changes the answer.
    const bool opening = isHidden();
    if (opening) {
        field_->clear();
        show();
    }
    // A point at (100, 200) asks for a corner at (114, 214), before the chart area is taken into
    // account.
    setGeometry(KeepWindowInChartArea(QRect(point + kCrossPanelOffset, size()), Host().ChartArea()));
    // A later call takes the focus only from the window itself, where Enter and Escape leave it,
    // and not from another control in use.
    if (opening || window()->hasFocus()) field_->setFocus();
}

std::optional<double> CrossPanel::Bearing() const {
    // Empty text reads as 0, so 0 cannot stand for north; north is typed as 360.
    const int bearing = isHidden() ? 0 : field_->text().toInt();
    return bearing > 0 ? std::optional<double>(bearing) : std::nullopt;
}

bool CrossPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Enter and Escape are the chart's: they place the second point, or give the line up.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) window()->setFocus();
    // False lets the key travel on, so digits still reach the field and Enter or Escape is not
    // used up here.
    return false;
}

MarkerPanel::MarkerPanel(PanelHost& host, Kind kind, int number, Marker& marker, const MessageTexts& texts)
    : MarkerPanel(host, kind, (kind == Kind::kEbl ? "EBL" : "VRM") + QString::number(number), marker, texts) {}

// With the name VRM1 the controls are called pnVRM1, iLedVRM1, txVRM1 and btnVRM1. The marker is
// kept by reference and must outlive the panel.
MarkerPanel::MarkerPanel(PanelHost& host, Kind kind, const QString& name, Marker& marker, const MessageTexts& texts)
    : FloatingPanel(host, "pn" + name),
      marker_(marker),
      texts_(texts),
      lamp_(MakeLabel("iLed" + name)),
      value_(MakeFigure("tx" + name, "0000.0")) {
    SetTextColour(lamp_, ColourRole::kGreen);
    QHBoxLayout* row = Row({lamp_, MakeCaption("tx" + name + "Caption", name), value_});
    if (kind == Kind::kVrm) {
        row->addWidget(unit_ = MakeUnitButton("btn" + name, "NM"));
        // marker_ is const, so the click writes through the constructor's own reference. The
        // stored value stays as it is; only the unit on the screen changes.
        connect(unit_, &QAbstractButton::clicked, this, [this, &marker] {
            marker.metric = !marker.metric;
            Refresh();
        });
    }
    Fill(*this, row);
}

void MarkerPanel::Refresh() {
    // Equal means that panel and marker disagree: hidden though shown is true, or visible though
    // it is false.
    if (isHidden() == marker_.shown) setVisible(marker_.shown);
    if (!marker_.shown) return;
    lamp_->setText(marker_.selected ? "●" : "○");
    // unit_ is null for a bearing marker, which shows a bare figure with one decimal.
    if (!unit_) return value_->setText(Format("%.1f", marker_.value));
    const DistanceText range = FormatDistance(marker_.value, marker_.metric);
    value_->setText(range.figure);
    unit_->setText(range.UnitName());
    unit_->setToolTip(texts_[marker_.metric ? MessageText::kHintMetres : MessageText::kHintMiles]);
}

}  // namespace kestrova
