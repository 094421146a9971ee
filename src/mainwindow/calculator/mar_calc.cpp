/*
 * Runs the calculator window: a page of calculations, a page for taking lines of position on the
 * chart, and a small panel that replaces both when minimised. One shared number, LopPickStep,
 * carries the taking of a line. A button arms it, the first chart click adds kFirstClickSteps, and
 * SetLineOfPosition completes the line and returns the step to 0 or arms the second line of an
 * automatic pair. The lines live in context_.lops, and ShowLine copies them into the widgets.
 * While a line is being set or moved, pointer_ holds the latest chart position for the preview, so
 * step, pointer_ and pressed buttons have to change together.
 */
#include "mainwindow/calculator/mar_calc.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/text/formatting.h"
#include "geo/geodesy.h"
#include "mainwindow/calculator/calculator_fields.h"
#include "navigation/bearings/bearing_list.h"
#include "overlays/drawing/lines.h"
#include "overlays/lop_painter.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Adding this to a first-click step gives the second-click step of the same line: step 3 waits for
// the start of index 2, and step 3 + 6 = 9 for its end. The way back to the index is 9 - 6 - 1 =
// 2.
constexpr int kFirstClickSteps =
    kLopCount;                  ///< LopPickStep 1 to 6 wait for a line's first click, 7 to 12 for its second.
constexpr int kPickReach = 10;  ///< Pixels.

// Signals are blocked while the state changes, so a button set by code does not look like one
// pressed by the operator. Listeners that must know are told by an explicit emit at the call.
void SetChecked(QAbstractButton* button, bool checked) {
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

}  // namespace

TMarCalc::TMarCalc(PanelHost& host, Context context)
    : FloatingWindow(host, "MarCalc", "Maritime calculations"),
      context_(std::move(context)),
      pages_(Named<QTabWidget>("PageControl1")),
      calculations_(
          new CalculationsPage({.ship = context_.ship, .now = context_.now, .chart_centre = context_.chart_centre})),
      mini_(nullptr) {
    pages_->addTab(calculations_, "Calculations");
    pages_->addTab(MakeLopPage(), "  LOP");
    // MakeLopPage has to run first: it creates both copies of the shared buttons, and the mini
    // panel lays out copy 1.
    mini_ = MakeMiniPanel();
    mini_->hide();
    Body()->addWidget(pages_);
    Body()->addWidget(mini_);
    // Connected after the tabs are in, because adding the first tab already changes the current
    // page and would arrange the panels during construction.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        context_.requests.RedrawPending.Set();
        Host().ArrangePanels();
        Q_EMIT PageChanged();
    });
    connect(calculations_, &CalculationsPage::PanWanted, this, &TMarCalc::PanWanted);
    connect(this, &FloatingPanel::Shown, this, &TMarCalc::FormShow);
    connect(this, &FloatingPanel::Hidden, this, &TMarCalc::FormHide);
}

