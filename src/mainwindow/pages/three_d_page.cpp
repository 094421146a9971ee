/*
 * Builds the controls for the 3D view and keeps them in step with the settings. The up-downs count
 * in small positions, and where a position stands for metres, both are stored: the position to
 * restore the field, the metres as the value itself. A refresh loads the fields with their signals
 * blocked, so that it is not taken for a change by the operator. A change by the operator is
 * stored first and announced afterwards, so receivers read the new value. The two depth limits
 * also push each other along to keep their order.
 */
#include "mainwindow/pages/three_d_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

#include "core/settings/settings.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kDepthStep = 10;  // metres per position of the depth limits
// Position 100 is 1000 m; the "to" field has one position more, so it can always stay beyond the
// "from" field.
constexpr int kLastFromPosition = 100;
constexpr int kDeepestToPosition = 101;  // like 0: no lower limit
constexpr int kContourIntervals[] = {1, 2, 5, 10, 20, 50, 100, 200};
constexpr int kDotSpacings[] = {5, 10, 20};

/// An up-down that shows its value in words of its own.
class UpDownField : public QSpinBox {
public:
    explicit UpDownField(std::function<QString(int)> text) : text_(std::move(text)) {}

protected:
    QString textFromValue(int value) const override { return text_(value); }
    // Finds the value by writing out each one in the range until the text matches, so a text
    // shared by two values gives the lower. In the "to" field both 0 and 101 read "auto", and the
    // text comes back as 0.
    int valueFromText(const QString& text) const override {
        for (int value = minimum(); value <= maximum(); ++value) {
            if (text_(value) == text) return value;
        }
        // Text that matches no value leaves the field as it was.
        return value();
    }
    // The check of QSpinBox itself expects a number and would refuse words such as "auto", so
    // everything may be typed and valueFromText decides.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

private:
    std::function<QString(int)> text_;
};

// The position past the last depth means no limit and gives 0, as position 0 does; position 25
// gives 250 m.
int ToDepthOf(int position) {
    return position == kDeepestToPosition ? 0 : position * kDepthStep;
}

}  // namespace

QString DepthLimitText(int depth) {
    return depth == 0 ? QStringLiteral("auto") : QString::number(depth);
}

// Positions count from 1, the table from 0: position 4 gives 10 m. Anything outside the table
// takes the nearest end, so 0 gives 1 m and 9 gives 200 m.
int ContourIntervalOf(int position) {
    return kContourIntervals[std::clamp(position, 1, static_cast<int>(std::size(kContourIntervals))) - 1];
}

ThreeDPage::ThreeDPage(Settings& settings) : SettingsPage("Tab3D", "2D/3D", settings) {
    const auto changed = [this] { Q_EMIT ViewSettingChanged(); };
    QComboBox* source = Choice({"cmb3Ddata", {}, "Depths for the 3D view"}, {"chart", "sound", "both"},
                               settings_.ThreeDDataSource, [this] { Q_EMIT DataSourceChanged(); });
    QComboBox* palette = Choice({"cmb3DPal", {}, "Colours of the 3D view"}, {"grey", "blue", "blue-red", "multi"},
                                settings_.ThreeDPalette, changed);
    setLayout(Column({
        Row({source, palette}),
        MakeSection("gb3DDepths", "Depths of interest", MakeDepthRange()),
        MakeSection("gb3DContours", "Contours", MakeContours()),
        MakeLook(),
        MakeTideAndDots(),
        kStretch,
    }));
}

QSpinBox* ThreeDPage::UpDown(const QString& name, const QString& hint, int minimum, int maximum,
                             std::function<QString(int)> text) {
    auto* field = new UpDownField(std::move(text));
    field->setObjectName(name);
    field->setToolTip(hint);
    field->setRange(minimum, maximum);
    // Without this each typed digit would count as a change: typing 15 as the depth scale would
    // apply 1 first.
    field->setKeyboardTracking(false);
    return field;
}

