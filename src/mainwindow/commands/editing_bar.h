/// A strip of buttons at the left edge of the chart, for working on routes, symbols or lines.
#pragma once

#include <functional>
#include <span>

#include "widgets/windows/floating_panel.h"

class QGridLayout;
class QToolButton;

namespace kestrova {

struct BarButton {
    const char* name;
    const char* glyph;
    const char* caption;  ///< A button without one is half as wide.
    const char* hint;
    bool stays_down = true;
};

/// Buttons go by their objectName. As on the tool bars, one stays hidden until a handler is bound to it.
class EditingBar : public FloatingPanel {
public:
    /// Paints a button's picture around the middle of it.
    using Picture = std::function<void(QPainter&, QPointF centre)>;

    EditingBar(PanelHost& host, const QString& name);

    void Bind(const QString& name, std::function<void(bool down)> handler);
    /// Changes only what is shown.
    void SetDown(const QString& name, bool down);
    QToolButton* Button(const QString& name) const;

    /// A half-wide button that stays down, with a picture in the colours of the moment.
    static QToolButton* MakePictureButton(const QString& name, const QString& hint, Picture picture);

protected:
    void AddButtons(std::span<const BarButton> buttons);
    void AddHalfWide(QToolButton* button);
    void AddRule();
    /// One for each of the operator's six colours, named `prefix` and the colour. `chosen` gets its number.
    void AddColourButtons(const QString& prefix, const std::function<void(int)>& chosen);
    void ShowColour(const QString& prefix, int colour);

private:
    void EndRow();

    QGridLayout* grid_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace kestrova