// Builds the grid of lines and both sets of command buttons. The handlers use clicked and
// textEdited, which follow the operator's action and not setText, so ShowLine can refill the
// fields without writing back into the lines.
QWidget* TMarCalc::MakeLopPage() {
    auto* grid = new QGridLayout;
    const char* const headings[] = {"Set", "Show", "Value", "Time", "Age", "Text"};
    for (int column = 0; const char* heading : headings) {
        grid->addWidget(MakeCaption(QString("txLopHeading%1").arg(column), heading), 0, column);
        ++column;
    }
    grid->addWidget(MakeCaption("txBearings", " Bearing "), 1, 0, 1, 6);
    for (int index = 0; index < kLopCount; ++index) {
        const int number = index + 1;
        btnLop[index] = MakeToggle(Format("btnLop%d", number), "*", "Take this line on the chart: two clicks");
        ckLop[index] = MakeCheckBox(Format("ckLop%d", number), {}, "Show the line and take it into the fix");
        pnVal[index] = MakeLabel(Format("pnVal%d", number));
        // Measured in the font in use, so the column keeps its width while the value changes under
        // the moving pointer.
        pnVal[index]->setMinimumWidth(pnVal[index]->fontMetrics().horizontalAdvance(" 000.0 °00"));
        edTime[index] = MakeField(Format("edTime%d", number), {}, 6);
        // The leading blank matches the " hh:mm" text that SetLineOfPosition writes; change the
        // two together.
        edTime[index]->setInputMask(QStringLiteral(" 99:99;_"));
        edTime[index]->setMaximumWidth(edTime[index]->minimumWidth());
        pnAge[index] = MakeLabel(Format("pnAge%d", number));
        pnAge[index]->setMinimumWidth(pnAge[index]->fontMetrics().horizontalAdvance("0000:00"));
        edText[index] = MakeField(Format("edText%d", number), DefaultLopLabel(index), 8);
        const int row = number + (index >= kBearingLopCount ? 2 : 1);
        grid->addWidget(btnLop[index], row, 0);
        grid->addWidget(ckLop[index], row, 1);
        grid->addWidget(pnVal[index], row, 2);
        grid->addWidget(edTime[index], row, 3);
        grid->addWidget(pnAge[index], row, 4);
        grid->addWidget(edText[index], row, 5);

        connect(btnLop[index], &QPushButton::clicked, this, [this, index](bool down) {
            // A bearing line taken by hand ends a pair that Auto 2xLOP was taking.
            if (index < kBearingLopCount && btnAutoLop[0]->isChecked()) {
                for (QPushButton* button : btnAutoLop) SetChecked(button, false);
                context_.lops.auto_lop = false;
                ckAutoDr->setEnabled(false);
            }
            btnLopClick(index, down);
        });
        connect(ckLop[index], &QCheckBox::clicked, this, [this, index](bool shown) {
            context_.lops.lines[index].shown = shown;
            context_.requests.RedrawPending.Set();
        });
        connect(edTime[index], &QLineEdit::textEdited, this,
                [this, index](const QString& text) { SetAgeFromTime(index, text); });
        connect(edText[index], &QLineEdit::textEdited, this, [this, index](const QString& text) {
            context_.lops.lines[index].label = text;
            context_.requests.RedrawPending.Set();
        });
    }
    grid->addWidget(MakeCaption("txDistance", "Distance"), kBearingLopCount + 2, 0, 1, 6);
    grid->setColumnStretch(5, 1);  // The text takes what room there is.

    // Copy 0 stands on the page and copy 1, with "2" after its name, on the mini panel. The
    // handlers set both toggles alike, so code that asks for their state reads copy 0 alone.
    for (int copy = 0; copy < 2; ++copy) {
        const QString suffix = copy == 0 ? QString() : QStringLiteral("2");
        btnAutoLop[copy] = MakeToggle("btnAutoLop" + suffix, "Auto 2xLOP", "Take line 1 and line 2 in a row");
        btnReAnchor[copy] = MakeToggle("btnReAnchor" + suffix, "ReAnchor", "Click a line's start, then its new place");
        btnAutoDR[copy] = MakeButton("btnAutoDR" + suffix, "Auto DR", "Fix, EP and dead reckoning from the lines");
        btnDrOff[copy] = MakeButton("btnDrOff" + suffix, "DR off", "End dead reckoning");
        btnClearLop[copy] = MakeButton("btnClearLop" + suffix, "Clear", "Delete every line");
        connect(btnAutoLop[copy], &QPushButton::clicked, this, &TMarCalc::btnAutoLopClick);
        // Pressing or releasing the button lets go of a line already picked up, so the next click
        // starts with choosing a line.
        connect(btnReAnchor[copy], &QPushButton::clicked, this, [this](bool down) {
            for (QPushButton* button : btnReAnchor) SetChecked(button, down);
            context_.lops.MovingLine = -1;
            context_.requests.OverlayRedrawRequest.Set();
        });
        connect(btnAutoDR[copy], &QPushButton::clicked, this, [this] { btnAutoDRClick(true); });
        connect(btnDrOff[copy], &QPushButton::clicked, this, &TMarCalc::DrOffWanted);
        connect(btnClearLop[copy], &QPushButton::clicked, this, [this] { btnClearLopClick(true); });
    }
    ckExtendLop = MakeCheckBox("ckExtendLop", "Extend LOPs", "Bearing lines across the whole chart");
    ckAutoDr = MakeCheckBox("ckAutoDr", "Auto DR", "After Auto 2xLOP: the fix and dead reckoning at once");
    btnMarkEP = MakeToggle("btnMarkEP", "Mark EP", "Click the chart to mark an estimated position");
    btnSetDR = MakeToggle("btnSetDR", "Select EP for DR", "Click an EP mark to start dead reckoning from it");
    QPushButton* minimise = MakeButton("btnMini", "Minimise", "A small window");
    connect(ckExtendLop, &QCheckBox::clicked, this, [this](bool extend) {
        context_.lops.extend = extend;
        context_.requests.RedrawPending.Set();
    });
    connect(ckAutoDr, &QCheckBox::clicked, this, [this](bool on) { context_.lops.auto_dr = on; });
    connect(btnMarkEP, &QPushButton::clicked, this, [this](bool down) {
        if (down) {
            // Releasing clears this button too, so it is pressed again afterwards.
            ReleaseLopButtons();
            SetChecked(btnMarkEP, true);
        }
    });
    connect(btnSetDR, &QPushButton::clicked, this, [this](bool down) {
        if (down) {
            // The button is already down here, so releasing emits EpSelectionChanged(false). The
            // emit of true below has to come last, or the selection would end as soon as it began.
            ReleaseLopButtons();
            SetChecked(btnSetDR, true);
        }
        Q_EMIT EpSelectionChanged(down);
    });
    connect(minimise, &QPushButton::clicked, this, &TMarCalc::btnMiniClick);

    auto* page = new QWidget;
    page->setLayout(Column({
        grid,
        MakeRule(),
        Row({btnAutoLop[0], ckAutoDr, btnReAnchor[0], ckExtendLop, kStretch}),
        Row({btnMarkEP, btnSetDR, btnAutoDR[0], btnDrOff[0], kStretch, btnClearLop[0], minimise}),
        kStretch,
    }));
    return page;
}

