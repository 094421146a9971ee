/// The typed fields of the calculator's pages: wide enough for what they hold.
#pragma once

#include <QLineEdit>

#include "widgets/controls/controls.h"

namespace kestrova {

inline QLineEdit* MakeField(const QString& name, const QString& text = {}, int characters = 8) {
    auto* field = Named<QLineEdit>(name, text);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance('0') * (characters + 2));
    return field;
}

}  // namespace kestrova
