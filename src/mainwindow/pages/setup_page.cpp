/*
 * Builds the controls for the ship, the chart sets, the language and the alarm volume, together
 * with the buttons of two windows. Several of them need conversion or more than a plain field, so
 * they are made here by hand, and their handlers must call `NoteChange` themselves. The handlers
 * store the value or pass it on first, then emit the specific signal, and refresh the page last.
 * The language box and the tool groups wait for `Language::Applied` to get their texts.
 */
#include "mainwindow/pages/setup_page.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "chartview/chartset_list.h"
#include "core/language/language.h"
#include "core/settings/safety_depth.h"
#include "core/settings/settings.h"
#include "geo/units.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// Both the slider's highest position and the divisor of the volume range, so the last position
// reaches the maximum. Positions run from 0 to 4.
constexpr int kVolumeSteps = 4;

/// Steps of ten minutes.
class TimeZoneField : public QSpinBox {
public:
    TimeZoneField() {
        // In steps of ten minutes, 71 is 11 hours 50 minutes either way.
        constexpr int kFarthestZone = 71;
        setRange(-kFarthestZone, kFarthestZone);
        setAlignment(Qt::AlignRight);
        setAccelerated(true);
        // A spin box by default also takes the focus from the wheel, and `eventFilter` lets the
        // wheel through to a field with focus. This policy leaves focus to a click or the Tab key,
        // so scrolling the page does not change the zone.
        setFocusPolicy(Qt::StrongFocus);
        lineEdit()->setReadOnly(true);
    }

protected:
    QString textFromValue(int zone) const override {
        // The sign is written apart from the hours, which would lose it below one hour: -3 gives "
        // -00:30". A zone of -21 gives 21 / 6 = 3 hours and a rest of 3, so " -03:30".
        return Format("%s%02d:%d0", zone < 0 ? " -" : "+", std::abs(zone) / 6, std::abs(zone) % 6);
    }
    // The line cannot be typed in, so its text is not parsed: the value held stands, and any text
    // passes as valid.
    int valueFromText(const QString&) const override { return value(); }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

bool SoundsAlarms(const Settings& settings) {
    return settings.alarm_sound_pc || settings.alarm_sound_keyboard;
}

}  // namespace

SetupPage::SetupPage(Settings& settings, Language& language, const ChartsetList& chartsets,
                     FloatingPanel& sensor_window, FloatingPanel& offset_panel)
    : SettingsPage("TabSetup", "Setup", settings) {
    QLabel* volume_caption = MakeCaption("txAlarmVolume", "Alarm volume");
    QWidget* volume = MakeVolume();
    QPushButton* sensors = WindowButton({"btnNmeaData", "Nmea input status"}, sensor_window);
    QPushButton* offset = WindowButton({"btnPosOffset", "Nav. position offset"}, offset_panel);
    LetShrink(sensors);
    LetShrink(offset);
    setLayout(Column({
        Row({&chart_tools, &other_tools}),
        MakeChartSets(chartsets),
        Form({{MakeCaption("txDraught", "Draught"), MakeDraught()},
              {MakeCaption("txTimeZone", "Time zone"), MakeTimeZone()},
              {MakeCaption("txLanguage", "Language"), MakeLanguage(language)},
              {volume_caption, volume}}),
        Row({Switch({"ckHints", "Show help hints"}, settings.hints),
             Switch({"ckScrollWheel", "Scroll zoom", "The mouse wheel zooms the chart"}, settings.wheel_zoom)}),
        Row({sensors, offset}),
        kStretch,
    }));
    // Both already have the page as parent here. A widget without a parent would open as a window
    // of its own when made visible.
    for (QWidget* control : {static_cast<QWidget*>(volume_caption), volume})
        control->setVisible(SoundsAlarms(settings));
    connect(&language, &Language::Applied, this, [this, sensors, offset](const LanguageFile& file) {
        chart_tools.Translate(file);
        other_tools.Translate(file);
        LetShrink(sensors);
        LetShrink(offset);
    });
}

QWidget* SetupPage::MakeDraught() {
    // The settings hold the draught limits in tenths of a metre: a minimum of 25 becomes 2.5 m in
    // the field.
    const NumberRange range = {settings_.draught_min / 10.0, settings_.draught_max / 10.0, 1, 0, " m"};
    auto* field = new NumberField("edDraught", range, "The ship's present draught");
    OnRefresh([this, field] { field->SetScaled(settings_.draught); });
    connect(field, &NumberField::Edited, this, [this, field] { udDraughtChangingEx(field->Scaled()); });
    return field;
}