QWidget* TMarCalc::MakeMiniPanel() {
    QPushButton* maximise = MakeButton("btnMaxi", "Maximise", "The whole window");
    connect(maximise, &QPushButton::clicked, this, &TMarCalc::btnMaxiClick);
    auto* panel = Named<QWidget>("pnMini");
    panel->setLayout(Row({btnAutoLop[1], btnReAnchor[1], btnAutoDR[1], btnDrOff[1], btnClearLop[1], maximise}));
    return panel;
}

// Minimising hides pages_ but keeps its current index, so the LOP page still counts as active
// behind the mini panel and lines can be taken from there.
bool TMarCalc::LopPageActive() const {
    return isVisible() && pages_->currentIndex() == 1;
}

void TMarCalc::FormShow() {
    // The calculations stand at the foot of the chart, clear of the water ahead; the LOP page stays where it was put.
    if (pages_->currentWidget() == calculations_) move(x(), Host().ChartArea().bottom() + 1 - height());
    calculations_->Reset();
    // With false the lines kept from before stay, and only a taking in progress ends; ShowLines
    // below then fills the widgets from them.
    btnClearLopClick(false);
    SetChecked(ckAutoDr, false);
    ckAutoDr->setEnabled(false);
    context_.lops.auto_dr = false;
    for (QPushButton* button : btnReAnchor) SetChecked(button, false);
    context_.lops.MovingLine = -1;
    ShowLines();
}

// Ends what the operator was doing on the chart but deletes no line: the lines outlive the window
// and go on ageing through AgeLines.
void TMarCalc::FormHide() {
    btnClearLopClick(false);
    SetChecked(btnMarkEP, false);
    if (btnSetDR->isChecked()) {
        SetChecked(btnSetDR, false);
        Q_EMIT EpSelectionChanged(false);
    }
    ReleaseLopButtons();
    for (QPushButton* button : btnReAnchor) SetChecked(button, false);
    context_.lops.MovingLine = -1;
    context_.interaction.LopPickStep = 0;
    context_.requests.RedrawPending.Set();
}

void TMarCalc::btnMiniClick() {
    // Taken before the pages are hidden, since adjustSize changes the geometry that the placing
    // below needs.
    const QRect whole = geometry();
    pages_->hide();
    mini_->show();
    adjustSize();
    // Low on the chart the small window stands where the whole one had its foot; higher up, where it had its top.
    const QRect area = Host().ChartArea();
    // QRect::bottom() is top + height - 1, hence the + 1. On a chart area from 0 to 799, a window
    // from 500 to 699 starts below the middle at 400, so a small window 60 high moves to 699 + 1 -
    // 60 = 640 and keeps its foot at 699.
    if (whole.top() > area.top() + area.height() / 2) move(x(), whole.bottom() + 1 - height());
}

