/*
 * Lets the operator set up a search pattern, and lays it as a route or a line. The working values
 * live in context_.sar: the handlers for type, start, numbers and quadrants write them there and
 * set RedrawPending. rgTypeClick fits the controls to the pattern, Changed copies the numbers, and
 * DrawPattern turns them into points for the receivers of RouteLaid and LineLaid. QRS lays
 * nothing, but keeps grids in sar.Quadrants, where QrsSelected is the one being edited, counted
 * from 1, with 0 for none. Distances are stored in tenths of a mile and shown in miles.
 */
#include "dialogs/routes/sar_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QWheelEvent>

#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kQrsCourse = 180;
// The distances and the greatest width are in tenths of a mile: 10 is 1.0 NM and 110 is 11.0 NM.
constexpr int kQrsDistance = 10;
constexpr int kQrsLongDistance = 20;
constexpr int kQrsIterations = 16;
constexpr int kQrsColumns = 11;
constexpr int kMostWidth = 110;
constexpr int kMostDistance = 100;

// The positions become button ids, which are cast to and from SarType, so the order must match
// that enum.
const char* const kTypeNames[] = {"Sector", "Extended square", "Parallell", "QRS"};
struct ColourPanel {
    const char* name;
    const char* colour;
    ColourRole role;
};
constexpr ColourPanel kColourPanels[] = {{"pRed", "Red", ColourRole::kRed},
                                         {"pBlue", "Blue", ColourRole::kBlue},
                                         {"pGreen", "Green", ColourRole::kGreen},
                                         {"pYellow", "Yellow", ColourRole::kYellow},
                                         {"pMagenta", "Magenta", ColourRole::kMagenta},
                                         {"pBlack", "Black", ColourRole::kBlack}};

/// The wheel steps a value by its smallest unit, a degree or a tenth of a mile, where its buttons may step further.
class WheelByUnit : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the wheel event from the spin box, which would otherwise add its own
    // step. The course thus moves by 1 here and by 10 from its buttons. setValue clamps and does
    // not wrap, so the wheel stops at 0 and 350.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
        if (auto* whole = qobject_cast<QSpinBox*>(watched)) whole->setValue(whole->value() + step);
        if (auto* miles = qobject_cast<QDoubleSpinBox*>(watched)) miles->setValue(miles->value() + step * 0.1);
        return true;
    }
};

// Button ids count from 0 in the order of `names`. The column comes back through `layout` for
// MakeSection to frame, since the group only makes the buttons exclusive and shows nothing itself.
QButtonGroup* Choice(QWidget* owner, const QStringList& names, QLayout*& layout) {
    auto* group = new QButtonGroup(owner);
    auto* column = new QVBoxLayout;
    for (int index = 0; const QString& name : names) {
        QRadioButton* button = MakeRadioButton(name, name);
        group->addButton(button, index++);
        column->addWidget(button);
    }
    layout = column;
    return group;
}

/// Takes a decimal comma as well as a point, since either may be typed.
class MilesSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // `text` is passed by reference, so the comma is replaced in the field itself: "1,5" turns
    // into "1.5" while it is typed.
    QValidator::State validate(QString& text, int& position) const override {
        text.replace(',', '.');
        return QDoubleSpinBox::validate(text, position);
    }
    double valueFromText(const QString& text) const override {
        return QDoubleSpinBox::valueFromText(QString(text).replace(',', '.'));
    }
};

/// Tenths of a mile in a spin box that shows miles.
QDoubleSpinBox* MilesBox(const QString& name, int most_tenths) {
    QDoubleSpinBox* box = Named<MilesSpinBox>(name);
    box->setDecimals(1);
    box->setRange(0.1, most_tenths / 10.0);
    box->setSingleStep(0.1);
    box->setSuffix(" NM");
    return box;
}

// Rounded because a value such as 2.3 is not exact in binary, and a plain cast could lose a tenth.
// 2.3 NM gives 23.
int Tenths(const QDoubleSpinBox* box) {
    return static_cast<int>(std::lround(box->value() * 10));
}

}  // namespace

