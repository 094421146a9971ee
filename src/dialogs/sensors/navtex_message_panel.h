/// The text of one NAVTEX message, with the buttons that act on it and the line in which a note is typed.
#pragma once

#include <QWidget>

class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;

namespace kestrova {

struct NavtexMessage;

class NavtexMessagePanel : public QWidget {
    Q_OBJECT

public:
    NavtexMessagePanel();

    void ShowMessage(const NavtexMessage& message);
    void ScrollToEnd();
    void HideNoteLine();

Q_SIGNALS:
    void KeepClicked();
    void ChartClicked();
    void NoteAdded(const QString& note);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnNoteClick();
    void ButtonAddNoteClick();
    void EditNoteChange(const QString& text);
    void btnPrintClick();

    QPlainTextEdit* memo_;
    QPushButton* keep_;
    QPushButton* chart_;
    QWidget* note_panel_;
    QLineEdit* note_;
    QPushButton* add_;
};

/// Prints it line by line, 67 to a page. The number of pages; 0 for a blank text or a printer that fails.
int PrintNavtexText(const QString& text, QPagedPaintDevice& printer);

}  // namespace kestrova