void TMarCalc::btnMaxiClick() {
    mini_->hide();
    pages_->show();
    adjustSize();
    // Grown from a small window at the foot, it would reach below the chart.
    setGeometry(KeepWindowInChartArea(geometry(), Host().ChartArea()));
}

void TMarCalc::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return hide();
    FloatingWindow::keyPressEvent(event);
}

// ---- Lines of position ------------------------------------------------------------------------------------------

void TMarCalc::ReleaseLopButtons() {
    // Releases buttons only. LopPickStep stays as it is, so a caller that ends the taking must
    // also reset the step, by AbandonLine or directly.
    for (QPushButton* button : btnLop) SetChecked(button, false);
    SetChecked(btnMarkEP, false);
    if (btnSetDR->isChecked()) {
        SetChecked(btnSetDR, false);
        Q_EMIT EpSelectionChanged(false);
    }
}

// Emits nothing, unlike ReleaseLopButtons: the caller is taken to know that the selection is over.
void TMarCalc::EndEpSelection() {
    SetChecked(btnSetDR, false);
}

// Arms a line, or abandons the taking when its button comes up. At most one of line taking, EP
// marking, EP selection and re-anchoring is left pressed after arming.
void TMarCalc::btnLopClick(int index, bool down) {
    int& step = context_.interaction.LopPickStep;
    if (!down) {
        AbandonLine();
        return;
    }
    // Has to come before step is overwritten, because AbandonLine finds the half-taken line from
    // it. Pressing button 3 at step 8 drops index 1 and then sets step 3.
    if (step > kFirstClickSteps) AbandonLine();
    ReleaseLopButtons();
    SetChecked(btnLop[index], true);
    step = index + 1;
    context_.lops.MovingLine = -1;
    for (QPushButton* button : btnReAnchor) SetChecked(button, false);
}

/// A line whose second click has not come is dropped; one that was only armed is let go.
void TMarCalc::AbandonLine() {
    int& step = context_.interaction.LopPickStep;
    if (step > kFirstClickSteps) {
        const int index = step - kFirstClickSteps - 1;
        context_.lops.ClearLine(index);
        SetChecked(btnLop[index], false);
        ShowLine(index);
    }
    step = 0;
    // Without a pointer Preview draws nothing, so the dashed line goes with the next redraw.
    pointer_.reset();
    context_.requests.RedrawPending.Set();
    Q_EMIT LineStepChanged();
}

// Takes the time as the operator types it and derives the age from it and the present second of
// the day. ShowLine leaves the field alone while it has the focus, so the typing is not disturbed.
void TMarCalc::SetAgeFromTime(int index, const QString& text) {
    LopLine& line = context_.lops.lines[index];
    line.time = text;
    line.Age = AgeFromTime(text, context_.now().time().msecsSinceStartOfDay() / 1000);
    ShowLine(index);
}

// Completes the line that the step names, for a second click with 0 and for an observation with
// its age in days. Any step outside the second-click range returns with nothing changed.
void TMarCalc::SetLineOfPosition(double elapsed_days) {
    int& step = context_.interaction.LopPickStep;
    const int index = step - kFirstClickSteps - 1;
    if (index < 0 || index >= kLopCount) return;
    LopLine& line = context_.lops.lines[index];
    QDateTime time = context_.now();
    // An age of 0.25 days is 21,600,000 ms, so at 14:30 the line gets the time 08:30 and an Age of
    // 21600 seconds. A negative age counts as 0 in both.
    if (elapsed_days > 0) time = time.addMSecs(-static_cast<qint64>(elapsed_days * 86'400'000));
    line.time = time.toString(QStringLiteral(" hh:mm"));
    line.Age = static_cast<int>(std::max(elapsed_days, 0.0) * 86400);
    line.shown = true;
    // Both pairs of ends start equal, so no earlier transfer of this slot carries over into the
    // new line.
    line.TransferredStart = line.TakenStart;
    line.TransferredEnd = line.TakenEnd;
    SetChecked(btnLop[index], false);
    ShowLine(index);
    // The index was read from step above, and the pair below may set it again, so the reset
    // belongs between the two.
    step = 0;
    pointer_.reset();

    const bool auto_lop = btnAutoLop[0]->isChecked();
    if (index == 1 && auto_lop) {
        if (ckAutoDr->isChecked()) btnAutoDRClick(false);
        for (QPushButton* button : btnAutoLop) SetChecked(button, false);
        ckAutoDr->setEnabled(false);
        context_.lops.auto_lop = false;
    } else if (auto_lop && index == 0) {
        // The second line of the pair is armed at once.
        SetChecked(btnLop[1], true);
        step = 2;
    }
    context_.requests.RedrawPending.Set();
    Q_EMIT LineStepChanged();
}