TSarDlg::TSarDlg(PanelHost& host, Context context)
    : FloatingWindow(host, "SarDlg", "S. A. R."),
      context_(std::move(context)),
      course_(Named<QSpinBox>("edCourse")),
      distance_(MilesBox("edDistance", kMostDistance)),
      iterations_(Named<QSpinBox>("edIterations")),
      width_(MilesBox("edWidth", kMostWidth)),
      qrs_(nullptr),
      line_(MakeButton("btnLine", "Line", "Lay the pattern as a line")),
      route_(MakeButton("btnRoute", "Route", "Lay the pattern as a route")),
      cancel_(MakeButton("btnCancel", "Cancel")),
      colour_(Named<QWidget>("pCol")) {
    QLayout* types = nullptr;
    type_ = Choice(this, {kTypeNames[0], kTypeNames[1], kTypeNames[2], kTypeNames[3]}, types);
    QLayout* starts = nullptr;
    start_ = Choice(this, {"Own position", "Chart centre"}, starts);
    // The ranges must be set before the values are filled in further down. A QSpinBox starts out
    // with 0 to 99, which would cut a course of 180 to 99.
    course_->setRange(0, 350);
    course_->setSingleStep(10);
    course_->setWrapping(true);
    course_->setSuffix(QString(" ") + QChar(0xB0));
    iterations_->setRange(1, 100);
    auto* wheel = new WheelByUnit(this);
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{course_, distance_, iterations_, width_})
        box->installEventFilter(wheel);

    auto* boxes = new QHBoxLayout;
    for (int area = 1; area <= 4; ++area) {
        QCheckBox* box = MakeCheckBox(QString("ckQrs%1").arg(area), QString::number(area));
        quadrants_[static_cast<std::size_t>(area - 1)] = box;
        boxes->addWidget(box);
        // setChecked does not emit clicked, so code that ticks a box must call ckQrsClick itself,
        // as rgTypeClick does.
        connect(box, &QCheckBox::clicked, this, [this, area](bool checked) { ckQrsClick(area, checked); });
    }
    qrs_ = MakeSection("gbQrs", " QRS ", boxes);

    auto* colours = new QHBoxLayout;
    colours->addWidget(MakeCaption("txColour", "Line colour"));
    for (const ColourPanel& panel : kColourPanels) {
        auto* swatch = Named<QWidget>(panel.name);
        swatch->setToolTip(panel.colour);
        swatch->setAccessibleName(panel.colour);
        swatch->setFixedSize(18, 18);
        swatch->setAutoFillBackground(true);
        swatches_.push_back({swatch, panel.role});
        colours->addWidget(swatch);
        // The signal goes first because ShowColour paints the large swatch from
        // context_.line_colour, not from this role. A receiver that sets the colour must have done
        // so by the time the emit returns.
        OnClick(swatch, [this, role = panel.role] {
            Q_EMIT LineColourChosen(static_cast<int>(role));
            ShowColour();
        });
    }
    colour_->setToolTip("The colour that a line is laid in");
    colour_->setAccessibleName("Line colour");
    colour_->setFixedSize(40, 18);
    colour_->setAutoFillBackground(true);
    colours->addStretch();
    colours->addWidget(colour_);

    Body()->addLayout(Column({
        Row({MakeSection("rgType", " Type ", types), MakeSection("rgStart", " Start from ", starts)}),
        Form({{MakeCaption("txCourse", "Start course"), course_},
              {MakeCaption("txDistance", "Leg distanse"), distance_},
              {MakeCaption("txIterations", "Iterations"), iterations_},
              {MakeCaption("txWidth", "Field width"), width_}}),
        qrs_,
        colours,
        ButtonRow({line_, route_, cancel_}),
    }));

    const SarState& sar = context_.sar;
    filling_ = true;
    type_->button(static_cast<int>(sar.type))->setChecked(true);
    start_->button(sar.from_chart_centre ? 1 : 0)->setChecked(true);
    course_->setValue(sar.course);
    distance_->setValue(sar.distance / 10.0);
    iterations_->setValue(sar.iterations);
    width_->setValue(sar.width / 10.0);
    filling_ = false;
    // filling_ must be off by now, or the call of Changed in here would store nothing. If QRS is
    // the stored type, this also calls context_.chart_centre(), which must therefore work while
    // the window is being built.
    rgTypeClick();

    connect(type_, &QButtonGroup::idClicked, this, [this] {
        context_.sar.type = static_cast<SarType>(type_->checkedId());
        rgTypeClick();
    });
    connect(start_, &QButtonGroup::idClicked, this, &TSarDlg::rgStartClick);
    connect(course_, &QSpinBox::valueChanged, this, &TSarDlg::Changed);
    connect(distance_, &QDoubleSpinBox::valueChanged, this, &TSarDlg::Changed);
    connect(iterations_, &QSpinBox::valueChanged, this, &TSarDlg::Changed);
    connect(width_, &QDoubleSpinBox::valueChanged, this, &TSarDlg::Changed);
    connect(route_, &QPushButton::clicked, this, [this] {
        DrawPattern(false);
        hide();
    });
    connect(line_, &QPushButton::clicked, this, [this] {
        DrawPattern(true);
        hide();
    });
    // Nothing is rolled back: the values stay in context_.sar. That lets the same button serve as
    // "OK" for QRS, whose grids are already stored when it is pressed.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT RouteOkWanted();
    });
    // The start is worked out afresh, since the ship or the chart may have moved while the window
    // was hidden.
    connect(this, &FloatingPanel::Shown, this, [this] {
        context_.sar.preview_shown = true;
        context_.sar.StartPosition = Start();
        ShowColour();
        context_.requests.RedrawPending.Set();
    });
    connect(this, &FloatingPanel::Hidden, this, [this] {
        context_.sar.preview_shown = false;
        context_.requests.RedrawPending.Set();
    });
}

