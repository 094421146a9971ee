/// The screen of the voyage, and what a remote viewer sees of it.
#pragma once

#include <QHostAddress>
#include <QImage>
#include <QSize>
#include <QTcpSocket>

namespace kestrova {

inline constexpr QSize kVoyageScreen(1920, 1080);

/// Asks the console's command server for the picture of its screen.
class ScreenViewer {
public:
    explicit ScreenViewer(QHostAddress console) : console_(std::move(console)) {}

    /// A null image when none came.
    QImage Take();

private:
    QHostAddress console_;
    QTcpSocket socket_;
};

/// How far the part of the picture is from the other, 0 to 255 on the average.
int Difference(const QImage& picture, const QRect& part, const QImage& other);
/// The least difference of the part from the other, with the part moved by up to `slack` pixels across and down either
/// way: for a
/// window that the running console may have placed a little otherwise. `moved_to` gets the part where it is nearest.
int NearestDifference(const QImage& picture, const QRect& part, const QImage& other, QSize slack,
                      QRect* moved_to = nullptr);
/// Of the whole picture, or of part of it, 0 to 255.
int Brightness(const QImage& picture, const QRect& part = {});

}  // namespace kestrova
