/// A strip of buttons at the left edge of the chart, for working on routes, symbols or lines.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "widgets/windows/floating_panel.h"

class QHBoxLayout;
class QToolButton;

namespace kestrova {

struct BarButton {
    const char* name;
    const char* glyph;
    const char* caption;  ///< A button without one is half as wide.
    const char* hint;
    bool stays_down = true;
};

/// Buttons go by their objectName. As on the tool bars, one stays hidden until a handler is bound to it. Its groups
/// of buttons, between rules, stand in one column, or in as many side by side as the chart's height needs.
class EditingBar : public FloatingPanel {
public:
    /// Paints a button's picture around the middle of it.
    using Picture = std::function<void(QPainter&, QPointF centre)>;

    EditingBar(PanelHost& host, const QString& name);

    void Bind(const QString& name, std::function<void(bool down)> handler);
    /// Changes only what is shown.
    void SetDown(const QString& name, bool down);
    QToolButton* Button(const QString& name) const;
    /// How many columns the groups stand in.
    int Columns() const { return columns_; }

    void setVisible(bool visible) override;

    /// A half-wide button that stays down, with a picture in the colours of the moment.
    static QToolButton* MakePictureButton(const QString& name, const QString& hint, Picture picture);

protected:
    void AddButtons(std::span<const BarButton> buttons);
    void AddHalfWide(QToolButton* button);
    void AddRule();
    /// One for each of the operator's six colours, named `prefix` and the colour. `chosen` gets its number.
    void AddColourButtons(const QString& prefix, const std::function<void(int)>& chosen);
    void ShowColour(const QString& prefix, int colour);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// One or two buttons side by side.
    using Row = std::vector<QWidget*>;
    struct Group {
        QWidget* rule = nullptr;  ///< Above it, where it does not start a column.
        std::vector<Row> rows;
    };

    void EndRow();
    Row& OpenRow();
    int HeightOf(const Group& group) const;
    /// Lays the groups out again in as few columns as keep the bar within the chart's height.
    void Reflow();

    QHBoxLayout* columns_layout_;
    std::vector<Group> groups_{1};
    bool row_open_ = false;
    int columns_ = 1;
    std::vector<int> column_starts_;  ///< The first group of each column, as laid out now.
};

}  // namespace kestrova