GeoPoint TSarDlg::Start() const {
    return context_.sar.from_chart_centre ? context_.chart_centre() : context_.ship.OwnShipGeo;
}

void TSarDlg::DrawPattern(bool AsLine) {
    SarState& sar = context_.sar;
    sar.StartPosition = Start();
    // The grids are already in sar.Quadrants, so there are no points to lay and a redraw is
    // enough.
    if (sar.type == SarType::kQrs) {
        context_.requests.RedrawPending.Set();
        return;
    }
    // Tenths become miles here: a stored distance of 25 is passed on as 2.5.
    const std::vector<GeoPoint> points = LaySarPattern({sar.type, sar.StartPosition, static_cast<double>(sar.course),
                                                        sar.distance * 0.1, sar.width * 0.1, sar.iterations});
    if (AsLine) {
        Q_EMIT LineLaid(points, context_.line_colour);
    } else {
        Q_EMIT RouteLaid(points, kSearchPatternName);
    }
    context_.requests.RedrawPending.Set();
}

void TSarDlg::rgTypeClick() {
    SarState& sar = context_.sar;
    const SarType type = sar.type;
    iterations_->setEnabled(type == SarType::kExtendedSquare || type == SarType::kParallel);
    width_->setEnabled(type == SarType::kParallel);
    route_->setEnabled(type != SarType::kQrs);
    line_->setEnabled(type != SarType::kQrs);
    qrs_->setEnabled(type == SarType::kQrs);
    // With no quadrant selected, the call of Changed below stores only the common values and
    // leaves the grids set up earlier as they are.
    sar.QrsSelected = 0;
    if (type == SarType::kQrs) {
        // setChecked does not emit idClicked, so rgStartClick does not run and the flag has to be
        // set by hand.
        start_->button(1)->setChecked(true);
        sar.from_chart_centre = true;
        // Otherwise each setValue would reach Changed through its signal and store a half-filled
        // set. The single call after the block stores all four values together.
        filling_ = true;
        course_->setValue(kQrsCourse);
        SetDistanceForQrs();
        // Derived from the distance, which must be settled first. A distance of 10 gives 11 * 10 =
        // 110, or 11.0 NM; 20 gives 220, which is capped at 110.
        width_->setValue(std::min(kQrsColumns * Tenths(distance_), kMostWidth) / 10.0);
        iterations_->setValue(kQrsIterations);
        filling_ = false;
        Changed();
        // QRS starts with at least one grid. If a box is still ticked from before, nothing is
        // ticked here and no quadrant is selected until the operator clicks one.
        if (std::ranges::none_of(quadrants_, [](QCheckBox* box) { return box->isChecked(); })) {
            quadrants_[0]->setChecked(true);
            ckQrsClick(1, true);
        }
        cancel_->setText("OK");
    } else {
        cancel_->setText("Cancel");
    }
    sar.StartPosition = Start();
    context_.requests.RedrawPending.Set();
}

