/// The window in which a position is typed: to centre the chart on it, and to put the next point of an object there.
#pragma once

#include <array>
#include <functional>

#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/floating_window.h"

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace kestrova {

class LanguageFile;
class VideoReturnKeys;

/// One button steps through centring, placing and finishing.
class TPositionDlg : public FloatingWindow {
    Q_OBJECT

public:
    TPositionDlg(PanelHost& host, const RouteWindowContext& context);

    /// To the field that was typed in last, so that the next step is a key press away.
    void TakeFocus();
    /// The position buttons and Insert open the window, or close it.
    void btnPositionClick();
    /// While the bridge display shows another video source a key only brings the chart back: `switch_back` does
    /// that, and is false when the chart was showing already.
    void SetVideoReturn(std::function<bool()> switch_back);
    /// The step captions are those of the same actions in the target, search and tide windows.
    void Translate(const LanguageFile& file);

Q_SIGNALS:
    void CentreWanted(kestrova::GeoPoint position);
    /// Click the chart there.
    void PlaceWanted(kestrova::GeoPoint position);
    /// OK for the symbol, line or route being drawn or edited.
    void FinishWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Step { kIdle, kTyped, kCentred, kPlaced };

    /// The chart's centre, to start from.
    void FormShow();
    void FormHide();
    /// Minutes with decimals, or minutes and seconds: the fields take the other form and are filled again.
    void SecBtnClick();
    void btnKbdClick();
    /// Either field was typed into: the button offers to centre the chart.
    void edLatChange();
    void SetStep(Step step);
    /// The step button: centre the chart on the position typed, place the next point there, finish the object.
    void OKBtnClick();
    bool IsPlacing() const;
    /// A key in either field: Escape and Insert close, Up gives the other hemisphere, Tab the other field; false for
    /// a key that the field takes as it comes.
    bool FormKeyDown(QLineEdit& typed_into, const QKeyEvent* key);
    /// One character as typed into a field; false for what the field takes as it comes.
    bool Type(QLineEdit& field, QChar typed);

    RouteWindowContext context_;
    QLineEdit* latitude_;
    QLineEdit* longitude_;
    QPushButton* step_button_;
    QPushButton* seconds_;
    QToolButton* keyboard_;
    QWidget* keypad_;
    Step step_ = Step::kIdle;
    std::array<QString, 4> captions_;
    bool group_ended_ = false;  ///< The last key typed into a field was a separator.
    GeoPoint position_;
    VideoReturnKeys* video_return_;
};

}  // namespace kestrova
