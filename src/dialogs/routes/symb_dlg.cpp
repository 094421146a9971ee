/*
 * Chooses which of the mariner's symbols and lines appear: everything, or a selection by kind,
 * colour and date. The settings hold the truth and the controls mirror them: Fill copies settings
 * into the controls each time the window is shown, and a click writes the settings at once and
 * asks for a redraw, so there is nothing to confirm. The exit buttons share MakeExit, which closes
 * the window before passing the request on.
 */
#include "dialogs/routes/symb_dlg.h"

#include <QCursor>
#include <QListWidget>

#include "platform/date_time.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/date_field.h"

namespace kestrova {

// Members are initialised in the order the class declares them. MakeFilter lays out the kind
// boxes, the colour list and the date fields, so filter_ has to stay declared after all of these.
TSymbDlg::TSymbDlg(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "SymbDlg", "Mariner Objects"),
      context_(context),
      all_(MakeRadioButton("ckAll", "Show all")),
      selection_(MakeRadioButton("rbSel", "Selection")),
      symbols_(MakeCheckBox("ckSymbols", "Symbols")),
      lines_(MakeCheckBox("ckLines", "Lines/Areas")),
      show_date_(MakeCheckBox("ckShowDate", "Show time")),
      colours_(Named<QListWidget>("cklSelObjColor")),
      from_(MakeDate("TimeFrom", context.settings.obj_sel_from)),
      to_(MakeDate("TimeTo", context.settings.obj_sel_to)),
      after_(MakeDate("TimeAfter", context.settings.obj_sel_after)),
      filter_(MakeFilter()),
      print_(MakeExit(MakeButton("btnPrint", "Position list", "Make, edit and print line pos. list"),
                      &TSymbDlg::LineListingWanted)) {
    QPushButton* show = MakeExit(MakeButton("btnShow", "Show"), nullptr);
    Body()->addLayout(Column({
        MakeSection("gbSelection", "Display", Column({Row({all_, selection_, kStretch, show_date_}), filter_})),
        Row({MakeCaption("txSelect", "Important line"), kStretch,
             MakeExit(MakeButton("btnSelect", "Select", "Select important line"), &TSymbDlg::LinePickWanted), print_}),
        MakeRule(),
        ButtonRow({MakeExit(MakeButton("btnEditSymb", "Edit Symbol"), &TSymbDlg::SymbolBarWanted),
                   MakeExit(MakeButton("btnEditLine", "Edit Line/Area"), &TSymbDlg::LineBarWanted), show,
                   MakeExit(MakeButton("btnHide", "Hide"), &TSymbDlg::HideWanted)}),
    }));
    SetDefaultButton(show);
    // The trackball's user goes on at once. Queued, because the window has its place only after it is shown.
    connect(
        this, &FloatingPanel::Shown, show, [show] { QCursor::setPos(show->mapToGlobal(show->rect().center())); },
        Qt::QueuedConnection);

    // The clicked signal comes only from the user, not from setChecked, so Fill can set these
    // buttons from within this handler without starting it again. Fill is called here because the
    // choice between the two radio buttons also enables or disables the filter.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{all_, selection_, show_date_}) {
        connect(button, &QAbstractButton::clicked, this, [this] {
            context_.settings.obj_sel_fixed = selection_->isChecked();
            context_.settings.obj_show_date = show_date_->isChecked();
            Fill();
        });
    }
    for (QCheckBox* box : {symbols_, lines_}) connect(box, &QCheckBox::clicked, this, [this, box] { TakeKinds(box); });
    connect(colours_, &QListWidget::itemChanged, this, &TSymbDlg::TakeColours);
    connect(this, &FloatingPanel::Shown, this, &TSymbDlg::Fill);
}

