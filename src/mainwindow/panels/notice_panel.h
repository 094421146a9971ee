/// The foot of the side panel: the top alert's text, the three alert counters and the button of the alert list.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kestrova {

class NoticeLine;
struct NoticeContent;

/// It follows the notice line by itself.
class NoticePanel : public QWidget {
    Q_OBJECT

public:
    explicit NoticePanel(const NoticeLine& line);

    void SetListShown(bool shown);
    /// On a screen of 600 lines or fewer the line gives its room to the chart while it would show only the title.
    void FitToScreen(int screen_height);

Q_SIGNALS:
    /// The operator acknowledges.
    void NoticeClicked();
    void ListWanted(bool shown);

private:
    void Show(const NoticeContent& content);

    const NoticeLine& line_;
    bool short_screen_ = false;

    QLabel* notice_;
    QLabel* alarms_;
    QLabel* warnings_;
    QLabel* cautions_;
    QPushButton* list_button_;
};

}  // namespace kestrova
