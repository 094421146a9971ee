/// A measured value as an instrument shows it: large, with its name above and its unit beside it.
#pragma once

#include <QLabel>

#include "widgets/theme/theme.h"

class QHBoxLayout;

namespace kestrova {

/// The value label is named `name`; the caption, unit and note add "Caption", "Unit" and "ref" to that.
class Readout : public QWidget {
    Q_OBJECT

public:
    Readout(const QString& name, const QString& caption, const QString& unit = {},
            TextStyle style = TextStyle::kLargeValue);

    /// A value that is not `live` is greyed: its sensor has stopped.
    void SetValue(const QString& text, bool live = true);
    QString Value() const { return value_->text(); }
    void SetUnit(const QString& unit);
    /// A remark beside the caption, such as where the value comes from.
    void SetNote(const QString& note);
    /// Compact, the caption stands on the value's line, which saves a line of captions.
    void SetCompact(bool compact);
    bool IsCompact() const { return compact_; }

private:
    QLabel* value_;
    QLabel* unit_;
    QLabel* note_;
    QLabel* caption_;
    QHBoxLayout* heading_;
    QHBoxLayout* figure_;
    bool compact_ = false;
};

}  // namespace kestrova