void TMarCalc::btnAutoLopClick(bool down) {
    for (QPushButton* button : btnAutoLop) SetChecked(button, down);
    context_.lops.auto_lop = down;
    ckAutoDr->setEnabled(down);
    // Called directly, because the click handler of the line's own button would end the pair that
    // has just begun. Releasing Auto 2xLOP stops the pairing but leaves an armed line armed.
    if (down) btnLopClick(0, true);
}

void TMarCalc::btnAutoDRClick(bool from_click) {
    // Taken once: the fix found in pixels must go back to a position through the same projection
    // that placed the lines.
    const Projection projection = context_.projection();
    const QRectF window = context_.window();
    std::array<QLine, kLopCount> lines = LopWindowLines(context_.lops, true, projection, window);
    if (!from_click) {
        // Straight after the second line: the chart may not have been drawn since.
        for (int index = 0; index < 2; ++index) {
            const LopLine& line = context_.lops.lines[index];
            lines[index] = QLine(projection.ToWholePixel(line.TakenStart), projection.ToWholePixel(line.TakenEnd));
        }
    }
    const QPoint own_ship = projection.ToWholePixel(context_.ship.OwnShipGeo);
    const std::optional<LopFix> fix = ComputeLopFix(context_.lops, lines, own_ship);
    ShowLines();
    if (!fix) return;
    Q_EMIT FixFound(projection.ToGeo(fix->pixel));
}

void TMarCalc::ShowDeadReckoning(bool running, bool sensor_valid) {
    // A single line gives no fix, so Auto DR needs at least two lines shown.
    const bool fix_possible = context_.lops.ShownCount() >= 2;
    for (QPushButton* button : btnAutoDR) button->setEnabled(fix_possible);
    for (QPushButton* button : btnDrOff) button->setEnabled(running && sensor_valid);
}

// Turns an observed bearing into a line without chart clicks: it picks a slot, works out where the
// observation was made, draws the bearing out from there and then completes the slot like a
// clicked line.
void TMarCalc::ApplyObservation(int number, double elapsed_days, double bearing) {
    LopState& state = context_.lops;
    const int index = TakeObservationSlot(state);
    const OwnShipState& ship = context_.ship;
    // Heading serves as the course while it is valid, otherwise the course over ground. AgeLines
    // makes the same choice, and the two should stay alike.
    const double course = ship.HeadingValid > 0 ? ship.Heading : ship.Cog;
    ObservedLine observed;
    // The age turns from days into hours here: 0.5 days gives 12. An age below zero is taken as 0.
    observed.observer = ObservationOrigin(ship.OwnShipGeo, course, ship.Sog, std::max(elapsed_days, 0.0) * 24);
    // Half the window height in nautical miles: 800 pixels at 40 pixels per mile reach 10 NM. The
    // lower bound keeps a scale of 0 from dividing by zero.
    const double reach = context_.window().height() * 0.5 / std::max(context_.pixels_per_nm(), 1e-9);
    observed.far_point = DirPosComputation(observed.observer, reach, bearing);
    // The namespace is needed, as the member of the same name hides the free function.
    kestrova::ApplyObservation(state, index, number, bearing, observed);
    // SetLineOfPosition knows its line only by the step, so the step is set as if the first click
    // had been made.
    context_.interaction.LopPickStep = kFirstClickSteps + index + 1;
    SetLineOfPosition(std::max(elapsed_days, 0.0));
    ShowLines();
}

