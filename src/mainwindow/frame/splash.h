/// The picture that shows while the program starts.
#pragma once

#include <QWidget>

class QLabel;

namespace kestrova {

/// It is dark whatever the scheme, which is not known yet, and a console may be started at night.
class TfrmSplash : public QWidget {
    Q_OBJECT

public:
    TfrmSplash();

    /// On the screen at once, though the caller keeps the thread busy.
    void SetStep(const QString& text);
    /// From now on it lies over the whole of that window, below any message box.
    void Cover(QWidget& window);
    /// The start-up is complete: the window closes. It stays until it is freed.
    void btnOKClick();
    /// The version, which depends on the chart engine's edition.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* step_;
    QLabel* version_;
};

}  // namespace kestrova
