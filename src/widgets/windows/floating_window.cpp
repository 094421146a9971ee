#include "widgets/windows/floating_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

class CloseButton : public QAbstractButton {
public:
    CloseButton() {
        setObjectName("btnCloseWindow");
        setToolTip("Close");
        setFixedSize(kControlHeight + kGap, kControlHeight);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kSize = 18;
        QPainter(this).drawPixmap((width() - kSize) / 2, (height() - kSize) / 2,
                                  GlyphPixmap("close", kSize, palette().color(kActiveTextRole)));
    }
};

/// A window's title asks for room, but gives way rather than push the window over its neighbours: then it is cut
/// short, and the whole of it is the hint.
class TitleLabel : public QLabel {
public:
    explicit TitleLabel(const QString& title) {
        setFont(FontOf(TextStyle::kStrong));
        setForegroundRole(kActiveTextRole);
        setText(title);
    }

    QSize minimumSizeHint() const override {
        constexpr int kLeastCharacters = 8;
        return {fontMetrics().averageCharWidth() * kLeastCharacters, QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        setToolTip(shown == text() ? QString() : text());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
};

}  // namespace

FloatingWindow::FloatingWindow(PanelHost& host, const QString& name, const QString& title)
    : FloatingPanel(host, name),
      title_bar_(new QWidget),
      title_(new TitleLabel(title)),
      close_button_(new CloseButton),
      body_(new QVBoxLayout) {
    setWindowTitle(title);
    title_bar_->setObjectName("TitleBar");
    title_bar_->setBackgroundRole(kActiveRole);
    title_bar_->setAutoFillBackground(true);
    title_bar_->setFixedHeight(kControlHeight);
    title_bar_->setLayout(Row({title_, kStretch, close_button_}));
    title_bar_->layout()->setContentsMargins(kMargin, 0, 0, 0);
    title_bar_->installEventFilter(this);
    body_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    body_->setSpacing(kGap);

    setContentsMargins(1, 1, 1, 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins({});
    frame->setSpacing(0);
    frame->addWidget(title_bar_);
    frame->addLayout(body_, 1);

    connect(close_button_, &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &FloatingPanel::Hidden, this, &FloatingWindow::EndModal);
}

FloatingWindow::~FloatingWindow() {
    delete shield_;
}

void FloatingWindow::SetClosable(bool closable) {
    close_button_->setVisible(closable);
}

void FloatingWindow::SetDefaultButton(QPushButton* button) {
    default_button_ = button;
    button->setDefault(true);
}

void FloatingWindow::ShowModal() {
    if (!modal_) {
        modal_ = true;
        focus_before_ = window()->focusWidget();
        if (QWidget* surface = parentWidget()) {
            // It is clear, not dimmed: the chart behind a box is still being navigated by.
            shield_ = new QWidget(surface);
            shield_->setAttribute(Qt::WA_NoMousePropagation);
            shield_->setGeometry(surface->rect());
            // A click beside the box must not give the keys back to the chart.
            shield_->setFocusPolicy(Qt::ClickFocus);
            shield_->installEventFilter(this);
            shield_->show();
            surface->installEventFilter(this);
        }
    }
    setAttribute(Qt::WA_Moved, false);
    show();
    if (isWindow()) activateWindow();
    if (!isAncestorOf(window()->focusWidget())) (default_button_ ? default_button_.data() : title_bar_)->setFocus();
}

void FloatingWindow::EndModal() {
    if (!std::exchange(modal_, false)) return;
    if (shield_) {
        shield_->hide();
        shield_->deleteLater();
        shield_ = nullptr;
        parentWidget()->removeEventFilter(this);
    }
    if (focus_before_) focus_before_->setFocus();
}

bool FloatingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) title_->setText(windowTitle());
    if (event->type() == QEvent::MouseButtonPress) raise();
    return FloatingPanel::event(event);
}

void FloatingWindow::HoldClicks(std::chrono::milliseconds time) {
    holding_clicks_ = true;
    qApp->installEventFilter(this);
    QTimer::singleShot(time, this, [this] {
        holding_clicks_ = false;
        qApp->removeEventFilter(this);
    });
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool click =
        type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (holding_clicks_ && click && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) return true;
    }
    if (watched == title_bar_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
        DragBy(*static_cast<QMouseEvent*>(event));
        return true;
    }
    if (watched == shield_ && type == QEvent::FocusIn) (focusWidget() ? focusWidget() : title_bar_)->setFocus();
    if (watched == parent() && type == QEvent::Resize && shield_) shield_->setGeometry(parentWidget()->rect());
    return FloatingPanel::eventFilter(watched, event);
}

void FloatingWindow::DragBy(const QMouseEvent& event) {
    const QPoint pointer = event.globalPosition().toPoint();
    if (event.type() == QEvent::MouseButtonPress) {
        grip_ = pointer - pos();
        raise();
    } else if (event.buttons().testFlag(Qt::LeftButton)) {
        move(KeepWindowInChartArea({pointer - grip_, size()}, Host().ChartArea()).topLeft());
    }
}

void FloatingWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (enter && default_button_) {
        (focused ? focused : default_button_.data())->click();
    } else if (modal_ && event->key() == Qt::Key_Escape && !close_button_->isHidden()) {
        close();
    } else {
        event->setAccepted(modal_);
    }
}

bool FloatingWindow::focusNextPrevChild(bool next) {
    QWidget* const start = focusWidget();
    if (!modal_ || !start) return FloatingPanel::focusNextPrevChild(next);
    const auto step = [next](QWidget* from) { return next ? from->nextInFocusChain() : from->previousInFocusChain(); };
    for (QWidget* widget = step(start); widget != start; widget = step(widget)) {
        if (isAncestorOf(widget) && widget->focusPolicy() & Qt::TabFocus && widget->isVisible() &&
            widget->isEnabled() && !widget->focusProxy()) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

}  // namespace kestrova