void TMarCalc::AgeLines(double elapsed_seconds) {
    const OwnShipState& ship = context_.ship;
    const int step = context_.interaction.LopPickStep;
    // The index of a line between its two clicks, or -1 when there is none.
    const int being_set = step > kFirstClickSteps ? step - kFirstClickSteps - 1 : -1;
    const double course = ship.HeadingValid > 0 ? ship.Heading : ship.Cog;
    std::array<bool, kLopCount> before{};
    // Noted before ageing, so that a line no longer set afterwards is still refreshed and does not
    // leave its old text in the row.
    for (int index = 0; index < kLopCount; ++index) before[index] = context_.lops.lines[index].IsSet();
    kestrova::AgeLines(context_.lops, elapsed_seconds, course, ship.Sog, being_set);
    // The lines age while the window is hidden too; FormShow brings the widgets up to date.
    if (!isVisible()) return;
    for (int index = 0; index < kLopCount; ++index) {
        if (before[index]) ShowLine(index);
    }
}

// Ends any taking and the automatic pair. Only a press of Clear, passed as true, deletes the lines
// as well; showing and hiding the window pass false.
void TMarCalc::btnClearLopClick(bool from_click) {
    if (from_click) context_.lops.ClearAll();
    for (QPushButton* button : btnAutoLop) SetChecked(button, false);
    context_.lops.auto_lop = false;
    context_.interaction.LopPickStep = 0;
    for (int index = 0; index < kLopCount; ++index) SetChecked(btnLop[index], false);
    pointer_.reset();
    ShowLines();
    if (from_click) context_.requests.RedrawPending.Set();
    Q_EMIT LineStepChanged();
}

void TMarCalc::ShowLine(int index) {
    const LopLine& line = context_.lops.lines[index];
    const bool empty = line.IsEmpty();
    SetChecked(ckLop[index], line.shown && !empty);
    pnVal[index]->setText(empty ? QString() : line.value);
    // A field with the focus is being typed in, and writing to it would replace the operator's
    // text and move the cursor.
    if (!edTime[index]->hasFocus()) edTime[index]->setText(empty ? QString() : line.time);
    pnAge[index]->setText(empty || !line.IsSet() ? QString() : LopAgeText(line.Age));
    // The label is shown for an empty line too, so its text can be prepared before the line is
    // taken.
    if (!edText[index]->hasFocus()) edText[index]->setText(line.label);
}

void TMarCalc::ShowLines() {
    for (int index = 0; index < kLopCount; ++index) ShowLine(index);
}

// ---- On the chart ------------------------------------------------------------------------------------------------

ClickResult TMarCalc::Click(const ChartClick& click) {
    // The order of the tests decides who gets a click: the right button cancels first, then EP
    // marking, then the line being taken, and re-anchoring last. What none of them wants is passed
    // on.
    if (!isVisible() || pages_->currentIndex() != 1) return ClickResult::kPassed;
    int& step = context_.interaction.LopPickStep;
    const bool re_anchoring = btnReAnchor[0]->isChecked();
    if (click.button == Qt::RightButton) {
        if (re_anchoring) {
            for (QPushButton* button : btnReAnchor) SetChecked(button, false);
            context_.lops.MovingLine = -1;
            context_.requests.OverlayRedrawRequest.Set();
            return ClickResult::kTaken;
        }
        if (step > 0 || btnMarkEP->isChecked()) {
            // Both calls are needed: AbandonLine resets the step but leaves the button of a merely
            // armed line down, and ReleaseLopButtons raises it along with Mark EP.
            AbandonLine();
            ReleaseLopButtons();
            return ClickResult::kTaken;
        }
        return ClickResult::kPassed;
    }
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;

    if (btnMarkEP->isChecked()) {
        SetChecked(btnMarkEP, false);
        Q_EMIT EpMarked(click.position);
        return ClickResult::kTaken;
    }
    if (step >= 1 && step <= kFirstClickSteps) {
        LopLine& line = context_.lops.lines[step - 1];
        // The ends all fall on the click, so whatever the slot held before is replaced by a line
        // of no length until the second click.
        line.TakenStart = line.TakenEnd = line.TransferredStart = line.TransferredEnd = click.position;
        line.Age = 0;
        line.Anchored = false;
        line.value.clear();
        step += kFirstClickSteps;
        // Gives Preview an end to draw to before the pointer has moved.
        pointer_ = click.position;
        // The bearing received meanwhile is drawn back from this end.
        context_.interaction.AnchorGeo = click.position;
        context_.requests.OverlayRedrawRequest.Set();
        Q_EMIT LineStepChanged();
        return ClickResult::kTaken;
    }
    if (step > kFirstClickSteps) {
        const int index = step - kFirstClickSteps - 1;
        LopLine& line = context_.lops.lines[index];
        // Has to run before SetLineOfPosition, which clears the step and pointer_ that the value
        // is worked out from.
        PointerMoved(click);  // The value as of this end.
        line.TakenEnd = FarEnd(index, click.position);
        line.Anchored = true;
        SetLineOfPosition(0);
        return ClickResult::kTaken;
    }
    if (re_anchoring) {
        SetPointFromChart(click);
        return ClickResult::kTaken;
    }
    return ClickResult::kPassed;
}

