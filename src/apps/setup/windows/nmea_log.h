/// Follows the sentences, or the raw reads, of the selected port.
#pragma once

#include "widgets/windows/floating_window.h"

class QCheckBox;
class QPlainTextEdit;

namespace kestrova {

struct SetupContext;

class TNmeaLog : public FloatingWindow {
public:
    explicit TNmeaLog(SetupContext& context);

    /// Starts a new page, headed by the port and the time.
    void Clear();

private:
    QString PortText() const;
    void Add(const QString& line);
    void Save();

    SetupContext& context_;
    QPlainTextEdit* memo_;
    QCheckBox* raw_;
    int limit_ = 50;
    int count_ = 0;  ///< Without the heading.
};

}  // namespace kestrova
