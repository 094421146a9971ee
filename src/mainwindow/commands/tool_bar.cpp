#include "mainwindow/commands/tool_bar.h"

#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <functional>
#include <set>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kTopBarHeight = 52;
constexpr int kLeftBarWidth = 108;
constexpr int kGlyphSize = 22;
constexpr int kPadding = 3;
// On the top bar the buttons stand edge to edge: a caption keeps this far from its button's sides, so that two
// condensed captions never run into one word.
constexpr int kCaptionMargin = 2;

/// The last button of a bar that has no room for every command: the others are its menu. It is no command itself.
constexpr CommandSpec kMoreSpec{Command::kTools,
                                "MoreBtn",
                                CommandKind::kPush,
                                "more",
                                "More",
                                "The commands that this bar has no room for. A right click on one does what it does "
                                "on its button"};

/// The menu of the More button. Its entries say what their buttons' hints say, and a right click on one does what it
/// does on the button.
class MoreMenu : public QMenu {
public:
    MoreMenu(std::function<void(QAction*)> right_click, QWidget* parent)
        : QMenu(parent), right_click_(std::move(right_click)) {
        setToolTipsVisible(true);
    }

protected:
    // A menu takes either button for a click on its entry: the right one must not run the entry's first action.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && actionAt(event->position().toPoint())) return event->accept();
        QMenu::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* entry = event->button() == Qt::RightButton ? actionAt(event->position().toPoint()) : nullptr;
        if (!entry) return QMenu::mouseReleaseEvent(event);
        event->accept();
        right_click_(entry);
    }

private:
    std::function<void(QAction*)> right_click_;
};

/// Glyph and caption: side by side on the left bar, one above the other on the top bar.
class CommandButton : public QAbstractButton {
public:
    CommandButton(const CommandSpec& spec, QAction* action, bool vertical)
        : kind_(spec.kind), glyph_(spec.glyph), action_(action), vertical_(vertical) {
        setObjectName(QString(spec.name) + (vertical ? "2" : ""));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const bool figure = spec.kind == CommandKind::kFigure;
        QFont caption_font = FontOf(figure ? TextStyle::kHeading : TextStyle::kCaption);
        caption_font.setPixelSize(figure ? 16 : vertical ? 15 : 12);
        setFont(caption_font);
        if (vertical) {
            setMinimumHeight(kGlyphSize);
            setMaximumHeight(40);
        } else {
            setMinimumWidth(figure ? 88 : kGlyphSize + kGap);
            setMaximumWidth(figure ? 96 : 68);
        }
        connect(this, &QAbstractButton::clicked, this, &CommandButton::Activate);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool down = isEnabled() && (isDown() || action_->isChecked());
        const bool figure = kind_ == CommandKind::kFigure;
        if (down || figure || (underMouse() && isEnabled())) {
            painter.setPen(down || figure ? QPen(palette().color(down ? kAccentRole : kLineRole)) : QPen(Qt::NoPen));
            painter.setBrush(palette().brush(down ? kActiveRole : underMouse() ? kHoverRole : QPalette::Window));
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5), kCornerRadius, kCornerRadius);
        }
        const QColor ink = palette().color(down ? kActiveTextRole : QPalette::WindowText);
        const QVariant own_ink = action_->property(kCaptionColourProperty);
        const QColor ground = palette().color(down ? kActiveRole : QPalette::Window);
        painter.setPen(own_ink.isValid() ? Legible(own_ink.value<QColor>(), ground) : ink);
        if (figure) return painter.drawText(rect(), Qt::AlignCenter, action_->text());

        const QRect glyph(
            vertical_ ? QPoint(kGap, (height() - kGlyphSize) / 2) : QPoint((width() - kGlyphSize) / 2, kGap),
            QSize(kGlyphSize, kGlyphSize));
        DrawCaption(painter, vertical_ ? rect().adjusted(glyph.right() + kGap + 1, 0, -1, 0)
                                       : rect().adjusted(kCaptionMargin, glyph.bottom(), -kCaptionMargin, -kPadding));
        DrawGlyph(painter, glyph, down);
    }

private:
    void Activate() {
        if (QMenu* menu = action_->menu())
            return menu->popup(mapToGlobal(vertical_ ? QPoint(width(), 0) : QPoint(0, height())));
        action_->trigger();
    }

    /// A caption that is too long is condensed, not cut.
    void DrawCaption(QPainter& painter, const QRect& room) const {
        const qreal squeeze = std::min(1.0, room.width() / (fontMetrics().horizontalAdvance(action_->text()) + 2.0));
        painter.save();
        painter.translate(room.topLeft());
        painter.scale(squeeze, 1);
        painter.drawText(QRectF(0, 0, room.width() / squeeze, room.height()),
                         vertical_ ? Qt::AlignVCenter : Qt::AlignCenter, action_->text());
        painter.restore();
    }

    void DrawGlyph(QPainter& painter, const QRect& place, bool down) const {
        if (!action_->icon().isNull()) {
            return action_->icon().paint(&painter, place, Qt::AlignCenter,
                                         isEnabled() ? QIcon::Normal : QIcon::Disabled, down ? QIcon::On : QIcon::Off);
        }
        painter.setFont(FontOf(TextStyle::kHeading));
        painter.drawText(place, Qt::AlignCenter, glyph_);
        painter.setPen(QPen(palette().color(down ? kActiveTextRole : kAccentRole), 1,
                            action_->data().toBool() ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(place).adjusted(1.5, 1.5, -1.5, -1.5), kCornerRadius, kCornerRadius);
    }

    CommandKind kind_;
    const char* glyph_;
    QAction* action_;
    bool vertical_;
};

}  // namespace

