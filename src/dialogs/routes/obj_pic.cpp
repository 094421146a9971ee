/*
 * Shows a picture file scaled to fit the chart area, with buttons and the mouse wheel to zoom.
 * Both ways of zooming end in SetImageHeight, which sizes the image and then the window around it.
 * picture_ keeps the colours as read, so that a change of palette adapts them afresh rather than
 * twice.
 */
#include "dialogs/routes/obj_pic.h"

#include <QWheelEvent>

#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kFirstHeight = 500;
constexpr int kLeastHeight = 160;
constexpr int kFrameRoom = 100;
constexpr double kZoomStep = 1.2;

}  // namespace

TObjPic::TObjPic(PanelHost& host, Prompts& prompts)
    : FloatingWindow(host, "ObjPic", {}),
      image_(MakeLabel("Image1")),
      remove_(MakeButton("ButtonRemovePic", "Remove Picture")) {
    QPushButton* larger = MakeButton("Button1", "+");
    QPushButton* smaller = MakeButton("Button2", "-");
    QPushButton* remove = remove_;
    QPushButton* close = MakeButton("ButtonClose", "Close");
    // The label stretches its pixmap, so zooming changes just the label's size and loses no
    // detail.
    image_->setScaledContents(true);
    Body()->addLayout(Column({image_, Row({larger, smaller, ButtonRow({remove, close})})}));
    SetDefaultButton(close);

    connect(larger, &QPushButton::clicked, this, [this] { Zoom(true); });
    connect(smaller, &QPushButton::clicked, this, [this] { Zoom(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(remove, &QPushButton::clicked, this, [this, &prompts] {
        prompts.Confirm("Remove Picture link?", "Are you sure you want to remove this picture link?", [this] {
            hide();
            Q_EMIT RemovalWanted();
        });
    });
}

// A file that cannot be read changes nothing, so a picture already showing stays.
bool TObjPic::Open(const QString& path, bool removable) {
    const QImage picture(path);
    if (picture.isNull()) return false;
    setWindowTitle(path);
    remove_->setVisible(removable);
    picture_ = picture;
    image_->setPixmap(QPixmap::fromImage(DarkAdapted(picture_)));
    SetImageHeight(kFirstHeight);
    show();
    return true;
}

void TObjPic::Zoom(bool larger) {
    SetImageHeight(qRound(image_->height() * (larger ? kZoomStep : 1 / kZoomStep)));
}

void TObjPic::SetImageHeight(int height) {
    const QRect area = Host().ChartArea();
    // The chart's limit beats the least height, and width can limit too: a 1600 x 800 picture
    // asked for 500 high on a chart of 1000 x 900 becomes 900 x 450.
    const QSize room(area.width() - kFrameRoom, std::min(std::max(height, kLeastHeight), area.height() - kFrameRoom));
    image_->setFixedSize(image_->pixmap().size().scaled(room, Qt::KeepAspectRatio));
    layout()->activate();
    resize(sizeHint());
    // QRect::bottom() is the last row inside, hence the + 1; the resize above must come first
    // because the window's height sets its top edge.
    move(area.left(), area.bottom() + 1 - this->height());
}

void TObjPic::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !picture_.isNull()) {
        image_->setPixmap(QPixmap::fromImage(DarkAdapted(picture_)));
    }
    FloatingWindow::changeEvent(event);
}

void TObjPic::wheelEvent(QWheelEvent* event) {
    Zoom(event->angleDelta().y() > 0);
}

}  // namespace kestrova