QWidget* TSymbDlg::MakeFilter() {
    // The position in this list is the bit number in obj_sel_color: Red is bit 0, Green bit 2, so
    // those two together are stored as 1 + 4 = 5. Reordering the entries would change the meaning
    // of masks already stored.
    colours_->addItems({"Red", "Blue", "Green", "Yellow", "Magenta", "Black"});
    colours_->setSelectionMode(QAbstractItemView::NoSelection);
    colours_->setFixedSize(150, colours_->count() * (kControlHeight - 2));
    auto* filter = new QWidget;
    filter->setLayout(Row({Column({Row({symbols_, lines_}),
                                   Form({{MakeCaption("txFrom", "From:"), from_},
                                         {MakeCaption("txTo", "To:"), to_},
                                         {MakeCaption("txAfter", "After:"), after_}}),
                                   kStretch}),
                           colours_}));
    return filter;
}

// The field keeps a reference to the setting, not a copy, and writes through it later. The setting
// must therefore outlive the window.
DateField* TSymbDlg::MakeDate(const QString& name, double& setting) {
    auto* field = new DateField(name);
    connect(field, &DateField::DayChosen, this, [this, &setting](DayCount day) {
        setting = day;
        context_.requests.RedrawPending.Set();
    });
    return field;
}

// A null signal is allowed, as for the Show button: the window then only hides and asks for a
// redraw.
QPushButton* TSymbDlg::MakeExit(QPushButton* button, void (TSymbDlg::*signal)()) {
    connect(button, &QPushButton::clicked, this, [this, signal] {
        hide();
        if (signal) Q_EMIT(this->*signal)();
        context_.requests.RedrawPending.Set();
    });
    return button;
}

void TSymbDlg::ShowAll() {
    context_.settings.obj_sel_fixed = false;
    context_.requests.RedrawPending.Set();
    // A hidden window needs no filling now, since Fill runs when it is next shown.
    if (isVisible()) Fill();
}

void TSymbDlg::Fill() {
    const Settings& settings = context_.settings;
    (settings.obj_sel_fixed ? selection_ : all_)->setChecked(true);
    filter_->setEnabled(settings.obj_sel_fixed);
    symbols_->setChecked(settings.symb_show);
    lines_->setChecked(settings.line_show);
    show_date_->setChecked(settings.obj_show_date);
    from_->ShowDay(settings.obj_sel_from);
    to_->ShowDay(settings.obj_sel_to);
    after_->ShowDay(settings.obj_sel_after);
    // Without the blocker the first tick would run TakeColours on a half-filled list. With 5
    // stored and nothing ticked yet, ticking Red would write back 1, and Green's bit would be lost
    // before the loop reached it.
    const QSignalBlocker quiet(colours_);
    for (int bit = 0; bit < colours_->count(); ++bit) {
        colours_->item(bit)->setCheckState(settings.obj_sel_color & (1 << bit) ? Qt::Checked : Qt::Unchecked);
    }
    print_->setEnabled(context_.interaction.ImportantLineId != 0);
    context_.requests.RedrawPending.Set();
}

/// At least one kind stays shown.
void TSymbDlg::TakeKinds(QCheckBox* clicked) {
    // Unticking one kind ticks the other, which changes nothing if it was ticked already. The
    // settings are read from both boxes afterwards, so they never hold two false values from here.
    if (!clicked->isChecked()) (clicked == symbols_ ? lines_ : symbols_)->setChecked(true);
    context_.settings.symb_show = symbols_->isChecked();
    context_.settings.line_show = lines_->isChecked();
    context_.requests.RedrawPending.Set();
}

void TSymbDlg::TakeColours() {
    if (isHidden()) return;  // A change of language renames the entries before they have ever been filled.
    int mask = 0;
    for (int bit = 0; bit < colours_->count(); ++bit) {
        if (colours_->item(bit)->checkState() == Qt::Checked) mask |= 1 << bit;
    }
    context_.settings.obj_sel_color = mask;
    context_.requests.RedrawPending.Set();
}

}  // namespace kestrova
