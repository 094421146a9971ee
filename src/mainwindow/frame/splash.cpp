/*
 * Shows the start-up picture with the current step, the version and a disclaimer, and closes it
 * when told to. The window starts as a frameless card in the middle of the screen, and `SetStep`
 * paints each step at once. `Cover` turns it into a child that fills another window and follows
 * its size through an event filter. The text is made of labels inside a fixed-size card, while
 * `paintEvent` draws the ground and the picture behind them, wherever the layout has put the card.
 */
#include "mainwindow/frame/splash.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "core/chart_sdk.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr QSize kCardSize(720, 440);
// These colours have no alpha bits, yet they paint solid: `QColor` ignores the alpha of a `QRgb`.
constexpr QRgb kGround = 0x04090D;
constexpr QRgb kInk = 0x5E7480;
constexpr QRgb kDimInk = 0x46585F;
constexpr int kFirstSecondEditionSdk = 502;

// Indented capitals, a line each, as a navigation notice is set.
constexpr char kDisclaimer[] =
    "\n"
    "     THIS PRODUCT DOES NOT REPLACE THE REQUIREMENT TO USE\n"
    "     THE APPROPRIATE PRODUCTS FOR NAVIGATION ACCORDING TO\n"
    "     NATIONAL AND INTERNATIONAL REGULATIONS.\n"
    "\n"
    "     THE MAKER ACCEPTS NO LIABILITY FOR ANY DAMAGE THAT IS\n"
    "     CAUSED BY THE USE OF THIS PRODUCT.";

}  // namespace

TfrmSplash::TfrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint),
      step_(MakeLabel("txInfo", "Process start")),
      version_(MakeCaption("txVer", "ECS 3.7.1")) {
    setObjectName("frmSplash");
    setWindowTitle("Splash");
    // Qt clears nothing behind the window because of this, so `paintEvent` has to fill the whole
    // of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette inks;
    inks.setColor(QPalette::WindowText, kInk);
    inks.setColor(kDimTextRole, kDimInk);
    setPalette(inks);

    QLabel* title = MakeLabel({}, "Kestrova ECS");
    QFont title_font = FontOf(TextStyle::kLargeValue);
    title_font.setPixelSize(46);
    title->setFont(title_font);
    QLabel* disclaimer = MakeCaption("Memo", kDisclaimer);
    QFont bold = disclaimer->font();
    bold.setBold(true);
    disclaimer->setFont(bold);
    // Closing is the start-up's to do, never the operator's.
    QPushButton* ok = MakeButton("btnOK", "OK");
    ok->setDefault(true);
    ok->hide();
    connect(ok, &QPushButton::clicked, this, &TfrmSplash::btnOKClick);

    auto* card = new QWidget;
    card->setFixedSize(kCardSize);
    card->setContentsMargins(40, 56, 40, 24);
    card->setLayout(Column({title, MakeLabel("Label1", "Electronic chart display and navigation"),
                            MakeCaption("Label2", "Kestrova"), version_, kStretch, step_, disclaimer, ok}));
    setLayout(Column({card}));
    // Once `Cover` stretches the window, this keeps the card at its own size in the middle.
    layout()->setAlignment(card, Qt::AlignCenter);
    // On a screen of 1920 by 1080 at the origin the centres are (959, 539) and (359, 219), so the
    // card starts at (600, 320).
    setGeometry(QRect(screen()->geometry().center() - QRect({}, kCardSize).center(), kCardSize));
}

void TfrmSplash::FormShow() {
    QString version = QStringLiteral("Ver. 3.7.x.32");
    version.replace(".x.", ChartSdkVersion >= kFirstSecondEditionSdk ? ".2." : ".1.");
    version_->setText(version);
}

void TfrmSplash::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmSplash::btnOKClick() {
    close();
}

void TfrmSplash::SetStep(const QString& text) {
    // Steps that come before the window is shown, or after it has closed, are dropped.
    if (isHidden()) return;
    step_->setText(text);
    repaint();
}

void TfrmSplash::Cover(QWidget& window) {
    // Changing the parent hides a widget, hence the `show` at the end, which runs `FormShow` once
    // more. The filter goes in after the parent is set, since it reads the parent's rectangle.
    setParent(&window, Qt::Widget);
    setGeometry(window.rect());
    window.installEventFilter(this);
    show();
}

bool TfrmSplash::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kGround));
    // The layout's only item is the card, so the picture moves with it.
    const QRect card = layout()->itemAt(0)->widget()->geometry();
    painter.setClipRect(card);
    QSvgRenderer(QStringLiteral(":/mainwindow/splash.svg")).render(&painter, card);
}

}  // namespace kestrova
