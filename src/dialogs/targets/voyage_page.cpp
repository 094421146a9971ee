/*
 * Edits own ship's voyage data without storing any of it. `Edit` fills the controls and ends with
 * them unmarked and Set disabled; from then on a change colours its control and enables Set. Set
 * collects the controls into a `VoyageData` and emits it, and whoever receives the signal does the
 * sending.
 */
#include "dialogs/targets/voyage_page.h"

#include <QLineEdit>
#include <QValidator>

#include "core/settings/settings.h"
#include "core/state/target_table.h"
#include "platform/text.h"
#include "targets/display/target_texts.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// In metres; the static data hold tenths, so this is 255 there.
constexpr double kDeepestDraught = 25.5;
constexpr int kMostPersons = 8191;

class AisTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Converts the text instead of refusing it, so the result is acceptable in every case. The
    // cursor is worked out first, from the text to its left, because the conversion may change the
    // length and `text` is overwritten next.
    State validate(QString& text, int& cursor) const override {
        cursor = static_cast<int>(ToAisText(text.left(cursor)).size());
        text = ToAisText(text);
        return Acceptable;
    }
};

}  // namespace

VoyagePage::VoyagePage()
    : type_(MakeComboBox("cmbType", ShipTypeTexts())),
      cargo_(MakeComboBox("cmbCargo", CargoTexts())),
      status_(MakeComboBox("cmbStatus", NavigationalStatusTexts())),
      eta_(Named<QLineEdit>("edEta")),
      draught_(new NumberField("edDraught", {.maximum = kDeepestDraught, .decimals = 1, .unit = " m"})),
      persons_(new NumberField("edPersons", {.maximum = kMostPersons})) {
    setObjectName("pnOwn");
    // Has to come first: the completer, validator and length limit belong to the line edit, which
    // exists only once the box is editable. Without the completer, typing is not filled up from
    // earlier destinations.
    destination_->setEditable(true);
    destination_->setCompleter(nullptr);
    destination_->setInsertPolicy(QComboBox::NoInsert);
    destination_->setValidator(new AisTextValidator(this));
    destination_->lineEdit()->setMaxLength(kLongestAisDestination);
    eta_->setInputMask("99/99  99:99;_");
    eta_->setToolTip("Day/month  hour:minute, UTC");
    QPushButton* cancel = MakeButton("btnCancel", "Cancel");
    setLayout(Column({
        Form({{MakeCaption("txType", "Type:"), type_},
              {MakeCaption("txCargo", "Cargo:"), cargo_},
              {MakeCaption("txOwnStatus", "Status:"), status_},
              {MakeCaption("txDest", "Dest.:"), destination_},
              {MakeCaption("txEta", "ETA:"), eta_},
              {MakeCaption("txDraught", "Draught:"), Row({draught_, MakeCaption("txPersons", "Persons:"), persons_})}}),
        ButtonRow({set_, cancel}),
    }));
    layout()->setContentsMargins({});

    for (QComboBox* list : {type_, cargo_, status_, destination_}) {
        connect(list, &QComboBox::currentTextChanged, this, [this, list] { MarkEdited(list); });
    }
    for (NumberField* field : {draught_, persons_}) {
        // While it is being typed, not only when that is over: Set must be ready for the next click.
        connect(field->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this, field] { MarkEdited(field); });
    }
    // `textEdited` reports only the user's typing, not the `setText` in `Edit`.
    connect(eta_, &QLineEdit::textEdited, this, [this] { MarkEdited(eta_); });
    // A cargo belongs to its ship type, so a new type starts again at the first cargo. `Edit` must
    // therefore set the type before the cargo.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int type) {
        cargo_->setCurrentIndex(0);
        cargo_->setEnabled(ShipTypeHasCargo(type));
    });
    connect(set_, &QPushButton::clicked, this, [this] { Q_EMIT SetWanted(Voyage()); });
    connect(cancel, &QPushButton::clicked, this, &VoyagePage::Cancelled);
}

void VoyagePage::Edit(const Arpa_typ& own, const Settings& settings) {
    const AisStaticData& statics = own.static_block;
    const ShipTypeChoice choice = ShipTypeChoiceOf(statics.ship_type);
    type_->setCurrentIndex(choice.type);
    cargo_->setCurrentIndex(choice.cargo);
    // A status that the list does not have leaves it unselected, and `Voyage` then returns no
    // status.
    status_->setCurrentIndex(own.nav_status < status_->count() ? own.nav_status : -1);
    destination_->clear();
    for (const QString& earlier : settings.DestinationHistory) {
        if (!earlier.isEmpty()) destination_->addItem(earlier);
    }
    // Comes after the list is filled, because the first item added to an empty box becomes its
    // current text.
    destination_->setEditText(statics.destination);
    // Must fit the input mask character for character, as in "05/12  08:30". The mask asks only
    // for digits, so an hour of 24 passes as well.
    eta_->setText(Format("%02d/%02d  %02d:%02d", int{statics.eta_day}, int{statics.eta_month}, int{statics.eta_hour},
                         int{statics.eta_minute}));
    eta_->setCursorPosition(0);
    // Tenths of a metre: 73 is shown as 7.3.
    draught_->setValue(statics.draught / 10.0);
    persons_->setValue(settings.ais_persons);

    // Filling the controls has itself set off `MarkEdited`, so the colours and Set are reset last.
    for (QWidget* control :
         std::initializer_list<QWidget*>{type_, cargo_, status_, destination_, eta_, draught_, persons_}) {
        ResetColours(control);
    }
    set_->setEnabled(false);
    destination_->setFocus();
}

// There is no comparison with the loaded value: a control that is changed back stays marked until
// the next `Edit`.
void VoyagePage::MarkEdited(QWidget* control) {
    SetTextColour(control, ColourRole::kDanger);
    set_->setEnabled(true);
}

VoyageData VoyagePage::Voyage() const {
    // Takes in a number whose typing has not been finished yet.
    draught_->interpretText();
    persons_->interpretText();
    // `text()` would leave out the blanks and shift the digits. `displayText()` keeps the places
    // fixed: day at 0, month at 3, hour at 7 and minute at 10. An unfilled place becomes a space,
    // so "5_" is read as "5 ".
    const QString eta = eta_->displayText().replace(u'_', u' ');
    const int status = status_->currentIndex();
    return {.ship_and_cargo = ShipTypeCode({type_->currentIndex(), cargo_->currentIndex()}),
            .draught = draught_->value(),
            .persons = persons_->Scaled(),
            .destination = destination_->currentText(),
            .eta_day = LeadingInt(eta.mid(0, 2)),
            .eta_month = LeadingInt(eta.mid(3, 2)),
            .eta_hour = LeadingInt(eta.mid(7, 2)),
            .eta_minute = LeadingInt(eta.mid(10, 2)),
            .nav_status = status >= 0 ? std::optional(status) : std::nullopt};
}

}  // namespace kestrova
