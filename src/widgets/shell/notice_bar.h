#pragma once

#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <deque>

class QLabel;

// The transient notice of the whole window: a one-line message that slides up at the bottom,
// leaves by itself after a while or when swiped downwards, and lets later notices wait their turn.
class NoticeBar : public QWidget {
    Q_OBJECT

public:
    enum class Tone { Plain, Red };

    // Floats over the bottom of parent and follows its size.
    explicit NoticeBar(QWidget* parent);
    ~NoticeBar() override;

    void post(const QString& text, Tone tone = Tone::Plain);
    void dismiss();

    [[nodiscard]] bool isShowing() const { return m_showing; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] Tone tone() const { return m_tone; }
    [[nodiscard]] std::size_t pendingCount() const { return m_queue.size(); }

    // How long a notice of up to 60 characters stays; a longer one stays longer in proportion,
    // so that a message with a path in it can be read to its end.
    void setDisplayDuration(std::chrono::milliseconds duration);
    void setSlideDuration(std::chrono::milliseconds duration);

signals:
    void noticeShown(const QString& text);
    void noticeHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Notice {
        QString text;
        Tone tone;
    };

    void showNext();
    void slide(double to);
    void place();

    QLabel* const m_label;
    std::deque<Notice> m_queue;
    QTimer m_timer;
    std::chrono::milliseconds m_displayDuration = std::chrono::seconds(4);
    QVariantAnimation m_slide;
    Tone m_tone = Tone::Plain;
    bool m_showing = false;
    bool m_leaving = false;
    double m_progress = 0; // 0 below the window, 1 fully shown
    int m_drag = 0;        // how far the user has pulled it down
    int m_pressY = 0;
};