// The kind follows the points still due: both for an armed line, only the last once its start is
// set or a line is picked up. With ReAnchor down, a press away from every line pans.
std::optional<DragChoice> TMarCalc::ChooseDragKind(const ChartPoint& press) {
    if (!isVisible() || pages_->currentIndex() != 1) return std::nullopt;
    const int step = context_.interaction.LopPickStep;
    if (step > kFirstClickSteps) return DragChoice{DragMode::kDrop};
    if (step > 0) return DragChoice{DragMode::kPickAndDrop};
    if (!btnReAnchor[0]->isChecked()) return std::nullopt;
    if (context_.lops.MovingLine >= 0) return DragChoice{DragMode::kDrop};
    return DragChoice{LineAt(press) ? DragMode::kPickAndDrop : DragMode::kPan};
}

// Finds bearing lines only, so range circles cannot be re-anchored. A line is hit near its start,
// or along its length when the lines are extended; where several match, the lowest index wins.
std::optional<int> TMarCalc::LineAt(const ChartPoint& point) const {
    const LopState& state = context_.lops;
    for (int index = 0; index < kBearingLopCount; ++index) {
        const LopLine& line = state.lines[index];
        if (!line.IsSet()) continue;
        const QPoint start = point.projection.ToWholePixel(line.TakenStart);
        const QPoint end = point.projection.ToWholePixel(line.TakenEnd);
        const bool on_line = state.extend && CursorNearLine(end, start, point.pixel);
        if (on_line || point.IsWithin(line.TakenStart, kPickReach)) return index;
    }
    return std::nullopt;
}

// Works in two calls: the first picks up the line under the point, the second puts it down. A
// first click that hits no line leaves MovingLine at -1, so the next click tries again.
void TMarCalc::SetPointFromChart(const ChartPoint& point) {
    LopState& state = context_.lops;
    if (state.MovingLine < 0) {
        if (const std::optional<int> index = LineAt(point)) {
            const LopLine& line = state.lines[*index];
            state.MovingLine = *index;
            state.MovingStart = line.TakenStart;
            state.MovingEnd = line.TakenEnd;
        }
        pointer_ = point.position;
        context_.requests.OverlayRedrawRequest.Set();
        return;
    }
    LopLine& line = state.lines[state.MovingLine];
    // Both ends shift by the same differences. With Fi 1000 at the start and 1500 at the click,
    // north is 500 and a far end at 1800 goes to 2300. Longitude goes through the helpers because
    // La values lie far apart on either side of the 180° meridian.
    const std::int32_t east = LongitudeDifference(state.MovingStart.La, point.position.La);
    const std::int32_t north = point.position.Fi - state.MovingStart.Fi;
    for (GeoPoint* end : {&line.TakenStart, &line.TakenEnd}) {
        end->La = AddLongitude(end->La, east);
        end->Fi += north;
    }
    // The transfer starts afresh from the new place; the line's age and time stay.
    line.TransferredStart = line.TakenStart;
    line.TransferredEnd = line.TakenEnd;
    line.Anchored = true;
    state.MovingLine = -1;
    context_.requests.RedrawPending.Set();
}

// Returns true while a line is being moved or waits for its second click, which is when the
// preview follows the pointer. Otherwise pointer_ stays untouched.
bool TMarCalc::PointerMoved(const ChartPoint& pointer) {
    const int step = context_.interaction.LopPickStep;
    if (context_.lops.MovingLine >= 0) {
        pointer_ = pointer.position;
        return true;
    }
    if (step <= kFirstClickSteps) return false;
    pointer_ = pointer.position;
    ShowLineValue(step - kFirstClickSteps - 1);
    return true;
}