QLayout* ThreeDPage::MakeDepthRange() {
    from_ = UpDown("ud3DFrom", "Min depth of interest", 0, kLastFromPosition,
                   [](int position) { return DepthLimitText(position * kDepthStep); });
    to_ = UpDown("ud3DTo", "Max dept of interest", 0, kDeepestToPosition,
                 [](int position) { return DepthLimitText(ToDepthOf(position)); });
    OnRefresh([this] {
        // Both fields are blocked before either is set, so a refresh neither moves a limit nor
        // notes a change.
        const QSignalBlocker from_blocked(from_), to_blocked(to_);
        from_->setValue(settings_.ThreeDFromPosition);
        to_->setValue(settings_.ThreeDToPosition);
    });
    connect(from_, &QSpinBox::valueChanged, this, [this](int position) {
        // A position that is already stored needs no pushing, signal or note.
        if (position == settings_.ThreeDFromPosition) return;
        ud3DFromChangingEx(position);
        // Noted here rather than in the setter, so one turn counts once even when it pushes the
        // other limit too.
        NoteChange();
    });
    connect(to_, &QSpinBox::valueChanged, this, [this](int position) {
        if (position == settings_.ThreeDToPosition) return;
        ud3DToChangingEx(position);
        NoteChange();
    });
    return Row({MakeCaption("tx3DFrom", "From"), from_, MakeCaption("tx3DTo", "to"), to_, MakeCaption("tx3DM", "m")});
}

// With the lower limit at position 30, moving this one to 30 pushes that to 31, or 310 m. At 100
// the other goes to 101, which means no limit.
void ThreeDPage::ud3DFromChangingEx(int position) {
    // Stored before the other limit is pushed, because that setter compares itself with this
    // value. It then finds the order right and does not push back, which ends the mutual calls
    // after one step.
    settings_.ThreeDFromPosition = position;
    settings_.ThreeDFromDepth = position * kDepthStep;
    {
        // The field has to follow when the other limit pushes this one; its signal would only
        // report what is already stored.
        const QSignalBlocker blocked(from_);
        from_->setValue(position);
    }
    // The range stays the right way round: the other limit makes way.
    if (settings_.ThreeDToPosition > 0 && position >= settings_.ThreeDToPosition) ud3DToChangingEx(position + 1);
    // After a push this is the second signal. The first came from the other setter, when both
    // limits were already stored, so neither shows a reversed range.
    Q_EMIT ViewSettingChanged();
}

// The mirror of ud3DFromChangingEx: with the upper limit at position 35, moving this one to 30
// pushes that to 29, or 290 m. At position 1 it can push the other down to 0, which reads "auto".
void ThreeDPage::ud3DToChangingEx(int position) {
    settings_.ThreeDToPosition = position;
    settings_.ThreeDToDepth = ToDepthOf(position);
    {
        const QSignalBlocker blocked(to_);
        to_->setValue(position);
    }
    // A lower limit of 0 is none at all, and pushes nothing.
    if (position > 0 && settings_.ThreeDFromPosition > 0 && settings_.ThreeDFromPosition >= position)
        ud3DFromChangingEx(position - 1);
    Q_EMIT ViewSettingChanged();
}

QLayout* ThreeDPage::MakeContours() {
    const auto changed = [this] { Q_EMIT ViewSettingChanged(); };
    QCheckBox* show = Switch({"ck3DCont", "show"}, settings_.ThreeDContourShow, changed);
    QComboBox* colour =
        Choice({"cmb3DCont", {}, "Colour of the contours"}, {"black", "grey", "white", "blue", "green", "brown"},
               settings_.ThreeDContourColour, changed);
    QSpinBox* interval = UpDown("ud3DCont", "Contour interval", 1, std::size(kContourIntervals),
                                [](int position) { return Format("%d m", ContourIntervalOf(position)); });
    OnRefresh([this, interval] {
        // The handler below stores whatever it is given, so an unblocked refresh could write the
        // raised position back and note a change.
        const QSignalBlocker blocked(interval);
        // Positions begin at 1, so a stored 0 is shown as the first interval.
        interval->setValue(std::max(settings_.ThreeDContourPosition, 1));
    });
    connect(interval, &QSpinBox::valueChanged, this, [this](int position) {
        settings_.ThreeDContourPosition = position;
        // Position 5, for instance, stores an interval of 20 m.
        settings_.ThreeDContourInterval = ContourIntervalOf(position);
        Q_EMIT ViewSettingChanged();
        NoteChange();
    });
    return Row({show, colour, interval});
}

