/// The picture of a notice, zoomed in steps of ten percent and dimmed as the colour scheme asks.
#pragma once

#include <QImage>
#include <QScrollArea>

class QLabel;

namespace kestrova {

class NoticePictureView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kZoomStep = 10;
    static constexpr int kLeastZoom = 10;  ///< A picture is never zoomed away.

    explicit NoticePictureView(const QString& name);

    /// Null empties it. The zoom stays.
    void SetPicture(const QImage& picture);
    /// 0 shows it as it is, 90 leaves a tenth of its light.
    void SetShading(int percent);
    /// Percent; never below kLeastZoom.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    int Shading() const { return shading_; }
    /// As it is drawn: zoomed and dimmed.
    QImage Shown() const;

private:
    void Redraw();

    QLabel* canvas_;
    QImage picture_;
    int zoom_ = 100;
    int shading_ = 0;
};

}  // namespace kestrova
