/*
 * Builds a floating strip of buttons in groups and spreads the groups over as many columns as the
 * chart's height calls for. Derived bars add buttons and rules from top to bottom; each button
 * starts hidden, and `Bind` shows it once it has a handler. `Reflow` measures what is shown,
 * decides which groups begin a column and rebuilds the grids. A button has to be added before
 * `Bind` or `SetDown` names it, since both look it up among the bar's children.
 */
#include "mainwindow/commands/editing_bar.h"

#include <QGridLayout>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr QSize kHalfWide(32, 32);
// As wide as two half-wide buttons and the gap between them: 32 + 1 + 32 = 65.
constexpr QSize kWide(65, 46);
constexpr QMargins kGridMargins(3, 4, 3, 4);
constexpr int kSpacing = 1;

struct ColourButton {
    const char* name;
    const char* hint;
};
/// In the order of their numbers, from 1.
constexpr ColourButton kColours[] = {{"Red", "Red"},      {"Blue", "Blue"},       {"Green", "Green"},
                                     {"Ninfo", "Yellow"}, {"Magenta", "Magenta"}, {"Black", "Black"}};

// Calls its picture at every repaint instead of keeping an icon, so a picture that looks up the
// applied colours follows a change of scheme.
class PictureButton : public QToolButton {
public:
    explicit PictureButton(EditingBar::Picture picture) : picture_(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The picture is no icon that the style could grey out, so a disabled button fades it
        // here.
        painter.setOpacity(isEnabled() ? 1 : 0.3);
        painter.setPen(palette().color(isChecked() ? kActiveTextRole : QPalette::ButtonText));
        picture_(painter, QRectF(rect()).center());
    }

private:
    EditingBar::Picture picture_;
};

void Prepare(QToolButton& button, QSize size) {
    // A fixed size sets minimum and maximum alike; `HeightOf` reads the minimum height and
    // `Reflow` the maximum width.
    button.setFixedSize(size);
    button.setAutoRaise(true);
    button.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

EditingBar::EditingBar(PanelHost& host, const QString& name)
    : FloatingPanel(host, name), columns_layout_(new QHBoxLayout(this)) {
    columns_layout_->setContentsMargins(kGridMargins);
    columns_layout_->setSpacing(kSpacing);
    // Ties the bar's size to what the layout asks for, so it grows and shrinks with its columns.
    columns_layout_->setSizeConstraint(QLayout::SetFixedSize);
}

void EditingBar::Bind(const QString& name, std::function<void(bool down)> handler) {
    QToolButton* button = Button(name);
    connect(button, &QToolButton::clicked, this, std::move(handler));
    // Shown before `Reflow`, which gives hidden buttons no height.
    button->show();
    Reflow();
}

void EditingBar::setVisible(bool visible) {
    if (visible) Reflow();
    FloatingPanel::setVisible(visible);
}

void EditingBar::resizeEvent(QResizeEvent* event) {
    FloatingPanel::resizeEvent(event);
    Reflow();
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
        // Closing the row before and after keeps a wide button alone: it neither joins a
        // half-filled row nor lets the next half-wide button join its own.
        EndRow();
        OpenRow().push_back(button);
        EndRow();
        button->setParent(this);
        // Qt shows children along with their parent unless they were hidden explicitly, so this
        // keeps an unbound button out of sight when the bar opens.
        button->hide();
    }
    Reflow();
}

void EditingBar::AddHalfWide(QToolButton* button) {
    Row& row = OpenRow();
    row.push_back(button);
    button->setParent(this);
    button->hide();
    if (row.size() == 2) EndRow();
    Reflow();
}

void EditingBar::AddRule() {
    // The new group has no rows yet. With the flag still set, `OpenRow` would ask for the last of
    // none.
    EndRow();
    groups_.push_back({MakeRule(), {}});
    groups_.back().rule->setParent(this);
    groups_.back().rule->hide();
}

void EditingBar::AddColourButtons(const QString& prefix, const std::function<void(int)>& chosen) {
    for (int colour = 1; colour <= std::ssize(kColours); ++colour) {
        const ColourButton& spec = kColours[colour - 1];
        AddHalfWide(MakePictureButton(prefix + spec.name, spec.hint, [colour](QPainter& painter, QPointF centre) {
            // The colour is looked up while painting, not when the button is made.
            painter.setBrush(AppliedColours().ByNumber(colour));
            painter.drawEllipse(centre, 8, 8);
        }));
        Bind(prefix + spec.name, [chosen, colour](bool) { chosen(colour); });
    }
}