QLayout* ThreeDPage::MakeLook() {
    const auto changed = [this] { Q_EMIT ViewSettingChanged(); };
    QPushButton* check =
        MakeButton("btn3DCheck", "Check", "Clear recorded depths that stand out from those around them");
    QCheckBox* mark = Switch({"ck3DMark", "Mark cells"}, settings_.ThreeDMarkCells, [this, changed, check] {
        // The button follows the switch at once; the refresh below does the same when the setting
        // is loaded.
        check->setEnabled(settings_.ThreeDMarkCells);
        changed();
    });
    OnRefresh([this, check] { check->setEnabled(settings_.ThreeDMarkCells); });
    connect(check, &QPushButton::clicked, this, &ThreeDPage::DepthCellCheckWanted);
    QCheckBox* relief = Switch({"ck3DRelief", "Relief"}, settings_.ThreeDRelief, changed);
    QSpinBox* scale = UpDown("ud3DDepth", "Depth scale", 1, 20, [](int value) { return QString::number(value); });
    OnRefresh([this, scale] {
        const QSignalBlocker blocked(scale);
        scale->setValue(settings_.ThreeDDepthScale);
    });
    connect(scale, &QSpinBox::valueChanged, this, [this](int value) {
        settings_.ThreeDDepthScale = value;
        Q_EMIT ViewSettingChanged();
        NoteChange();
    });
    return Column({Row({mark, check, relief}), Row({MakeCaption("tx3DDepth", "Depth scale"), scale})});
}

QLayout* ThreeDPage::MakeTideAndDots() {
    tide_ = MakeButton("btn3DTide", "Nearest station", "Tide at the station nearest to the chart centre");
    connect(tide_, &QPushButton::clicked, this, [this] { Q_EMIT TideWanted(); });
    // The field counts in tenths to keep whole numbers: -15 is shown as -1.5, and the range runs
    // from -10.0 to 10.0.
    QSpinBox* offset = UpDown("ud3DTide", "Tide", -100, 100, [](int tenths) { return Format("%.1f", tenths * 0.1); });
    OnRefresh([this, offset] {
        const QSignalBlocker blocked(offset);
        offset->setValue(settings_.ThreeDTideOffset);
    });
    connect(offset, &QSpinBox::valueChanged, this, [this](int tenths) {
        // The offset is stored in tenths, and is noted without a ViewSettingChanged, like the dot
        // spacing below.
        settings_.ThreeDTideOffset = tenths;
        NoteChange();
    });

    auto* group = new QButtonGroup(this);
    QList<QWidget*> dots;
    for (const int spacing : kDotSpacings) {
        const QString caption = spacing == kDotSpacings[2] ? QStringLiteral("20 m") : QString::number(spacing);
        QRadioButton* button = MakeRadioButton(Format("rb3DDot%d", spacing), caption);
        // The spacing itself is the button's id, so a click yields the value to store and the
        // stored value finds its button.
        group->addButton(button, spacing);
        dots << button;
    }
    OnRefresh([this, group] {
        // A stored spacing that has no button leaves the selection alone.
        if (QAbstractButton* button = group->button(settings_.ThreeDDotSpacing)) button->setChecked(true);
    });
    // idClicked comes from clicks and not from setChecked, so the refresh above needs no blocker.
    connect(group, &QButtonGroup::idClicked, this, [this](int spacing) {
        settings_.ThreeDDotSpacing = spacing;
        NoteChange();
    });
    QWidget* dotted = MakeSection("gb3DDots", "Interpret dotted line", Row({dots[0], dots[1], dots[2]}));
    return Column({Row({tide_, offset}), dotted});
}

// The button is made during construction, so a name can be set at any time after it.
void ThreeDPage::SetStationName(const QString& name) {
    tide_->setText(name);
}

}  // namespace kestrova
