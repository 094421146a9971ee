/*
 * Provides the loader's modal windows: one asks which data server issued a permit file, one shows
 * the user permit, one shows a readme. The question is asynchronous: Ask stores a callback and
 * returns, and the list and the manual field both write into the code field, from which Continue
 * takes the answer. Hiding the window in another way answers with nothing. The other two set their
 * text and then show themselves.
 */
#include "dialogs/loader/permit_windows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <array>

#include "chartloader/data_servers.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kServerCodeLength = 2;

// The permit is split into seven groups of four, 28 characters in all: "ABCDEFGH..." begins "ABCD
// EFGH". A shorter one is shown unsplit, and characters past the 28th are not shown.
QString UserPermitText(const QString& permit) {
    constexpr int kGroups = 7;
    constexpr int kGroupLength = 4;
    if (permit.isEmpty()) return "User Permit: Not Found!";
    if (permit.size() < qsizetype{kGroups} * kGroupLength) return Format("User Permit: %s", permit);
    QStringList groups;
    for (int i = 0; i < kGroups; ++i) groups << permit.mid(qsizetype{i} * kGroupLength, kGroupLength);
    return Format("User Permit: %s", groups.join(' '));
}

}  // namespace

TDataServerQueryWin::TDataServerQueryWin(PanelHost& host)
    : FloatingWindow(host, "DataServerQueryWin", "Specify Cell Permit Source:"),
      servers_(Named<QListWidget>("ListDataServers")),
      manual_(MakeCheckBox("CheckBoxManual", "Use the following data server code")),
      code_(Named<QLineEdit>("EditDS")),
      continue_(MakeButton("ButtonContinue", "Select and Continue")) {
    // Items are added in the order of the server index, and ListDataServersClick turns the row
    // back into a code, so the list must not be sorted.
    for (int row = 0; row < DataServerCount; ++row) servers_->addItem(DataServerName(row));
    // The pattern has to allow none or one character, or typing could not begin. EditDSChange
    // demands the full length.
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,2}"), code_));
    code_->setMaximumWidth(2 * kControlHeight);
    QPushButton* cancel = MakeButton("ButtonCancel", "Cancel Permit Loading");
    Body()->addLayout(Column({
        MakeLabel("Label1", "The cell permit file does not specify the chart data server that has"),
        MakeLabel("Label2", "provided the permit. Please specify the source agency for the permit:"),
        servers_,
        Row({manual_, code_, kStretch}),
        ButtonRow({continue_, cancel}),
    }));
    SetDefaultButton(continue_);

    connect(servers_, &QListWidget::itemSelectionChanged, this, [this] { ListDataServersClick(); });
    // Going through the button means that a double click does nothing while Continue is disabled.
    connect(servers_, &QListWidget::itemDoubleClicked, continue_, &QPushButton::click);
    connect(manual_, &QCheckBox::clicked, this, [this] { CheckBoxManualClick(); });
    connect(code_, &QLineEdit::textEdited, this, [this] { EditDSChange(); });
    connect(continue_, &QPushButton::clicked, this, [this] { Answer(code_->text().toUpper()); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    // This covers Cancel and other ways of hiding the window. After Continue the callback is
    // already taken, so the second call does nothing.
    connect(this, &FloatingPanel::Hidden, this, [this] { Answer(std::nullopt); });
}

void TDataServerQueryWin::Ask(std::function<void(std::optional<QString>)> answer) {
    answer_ = std::move(answer);
    servers_->clearSelection();
    code_->clear();
    manual_->setChecked(false);
    // Setting the box from code does not emit clicked, so the handler is called by hand to disable
    // the field and the Continue button.
    CheckBoxManualClick();
    ShowModal();
}

void TDataServerQueryWin::ListDataServersClick() {
    const QList<QListWidgetItem*> chosen = servers_->selectedItems();
    continue_->setEnabled(!chosen.isEmpty());
    // Without a selection the code field keeps its text, but Continue is disabled, so that text
    // cannot be sent.
    if (!chosen.isEmpty()) code_->setText(DataServerCode(servers_->row(chosen.first())));
}

// The handler of the side now in use decides about Continue. Ticking the box keeps the list's code
// as a text to edit; clearing it puts the selected server's code back over what was typed.
void TDataServerQueryWin::CheckBoxManualClick() {
    servers_->setEnabled(!manual_->isChecked());
    code_->setEnabled(manual_->isChecked());
    manual_->isChecked() ? EditDSChange() : ListDataServersClick();
}

void TDataServerQueryWin::EditDSChange() {
    // Setting the text does not emit textEdited, so this does not call itself. Typing "g" gives
    // "G" and leaves Continue disabled; "gb" gives "GB" and enables it.
    code_->setText(code_->text().toUpper());
    continue_->setEnabled(code_->text().trimmed().size() == kServerCodeLength);
}

void TDataServerQueryWin::Answer(const std::optional<QString>& code) {
    // The callback is taken out before hiding, because hiding comes back here through Hidden and
    // would otherwise answer with nothing first. It thus runs once, with the window already
    // hidden, and may open another.
    const auto answer = std::exchange(answer_, nullptr);
    if (!answer) return;
    hide();
    answer(code);
}

TAboutWin::TAboutWin(PanelHost& host, LoaderHome home)
    : FloatingWindow(host, "AboutWin", home == LoaderHome::kMainProgram ? "User Permit" : "About"),
      permit_(MakeLabel("LabelUserPermit", UserPermitText({}), TextStyle::kStrong)) {
    QPushButton* close = MakeButton("ButtonClose", "CLOSE");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    SetDefaultButton(close);
    // The installer's layout ends here without a save button, so SaveWanted is emitted only in the
    // main program.
    if (home == LoaderHome::kChartInstaller) {
        QVBoxLayout* column = Column({MakeLabel("Label1", kLoaderName, TextStyle::kValue),
                                      MakeLabel("LabelVersion", Format("Version %s", kLoaderVersion)), permit_});
        // The permits are decrypted with OpenSSL, whose licence asks for these lines.
        constexpr std::array kAcknowledgements{
            "This product includes software developed by the OpenSSL Project",
            "for use in the OpenSSL Toolkit (http://www.openssl.org/).",
            "This product includes cryptographic software written by",
            "Eric Young (eay@cryptsoft.com).",
        };
        for (int line = 0; line < std::ssize(kAcknowledgements); ++line) {
            column->addWidget(MakeCaption(Format("LabelAcknowledgement%d", line + 1), kAcknowledgements[line]));
        }
        column->addLayout(ButtonRow({close}));
        Body()->addLayout(column);
        return;
    }
    QPushButton* save = MakeButton("ButtonSaveUserPermit", "Save to File");
    connect(save, &QPushButton::clicked, this, [this] {
        // The window goes away first, so that the file chooser opened by SaveWanted does not meet
        // a modal window still showing.
        hide();
        Q_EMIT SaveWanted();
    });
    Body()->addLayout(Column({permit_, ButtonRow({save, close})}));
}

void TAboutWin::ShowPermit(const QString& user_permit) {
    permit_->setText(UserPermitText(user_permit));
    ShowModal();
}

TFormReadme::TFormReadme(PanelHost& host)
    : FloatingWindow(host, "FormReadme", "README.TXT"), memo_(Named<QPlainTextEdit>("MemoReadme")) {
    memo_->setReadOnly(true);
    QFont fixed = FontOf(TextStyle::kBody);
    // A fixed-width font keeps columns aligned that a plain text file lays out with spaces.
    fixed.setFamily("Liberation Mono");
    memo_->setFont(fixed);
    memo_->setMinimumSize(760, 520);
    QPushButton* close = MakeButton("ButtonClose", "Close");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    SetDefaultButton(close);
    Body()->addLayout(Column({memo_, close}));
}

void TFormReadme::ShowText(const QString& text) {
    // Set as plain text, so anything that looks like markup in the file is shown as it stands.
    memo_->setPlainText(text);
    ShowModal();
}

}  // namespace kestrova