// QRS allows two leg distances. 2.0 NM is kept if it is already set, and anything else, such as
// 3.5, becomes 1.0.
void TSarDlg::SetDistanceForQrs() {
    if (Tenths(distance_) != kQrsLongDistance) distance_->setValue(kQrsDistance / 10.0);
}

void TSarDlg::rgStartClick() {
    SarState& sar = context_.sar;
    sar.from_chart_centre = start_->checkedId() == 1;
    sar.StartPosition = Start();
    // Only the selected grid moves to the new start; the others keep their origins.
    if (sar.QrsSelected > 0) sar.Quadrants[static_cast<std::size_t>(sar.QrsSelected - 1)].origin = sar.StartPosition;
    context_.requests.RedrawPending.Set();
}

// Ticking a quadrant selects it and lays its grid afresh from the chart centre, with the QRS
// course. Clearing one ends the selection even if another quadrant was the selected one, so later
// changes of course or distance reach no grid until a box is ticked again.
void TSarDlg::ckQrsClick(int area, bool checked) {
    SarState& sar = context_.sar;
    QrsQuadrant& grid = sar.Quadrants[static_cast<std::size_t>(area - 1)];
    grid.checked = checked;
    if (checked) {
        sar.QrsSelected = area;
        start_->button(1)->setChecked(true);
        sar.from_chart_centre = true;
        grid.origin = context_.chart_centre();
        filling_ = true;
        course_->setValue(kQrsCourse);
        SetDistanceForQrs();
        filling_ = false;
        grid.course = kQrsCourse;
        grid.distance = Tenths(distance_);
        // QrsSelected already points to this quadrant, so Changed writes to its grid as well as to
        // the common values.
        Changed();
    } else {
        sar.QrsSelected = 0;
    }
    context_.requests.RedrawPending.Set();
}

// Whichever box changed, all four values are read again, so one slot serves them all. A selected
// grid follows in course and distance, but its origin stays where it was.
void TSarDlg::Changed() {
    if (filling_) return;
    SarState& sar = context_.sar;
    sar.course = course_->value();
    sar.distance = Tenths(distance_);
    sar.iterations = iterations_->value();
    sar.width = Tenths(width_);
    if (sar.QrsSelected > 0) {
        QrsQuadrant& grid = sar.Quadrants[static_cast<std::size_t>(sar.QrsSelected - 1)];
        grid.course = sar.course;
        grid.distance = sar.distance;
    }
    sar.StartPosition = Start();
    context_.requests.RedrawPending.Set();
}

// A new palette for a swatch sends its event to that swatch and not to this window, so ShowColour
// does not set itself off again.
void TSarDlg::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ShowColour();
}

void TSarDlg::ShowColour() {
    // In the colours of the moment, which the scheme may have changed since the window was last open.
    for (const auto& [swatch, role] : swatches_) swatch->setPalette(QPalette(context_.colours[role]));
    // The line colour is held as a number, the form in which LineColourChosen sends it, so it is
    // looked up by number and not by role.
    colour_->setPalette(QPalette(context_.colours.ByNumber(context_.line_colour)));
}

}  // namespace kestrova
