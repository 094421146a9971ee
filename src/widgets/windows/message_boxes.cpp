#include "widgets/windows/message_boxes.h"

#include <QPainter>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

/// Agreement first, the plainest refusal last.
std::vector<PromptAnswer> AnswersOf(PromptButtons buttons) {
    using enum PromptAnswer;
    switch (buttons) {
        case PromptButtons::OkCancel: return {Ok, Cancel};
        case PromptButtons::YesNo: return {Yes, No};
        case PromptButtons::YesNoCancel: return {Yes, No, Cancel};
        case PromptButtons::Ok: break;
    }
    return {Ok};
}

QString CaptionOf(PromptAnswer answer) {
    constexpr const char* kCaptions[] = {"OK", "Cancel", "Yes", "No"};
    return kCaptions[static_cast<int>(answer)];
}

class Sign : public QWidget {
public:
    explicit Sign(PromptIcon icon) {
        constexpr const char* kGlyphs[] = {"logo", "info", "question", "warning", "error"};
        glyph_ = Glyph(kGlyphs[static_cast<int>(icon)]);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        glyph_.paint(&painter, rect());
    }

private:
    QIcon glyph_;
};

QLayout* MessageOf(const Prompt& prompt) {
    constexpr int kLeastWidth = 240;
    constexpr int kMostWidth = 640;
    // Message texts break their lines with CR LF and a blank, which would indent every line but the first.
    QLabel* text = MakeLabel("txMessage", QString(prompt.text).remove('\r').replace("\n ", "\n"));
    text->setFixedWidth(std::clamp(text->sizeHint().width() + kGap, kLeastWidth, kMostWidth));
    text->setWordWrap(true);
    QHBoxLayout* message = Row({new Sign(prompt.icon), text});
    message->setSpacing(2 * kMargin);
    message->setContentsMargins(kMargin, kGap, kMargin, kMargin);
    return message;
}

}  // namespace

MessageBoxes::~MessageBoxes() {
    delete box_;
}

void MessageBoxes::Show(const Prompt& prompt, Continuation then) {
    for (const auto& [other, ignored] : waiting_) {
        if (other.title == prompt.title && other.text == prompt.text) return;
    }
    waiting_.emplace_back(prompt, std::move(then));
    OpenNext();
}

void MessageBoxes::OpenNext() {
    if (box_ || waiting_.empty()) return;
    const Prompt& prompt = waiting_.front().first;
    const std::vector<PromptAnswer> answers = AnswersOf(prompt.buttons);
    const PromptAnswer preferred = answers[prompt.default_is_refusal && answers.size() > 1 ? 1 : 0];

    box_ = new FloatingWindow(host_, "MessageBox", prompt.title);
    QHBoxLayout* buttons = Row({kStretch});
    for (const PromptAnswer answer : answers) {
        QPushButton* button = MakeButton("btn" + CaptionOf(answer), CaptionOf(answer));
        buttons->addLayout(ButtonRow({button}));
        if (answer == preferred) box_->SetDefaultButton(button);
        connect(button, &QPushButton::clicked, this, [this, answer] { Answer(answer); });
    }
    buttons->setStretch(0, 1);
    box_->Body()->addLayout(Column({MessageOf(prompt), buttons}));
    connect(box_, &FloatingPanel::Hidden, this, [this, refusal = answers.back()] { Answer(refusal); });
    Q_EMIT Opening();
    box_->ShowModal();
}

void MessageBoxes::Answer(PromptAnswer answer) {
    FloatingWindow* box = std::exchange(box_, nullptr);
    if (!box) return;
    box->disconnect(this);
    box->hide();
    box->setObjectName({});
    box->deleteLater();

    const Continuation then = std::move(waiting_.front().second);
    waiting_.pop_front();
    if (then) then(answer);
    OpenNext();
}

}  // namespace kestrova