void SetupPage::udDraughtChangingEx(int draught) {
    // A new draught can move the safety depth too. That signal goes out first, and only when
    // `SetDraught` reports it; `DraughtChanged` follows in either case.
    if (SetDraught(settings_, draught)) Q_EMIT SafetyDepthChanged();
    Q_EMIT DraughtChanged();
    NoteChange();
}

QWidget* SetupPage::MakeTimeZone() {
    auto* field = Named<TimeZoneField>("edTimeZone");
    field->setToolTip("What is added to ship's time to give UTC");
    // Set before the signal is connected, so that filling the field does not count as a change by
    // the operator.
    field->setValue(settings_.time_zone);
    connect(field, &QSpinBox::valueChanged, this, &SetupPage::udTimeZoneChangingEx);
    return field;
}

void SetupPage::udTimeZoneChangingEx(int zone) {
    settings_.time_zone = zone;
    Q_EMIT TimeZoneChanged();
    NoteChange();
}

QWidget* SetupPage::MakeLanguage(Language& language) {
    QComboBox* box = MakeComboBox("cmbLanguage", {});
    connect(&language, &Language::Applied, box, [box, &language] {
        // The box is empty until a language is first applied. Later ones only move the choice, and
        // `setCurrentText` does not raise `activated`, so the language is not applied a second
        // time.
        if (box->count() == 0) box->addItems(language.Names());
        box->setCurrentText(language.Name());
    });
    connect(box, &QComboBox::activated, this, [this, &language](int index) {
        language.cmbLanguageChange(index);
        NoteChange();
    });
    return box;
}

QWidget* SetupPage::MakeVolume() {
    const auto position = [this] { return settings_.AlarmVolumePosition(); };
    return Slider({"tbAlarmVolume"}, kVolumeSteps, position, [this](int chosen) { tbAlarmVolumeChange(chosen); });
}

void SetupPage::tbAlarmVolumeChange(int position) {
    // With limits of 0 and 100 a step is 25, and position 3 gives 75. The difference is taken in
    // floating point, and the floor of 1.0 keeps the step above zero when both limits are equal.
    const double step = std::max(1.0, static_cast<double>(settings_.MaxValue) - settings_.MinValue) / kVolumeSteps;
    settings_.alarm_volume = Truncate(settings_.MinValue + position * step);
    Q_EMIT VolumeChanged();
}

QWidget* SetupPage::MakeChartSets(const ChartsetList& chartsets) {
    auto* list = Named<QListWidget>("cklDataSet");
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setToolTip("The chart databases in use");
    OnRefresh([this, list, &chartsets] {
        // `itemChanged` fires for changes of text and check made by the program as well.
        // Unblocked, filling the list would look like clicks on chart sets.
        const QSignalBlocker quiet(list);
        const std::vector<ChartsetEntry>& entries = chartsets.Entries();
        while (list->count() > std::ssize(entries)) delete list->takeItem(0);
        while (list->count() < std::ssize(entries)) list->addItem(QString());
        for (int row = 0; row < list->count(); ++row) {
            list->item(row)->setText(entries[row].text);
            list->item(row)->setCheckState(entries[row].checked ? Qt::Checked : Qt::Unchecked);
        }
        list->setHidden(entries.empty());
        // The height fits the rows shown plus the frame above and below. The number allowed
        // depends on whether alarms sound, as the volume slider then takes room on the page. With
        // 12 entries and 8 allowed, 8 rows show.
        const int rows = std::min(list->count(), chartsets.VisibleRows(SoundsAlarms(settings_)));
        list->setFixedHeight(rows * list->sizeHintForRow(0) + 2 * list->frameWidth());
    });
    connect(list, &QListWidget::itemChanged, this, [this, list, &chartsets](const QListWidgetItem* item) {
        // Rows stand in the order of `Entries()` since the last refresh, so the row number finds
        // the entry. The name is sent on, not the row.
        cklDataSetClickCheck(chartsets.Entries().at(list->row(item)).name, item->checkState() == Qt::Checked);
    });
    return list;
}

void SetupPage::cklDataSetClickCheck(const QString& name, bool checked) {
    // The signal goes first, so that the refresh reads the chart sets after directly connected
    // receivers have acted. A check they did not take up goes back to its old state.
    Q_EMIT ChartSetClicked(name, checked);
    NoteChange();
}

}  // namespace kestrova