void TMarCalc::ShowLineValue(int index) {
    if (!pointer_) return;
    LopLine& line = context_.lops.lines[index];
    const RangeBearing measured = RL_InvPosComputation(line.TakenStart, *pointer_);
    // typed_cross may be unset, and calling an empty std::function throws. A typed value takes the
    // place of the measured one.
    const std::optional<double> typed = context_.typed_cross ? context_.typed_cross() : std::nullopt;
    // With the pointer at 225° from the start, 225 + 180 = 405 and the remainder by 360 shows
    // 045.0.
    if (line.IsBearing(index)) {
        // The bearing of the landmark as seen from the line.
        line.value = Format(" %05.1f °", typed ? std::fmod(*typed, 360.0) : std::fmod(measured.bearing + 180, 360.0));
    } else {
        line.value = Format(" %.1f NM", typed.value_or(measured.distance));
    }
    pnVal[index]->setText(line.value);
}

GeoPoint TMarCalc::FarEnd(int index, GeoPoint pointer) const {
    const std::optional<double> typed = context_.typed_cross ? context_.typed_cross() : std::nullopt;
    // Without a typed value the line ends at the pointer. With 045 typed and the pointer 3 NM
    // away, a bearing line ends 3 NM along 225. With 5 typed, a range ends 5 NM from the start
    // towards the pointer.
    if (!typed) return pointer;
    const LopLine& line = context_.lops.lines[index];
    const RangeBearing to_pointer = RL_InvPosComputation(line.TakenStart, pointer);
    // A bearing is of the landmark as seen from the line: the line runs the opposite way from the landmark, as far
    // as the pointer. A range is a circle of that radius.
    if (line.IsBearing(index)) return RL_DirPosComputation(line.TakenStart, to_pointer.distance, *typed + 180);
    return RL_DirPosComputation(line.TakenStart, *typed, to_pointer.bearing);
}

// Has a value only between a line's two clicks with the window shown.
std::optional<GeoPoint> TMarCalc::LineOrigin() const {
    const int step = context_.interaction.LopPickStep;
    if (!isVisible() || step <= kFirstClickSteps || step > kFirstClickSteps + kLopCount) return std::nullopt;
    return context_.lops.lines[step - kFirstClickSteps - 1].TakenStart;
}

// A typed value changes the line without any pointer movement, so the text is worked out again
// from the last pointer position and the preview redrawn.
void TMarCalc::CrossTyped() {
    const int step = context_.interaction.LopPickStep;
    if (step <= kFirstClickSteps) return;
    ShowLineValue(step - kFirstClickSteps - 1);
    context_.requests.OverlayRedrawRequest.Set();
}

std::optional<PointerShape> TMarCalc::Shape() const {
    if (!isVisible()) return std::nullopt;
    if (btnReAnchor[0]->isChecked()) return PointerShape::kHook;
    return std::nullopt;
}

void TMarCalc::Preview(const PaintContext& context) const {
    if (!pointer_ || !isVisible()) return;
    const LopState& state = context_.lops;
    // A line being moved comes first and is left to DrawLinesOfPosition, which gets the pointer as
    // its new place.
    if (state.MovingLine >= 0) return DrawLinesOfPosition(context, state, context.ToPixel(*pointer_));
    const int step = context_.interaction.LopPickStep;
    if (step <= kFirstClickSteps) return;
    const int index = step - kFirstClickSteps - 1;
    const QPointF start = context.ToPixel(state.lines[index].TakenStart);
    // Uses FarEnd as the second click does, so the preview shows the line that a click would set,
    // typed value included.
    const QPointF end = context.ToPixel(FarEnd(index, *pointer_));
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    DrawStyledLine(context.painter, colour, 2, start, end, LineStyle::kDashDot);
    if (!state.lines[index].IsBearing(index))
        DrawCircle(context.painter, StyledPen(colour, 2, LineStyle::kDashDot), start, QLineF(start, end).length());
}

// Ends only the taking of a line; ReAnchor and Mark EP stay as they are.
void TMarCalc::Cancel() {
    if (context_.interaction.LopPickStep > 0) AbandonLine();
}

}  // namespace kestrova