ToolBar::ToolBar(CommandTable& commands, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      commands_(commands),
      vertical_(orientation == Qt::Vertical),
      more_action_(new QAction(kMoreSpec.caption, this)),
      more_menu_(new MoreMenu([this](QAction* entry) { return RightClickEntry(entry); }, this)),
      hide_box_(MakeCheckBox(vertical_ ? "ckHide2" : "ckHide", "Hide",
                             "Hide the tool bar until the pointer is at its edge")) {
    setObjectName(vertical_ ? "ToolBar2" : "ToolBar1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    auto* line = new QBoxLayout(vertical_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    line->setContentsMargins(kPadding, vertical_ ? kPadding : 1, kPadding + 1, vertical_ ? kPadding : 2);
    line->setSpacing(1);
    for (const CommandSpec& spec : CommandSpecs()) {
        QAction* action = commands.Action(spec.command);
        const Item& item = items_.emplace_back(
            Item{spec, new CommandButton(spec, action, vertical_),
                 spec.starts_group ? MakeRule(vertical_ ? Qt::Horizontal : Qt::Vertical) : nullptr});
        if (item.rule) line->addWidget(item.rule);
        line->addWidget(item.button, 1);
        OnClick(
            item.button, [this, &spec] { commands_.ExecuteRightClick(spec.command); }, Qt::RightButton);
        connect(action, &QAction::changed, this, [this, button = item.button] {
            FitButtons();
            button->update();
        });
    }
    more_menu_->setObjectName(vertical_ ? "MoreMenu2" : "MoreMenu");
    more_action_->setToolTip(kMoreSpec.hint);
    more_action_->setIcon(ToolBarGlyph(kMoreSpec.glyph));
    more_action_->setMenu(more_menu_);
    more_button_ = new CommandButton(kMoreSpec, more_action_, vertical_);
    more_button_->setToolTip(kMoreSpec.hint);
    more_rule_ = MakeRule(vertical_ ? Qt::Horizontal : Qt::Vertical);
    line->addWidget(more_rule_);
    line->addWidget(more_button_, 1);
    line->addStretch(0);
    hide_box_->setFont(FontOf(TextStyle::kCaption));
    hide_box_->setMinimumHeight(kControlHeight);
    line->addLayout(Row({hide_box_}));
    line->itemAt(line->count() - 1)->layout()->setContentsMargins(kMargin - 1, 0, 0, 0);
    FitButtons();
}

int ToolBar::Thickness() const {
    return vertical_ ? kLeftBarWidth : kTopBarHeight;
}

QList<QAction*> ToolBar::Overflow() const {
    return more_button_->isHidden() ? QList<QAction*>() : more_menu_->actions();
}

/// Every command that is bound and available has a place: a button of its own where the bar has room for it, else
/// an entry of the More menu at the bar's end. The optional commands go there first, then the others from the end.
void ToolBar::FitButtons() {
    std::vector<const Item*> shown;
    for (const Item& item : items_) {
        const QAction* action = commands_.Action(item.spec.command);
        item.button->setVisible(action->isVisible());
        item.button->setEnabled(action->isEnabled());
        item.button->setToolTip(action->toolTip());
        if (action->isVisible()) shown.push_back(&item);
    }
    std::stable_partition(shown.begin(), shown.end(), [](const Item* item) { return !item->spec.optional; });
    more_button_->hide();
    ShowRules();
    std::set<const Item*> moved;
    // A bar that has not been given its place yet keeps them all.
    const int length = vertical_ ? height() : width();
    if (length > 0 && !Fits(length)) {
        more_button_->show();
        for (auto item = shown.rbegin(); item != shown.rend() && !Fits(length); ++item) {
            (*item)->button->hide();
            moved.insert(*item);
            ShowRules();
        }
    }
    more_menu_->clear();
    for (const Item& item : items_) {
        if (moved.contains(&item)) more_menu_->addAction(commands_.Action(item.spec.command));
    }
    more_rule_->setVisible(!more_button_->isHidden());
}

void ToolBar::RightClickEntry(QAction* entry) {
    const auto item =
        std::ranges::find(items_, entry, [this](const Item& each) { return commands_.Action(each.spec.command); });
    if (item == items_.end() || !commands_.HasRightClick(item->spec.command)) return;
    // Closed first: what the click runs may open a window of its own.
    more_menu_->hide();
    commands_.ExecuteRightClick(item->spec.command);
}

bool ToolBar::Fits(int length) const {
    layout()->invalidate();
    const QSize least = layout()->minimumSize();
    return (vertical_ ? least.height() : least.width()) <= length;
}

/// A rule stands before a group only while a button of that group shows.
void ToolBar::ShowRules() {
    QWidget* rule = nullptr;
    QSet<QWidget*> rules_needed;
    for (const Item& item : items_) {
        if (item.rule) rule = item.rule;
        if (!item.button->isHidden()) rules_needed.insert(rule);
    }
    for (const Item& item : items_) {
        if (item.rule) item.rule->setVisible(rules_needed.contains(item.rule));
    }
}

void ToolBar::resizeEvent(QResizeEvent*) {
    FitButtons();
}

void ToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(kLineRole));
    painter.fillRect(vertical_ ? rect().adjusted(0, 0, -1, 0) : rect().adjusted(0, 0, 0, -1), palette().window());
}

}  // namespace kestrova
