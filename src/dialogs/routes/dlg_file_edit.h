/// The window in which a listing is read, printed and saved.
#pragma once

#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/floating_window.h"

class QPlainTextEdit;

namespace kestrova {

class RouteFiles;

struct Listing {
    QString path;
    QSize size{550, 400};
    bool editable = false;
    int header_lines = 0;     ///< Repeated on every printed page.
    bool route_mode = false;  ///< It can also be saved as the current route's list file or table.
};

class TDlgFileEdit : public FloatingWindow {
    Q_OBJECT

public:
    TDlgFileEdit(PanelHost& host, const RouteWindowContext& context, RouteFiles& files);

    /// These three are false when the window did not open.
    bool Open(const Listing& listing);
    /// Writes "log/route.txt" for the current route, and opens it.
    bool RtPrintExecute();
    /// Writes "log/line.txt" for the selected line, and opens it.
    bool WriteLineLog();

Q_SIGNALS:
    /// The listing has been printed, or saved as text.
    void Issued(const QString& path);

protected:
    /// Esc is Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool WriteAndOpen(const QString& report, const Listing& listing);
    void OKBtnClick();  ///< "Save".
    void PrintBtnClick();

    RouteWindowContext context_;
    RouteFiles& files_;
    QPlainTextEdit* memo_;
    Listing listing_;
};

/// The lines of each printed page.
QList<QStringList> Paginate(const QStringList& lines, int header_lines);

}  // namespace kestrova