void EditingBar::ShowColour(const QString& prefix, int colour) {
    // Colour 2 puts only "Blue" down; a number outside 1 to 6, such as 0, leaves them all up.
    for (int index = 0; index < std::ssize(kColours); ++index)
        SetDown(prefix + kColours[index].name, index + 1 == colour);
}

void EditingBar::EndRow() {
    row_open_ = false;
}

EditingBar::Row& EditingBar::OpenRow() {
    // Sets the flag and tests its former value in one step, so a row is added only when none was
    // open. The reference returned holds until another row or group is added.
    if (!std::exchange(row_open_, true)) groups_.back().rows.emplace_back();
    return groups_.back().rows.back();
}

/// Of its buttons that are not hidden; a group without any takes no room, nor does its rule.
int EditingBar::HeightOf(const Group& group) const {
    int height = 0;
    for (const Row& row : group.rows) {
        int tallest = 0;
        for (const QWidget* button : row) {
            // `isHidden()` tells whether the button itself was hidden, whatever the bar's state,
            // so the height is right before the bar is shown.
            if (!button->isHidden()) tallest = std::max(tallest, button->minimumHeight());
        }
        // A wide row and a half-wide row give 47 + 33 = 80; a row with nothing shown adds nothing.
        if (tallest > 0) height += tallest + kSpacing;
    }
    return height;
}

void EditingBar::Reflow() {
    const int area = Host().ChartArea().height();
    // Until the chart has its place, the bar keeps to one column.
    const int room = area <= 0 ? std::numeric_limits<int>::max()
                               : area - kGridMargins.top() - kGridMargins.bottom() - contentsMargins().top() -
                                     contentsMargins().bottom();
    std::vector<int> starts;
    int used = 0;
    for (int index = 0; index < std::ssize(groups_); ++index) {
        const int height = HeightOf(groups_[index]);
        if (height == 0) continue;
        const int rule = groups_[index].rule ? groups_[index].rule->minimumHeight() + kSpacing : 0;
        // Groups are never split. With room for 300, groups of 150, 120 and 80 and rules of 5 with
        // their gap, the first two take 275; the third would make 360, so it begins a column and
        // the starts are 0 and 2. A group taller than the room still gets a column.
        if (starts.empty() || used + rule + height > room) {
            starts.push_back(index);
            // The rule is not counted, because a group that begins a column hides it.
            used = height;
        } else {
            used += rule + height;
        }
    }
    if (starts == column_starts_) return;
    // Stored before the layout work: `adjustSize()` may resize the bar and so call `Reflow` again,
    // and that inner call then finds the same starts and returns.
    column_starts_ = starts;
    columns_ = std::max<int>(1, std::ssize(starts));

    // Each column is a grid of its own, so that the rows of one do not stretch those of the other.
    while (QLayoutItem* item = columns_layout_->takeAt(0)) delete item;
    // Deleting the old grids leaves the buttons and rules alive, since they are children of the
    // bar.
    QGridLayout* grid = nullptr;
    int line = 0;
    for (int index = 0; index < std::ssize(groups_); ++index) {
        const Group& group = groups_[index];
        const bool begins_column = std::find(starts.begin(), starts.end(), index) != starts.end();
        // Groups with nothing to show before the first that has stand in the first column too.
        if (!grid || (begins_column && index != starts.front())) {
            grid = new QGridLayout;
            grid->setSpacing(kSpacing);
            columns_layout_->addLayout(grid);
            columns_layout_->setAlignment(grid, Qt::AlignTop);
            line = 0;
        }
        if (group.rule) {
            group.rule->setVisible(!begins_column && HeightOf(group) > 0);
            // `isVisible()` would be false for every rule while the bar itself is hidden, hence
            // `isHidden()`.
            if (!group.rule->isHidden()) grid->addWidget(group.rule, line++, 0, 1, 2);
        }
        for (const Row& row : group.rows) {
            // A lone half-wide button keeps to the left cell; only a wide one spans both.
            const bool wide = row.size() == 1 && row.front()->maximumWidth() > kHalfWide.width();
            for (int place = 0; place < std::ssize(row); ++place)
                grid->addWidget(row[place], line, place, 1, wide ? 2 : 1);
            ++line;
        }
    }
    // Applies the new grids at once, so that `adjustSize()` works from their size and not the
    // former one.
    columns_layout_->activate();
    adjustSize();
}

}  // namespace kestrova
