/*
 * Lets the operator search stored messages, write a new one, or acknowledge a transponder alarm,
 * all in one text field. SetMode decides which controls work in each of the three modes. Browse
 * fills the list, btnNewClick starts a message, and memoTxtKeyPress then cuts the text down to
 * what can be sent. The page sends nothing itself: it emits signals, and the message is put
 * together from the controls at the moment of sending.
 */
#include "dialogs/targets/message_page.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/state/target_table.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kTextHeight = 96;

}  // namespace

MessagePage::MessagePage() : text_(Named<QPlainTextEdit>("memoTxt")) {
    setObjectName("pnMess");
    headers_->setEditable(true);
    headers_->setCompleter(nullptr);
    // The edit line is a search field. If Enter added the typed text as an entry, the list would
    // no longer match messages_ by index.
    headers_->setInsertPolicy(QComboBox::NoInsert);
    headers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    text_->setFixedHeight(kTextHeight);
    text_->setTabChangesFocus(true);
    // The channels exclude each other as siblings do; the kinds need a group of their own.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(normal_);
    kinds->addButton(safety_);
    setLayout(Column({headers_, text_, Row({channel_a_, channel_b_, channel_both_, kStretch, normal_, safety_}),
                      ButtonRow({new_, send_, confirm_})}));
    layout()->setContentsMargins({});

    connect(headers_, &QComboBox::activated, this, [this](int index) {
        SetMode(Mode::kBrowsing);
        text_->setPlainText(messages_[index].text);
    });
    connect(headers_->lineEdit(), &QLineEdit::textEdited, this, &MessagePage::cmbMessChange);
    connect(text_, &QPlainTextEdit::textChanged, this, &MessagePage::memoTxtKeyPress);
    connect(new_, &QPushButton::clicked, this, &MessagePage::btnNewClick);
    connect(send_, &QPushButton::clicked, this, [this] { Q_EMIT SendWanted(Message()); });
    connect(confirm_, &QPushButton::clicked, this, &MessagePage::AcknowledgeWanted);
}

void MessagePage::SetMode(Mode mode) {
    mode_ = mode;
    headers_->setEnabled(mode == Mode::kBrowsing);
    text_->setReadOnly(mode != Mode::kComposing);
    new_->setEnabled(mode != Mode::kAlarm);
    // Off in every mode at first; memoTxtKeyPress enables it once there is text to send.
    send_->setEnabled(false);
    confirm_->setEnabled(mode == Mode::kAlarm);
}

void MessagePage::Browse(const Arpa_typ& target, std::vector<AisMessageRecord> messages) {
    addressee_ = target.kind == TargetKind::kOwnShip ? std::nullopt : std::optional(target.mmsi);
    messages_ = std::move(messages);
    SetMode(Mode::kBrowsing);
    // Any other value leaves the channel as it was last chosen.
    if (target.correlation == 'A') channel_a_->setChecked(true);
    if (target.correlation == 'B') channel_b_->setChecked(true);
    normal_->setChecked(true);
    headers_->clear();
    for (const AisMessageRecord& message : messages_) headers_->addItem(message.header);
    // Every text contains the empty string, so this shows the first message, or clears the field
    // when there are none.
    cmbMessChange({});
}

/// The text typed into the list is looked for in the whole of each message, its header and its lines, newest first.
void MessagePage::cmbMessChange(const QString& part) {
    const auto found = std::ranges::find_if(messages_, [&](const AisMessageRecord& message) {
        // Case counts in the search. The line break keeps a match from running from the header
        // into the text.
        return (message.header + u'\n' + message.text).contains(part);
    });
    text_->setPlainText(found != messages_.end() ? found->text : QString());
}

void MessagePage::ShowAlarm(const QString& text) {
    SetMode(Mode::kAlarm);
    headers_->setEditText("ALARM -- ALARM -- ALARM -- ALARM");
    text_->setPlainText(text);
}

void MessagePage::btnNewClick() {
    text_->clear();
    text_->setFocus();
    SetMode(Mode::kComposing);
    // The number is padded to nine digits: 2320001 becomes 002320001.
    headers_->setEditText(addressee_ ? Format("Message to %09d", *addressee_) : "Broadcast message");
    Q_EMIT ComposingBegan();
}

/// Whether typed or pasted, the field shows exactly what would go out.
void MessagePage::memoTxtKeyPress() {
    // The field also changes when a message or an alarm is displayed, and that text must stay as
    // it is.
    if (!IsComposing()) return;
    const QString typed = text_->toPlainText();
    QTextCursor cursor = text_->textCursor();
    // What is too much was added just before the cursor.
    const QString after = ToAisText(typed.mid(cursor.position())).right(kLongestAisMessage);
    // The text after the cursor has first claim on the space. With a limit of 10, 4 characters
    // after the cursor and 8 before it, the first 6 of those 8 remain.
    const QString before = ToAisText(typed.left(cursor.position())).left(kLongestAisMessage - after.size());
    send_->setEnabled(!(before + after).isEmpty());
    if (before + after == typed) return;
    // Replacing the text would otherwise call this handler again.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(before + after);
    // The new text leaves the cursor at the start, so it is put back behind the converted part
    // that preceded it.
    cursor.setPosition(static_cast<int>(before.size()));
    text_->setTextCursor(cursor);
}

OutgoingAisMessage MessagePage::Message() const {
    OutgoingAisMessage message{addressee_, text_->toPlainText(), safety_->isChecked()};
    if (channel_a_->isChecked()) message.channel = AisChannel::kA;
    if (channel_b_->isChecked()) message.channel = AisChannel::kB;
    if (channel_both_->isChecked()) message.channel = AisChannel::kBoth;
    return message;
}

}  // namespace kestrova
