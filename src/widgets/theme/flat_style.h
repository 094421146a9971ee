/// Draws Qt's controls flat and from the palette alone, so that nothing shines at night.
#pragma once

#include <QProxyStyle>

#include "core/colours/chart_colours.h"

namespace kestrova {

/// Installed by ApplyColourScheme(). Fusion supplies the geometry; its gradients and highlights are never drawn.
class FlatStyle : public QProxyStyle {
    Q_OBJECT

public:
    FlatStyle();

    // The reference is to the style's own member: a later SetColours() changes what it shows, and
    // it ends with the style.
    const ChartColours& Colours() const { return colours_; }
    // Only stores the colours and repaints nothing. ApplyColourScheme() calls it before it sets
    // the new palette, so that widgets repainted by that palette already find the new colours
    // here.
    void SetColours(const ChartColours& colours) { colours_ = colours; }

    using QProxyStyle::polish;
    // This override would hide the base class's overloads for a palette and for the application;
    // the using-declaration above keeps them callable.
    void polish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;

private:
    void DrawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void DrawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void DrawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;

    // The one record of the applied scheme. AppliedColours() reads it through the installed style,
    // so no second copy has to be kept in step.
    ChartColours colours_;
};

}  // namespace kestrova
