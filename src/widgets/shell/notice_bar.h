#pragma once

#include "text/notice_tone.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <deque>

class QLabel;

// The transient notice of the whole window: a one-line message that slides up at the bottom,
// leaves by itself after a while, when swiped downwards or at once when clicked, and lets later
// notices wait their turn. A notice equal to the one shown or to one waiting is dropped. While it
// is shown, it asks for the room it stands in (roomChanged()), so that the window lays its pages
// out above it and it hides no control.
class NoticeBar : public QWidget {
    Q_OBJECT

public:
    // Floats over the bottom of parent and follows its size.
    explicit NoticeBar(QWidget* parent);
    ~NoticeBar() override;

    void post(const QString& text, NoticeTone tone = NoticeTone::Plain);
    void dismiss();

    [[nodiscard]] bool isShowing() const { return m_showing; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] NoticeTone tone() const { return m_shown.tone; }
    [[nodiscard]] std::size_t pendingCount() const { return m_queue.size(); }
    // The texts of the notices of this tone that wait their turn, oldest first; they are taken
    // away, never to be shown here.
    [[nodiscard]] QStringList takeWaiting(NoticeTone tone);

    // How long a notice of up to 60 characters stays; a longer one stays longer in proportion,
    // so that a message with a path in it can be read to its end.
    void setDisplayDuration(std::chrono::milliseconds duration);
    void setSlideDuration(std::chrono::milliseconds duration);

    // The height of the band at the bottom of the window that the notice shown stands in, its
    // margins included; 0 while none is shown.
    [[nodiscard]] int room() const { return m_room; }

signals:
    void noticeShown(const QString& text);
    void noticeHidden();
    void roomChanged(int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Notice {
        QString text;
        NoticeTone tone = NoticeTone::Plain;
        bool operator==(const Notice&) const = default;
    };

    void showNext();
    // Takes the notice away without sliding and shows the next one.
    void hideNow();
    void slide(double to);
    void place();
    void setRoom(int room);

    QLabel* const m_label;
    std::deque<Notice> m_queue;
    QTimer m_timer;
    std::chrono::milliseconds m_displayDuration = std::chrono::seconds(4);
    QVariantAnimation m_slide;
    Notice m_shown;
    bool m_showing = false;
    bool m_leaving = false;
    double m_progress = 0; // 0 below the window, 1 fully shown
    int m_linesWidth = -1; // the width the notice's lines were broken for
    int m_room = 0;
    int m_drag = 0;        // how far the user has pulled it down
    int m_pressY = 0;
    QPoint m_pressAt;
    bool m_moved = false; // the pointer went far enough since the press to make it a drag
};
