/// The window that shows the picture linked to a user object, or a screenshot.
#pragma once

#include "platform/prompts.h"
#include "widgets/windows/floating_window.h"

class QPushButton;

namespace kestrova {

class TObjPic : public FloatingWindow {
    Q_OBJECT

public:
    TObjPic(PanelHost& host, Prompts& prompts);

    /// False when the file is no picture. Only an object's picture offers to remove its link.
    bool Open(const QString& path, bool removable = true);

Q_SIGNALS:
    void RemovalWanted();

protected:
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Zoom(bool larger);
    void SetImageHeight(int height);

    QLabel* image_;
    QPushButton* remove_;
    QImage picture_;  ///< As read; it is shown as the colour scheme allows.
};

}  // namespace kestrova
