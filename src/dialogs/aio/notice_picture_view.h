/// The picture of a notice, zoomed in steps of ten percent and dimmed as the applied colour scheme asks.
#pragma once

#include <QImage>
#include <QScrollArea>

namespace kestrova {

class NoticePictureView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kZoomStep = 10;
    static constexpr int kLeastZoom = 10;  ///< A picture is never zoomed away.

    explicit NoticePictureView(const QString& name);

    /// Null empties it. The zoom stays.
    void SetPicture(const QImage& picture);
    /// Percent; never below kLeastZoom.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    /// In percent: 0 shows it as it is, 90 leaves a tenth of its light.
    static int Shading();
    /// As it is drawn now: zoomed and dimmed.
    QImage Shown() const;

private:
    class Canvas;

    Canvas* canvas_;
    QImage picture_;
    int zoom_ = 100;
};

}  // namespace kestrova
