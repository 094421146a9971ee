#include "mainwindow/commands/editing_bar.h"

#include <QPainter>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr QSize kHalfWide(32, 32);
constexpr QSize kWide(65, 46);

struct ColourButton {
    const char* name;
    const char* hint;
};
/// In the order of their numbers, from 1.
constexpr ColourButton kColours[] = {{"Red", "Red"},      {"Blue", "Blue"},       {"Green", "Green"},
                                     {"Ninfo", "Yellow"}, {"Magenta", "Magenta"}, {"Black", "Black"}};

class PictureButton : public QToolButton {
public:
    explicit PictureButton(EditingBar::Picture picture) : picture_(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : 0.3);
        painter.setPen(palette().color(isChecked() ? kActiveTextRole : QPalette::ButtonText));
        picture_(painter, QRectF(rect()).center());
    }

private:
    EditingBar::Picture picture_;
};

void Prepare(QToolButton& button, QSize size) {
    button.setFixedSize(size);
    button.setAutoRaise(true);
    button.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

EditingBar::EditingBar(PanelHost& host, const QString& name) : FloatingPanel(host, name), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(3, 4, 3, 4);
    grid_->setSpacing(1);
    grid_->setSizeConstraint(QLayout::SetFixedSize);
}

void EditingBar::Bind(const QString& name, std::function<void(bool down)> handler) {
    QToolButton* button = Button(name);
    connect(button, &QToolButton::clicked, this, std::move(handler));
    button->show();
}

void EditingBar::SetDown(const QString& name, bool down) {
    Button(name)->setChecked(down);
}

QToolButton* EditingBar::Button(const QString& name) const {
    return findChild<QToolButton*>(name);
}

QToolButton* EditingBar::MakePictureButton(const QString& name, const QString& hint, Picture picture) {
    auto* button = Named<PictureButton>(name, std::move(picture));
    button->setToolTip(hint);
    button->setCheckable(true);
    Prepare(*button, kHalfWide);
    return button;
}

void EditingBar::AddButtons(std::span<const BarButton> buttons) {
    for (const BarButton& spec : buttons) {
        QToolButton* button = MakeGlyphButton(spec.name, spec.glyph, spec.hint);
        button->setCheckable(spec.stays_down);
        button->setIconSize({22, 22});
        if (*spec.caption == 0) {
            Prepare(*button, kHalfWide);
            AddHalfWide(button);
            continue;
        }
        Prepare(*button, kWide);
        button->setText(spec.caption);
        button->setFont(FontOf(TextStyle::kCaption));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        EndRow();
        grid_->addWidget(button, row_++, 0, 1, 2);
        button->hide();
    }
}

void EditingBar::AddHalfWide(QToolButton* button) {
    grid_->addWidget(button, row_, column_);
    button->hide();
    if (++column_ == 2) EndRow();
}

void EditingBar::AddRule() {
    EndRow();
    grid_->addWidget(MakeRule(), row_++, 0, 1, 2);
}

void EditingBar::AddColourButtons(const QString& prefix, const std::function<void(int)>& chosen) {
    for (int colour = 1; colour <= std::ssize(kColours); ++colour) {
        const ColourButton& spec = kColours[colour - 1];
        AddHalfWide(MakePictureButton(prefix + spec.name, spec.hint, [colour](QPainter& painter, QPointF centre) {
            painter.setBrush(AppliedColours().ByNumber(colour));
            painter.drawEllipse(centre, 8, 8);
        }));
        Bind(prefix + spec.name, [chosen, colour](bool) { chosen(colour); });
    }
}

void EditingBar::ShowColour(const QString& prefix, int colour) {
    for (int index = 0; index < std::ssize(kColours); ++index)
        SetDown(prefix + kColours[index].name, index + 1 == colour);
}

void EditingBar::EndRow() {
    if (std::exchange(column_, 0) != 0) ++row_;
}

}  // namespace kestrova
