/// Rows of captioned values, of which the target window shows only those that its target has.
#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

namespace kestrova {

/// A value with its caption.
struct ValueRow {
    QLabel* caption = nullptr;
    QLabel* value = nullptr;

    void Show(const QString& text, bool visible = true) const;
};

class ValueGrid : public QWidget {
public:
    explicit ValueGrid(const QString& name);

protected:
    /// `column` counts pairs of caption and value, as does `span`.
    ValueRow AddValue(const QString& name, const QString& caption, int row, int column = 0, int span = 1);

private:
    QGridLayout* grid_;
};

}  // namespace kestrova
