/*
 * Shows queued notices one at a time in a bar that slides over the bottom of its parent. post()
 * queues a notice, and showNext() takes the oldest, starting the slide up and the display timer
 * together. The timer, or a long enough drag, calls dismiss(), which slides the bar down; the end
 * of that slide, or a click, reaches hideNow(), which clears the state and calls showNext() again.
 * place() alone sets the geometry, from m_progress, m_drag and the parent's size.
 */
#include "notice_bar.h"

#include "style/text_roles.h"
#include "style/theme.h"
#include "text/notice_text.h"

#include <QAccessible>
#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int maxWidth = 600;
constexpr int margin = 16;
constexpr int padding = 16; // between the bar's edges and its text
}

NoticeBar::NoticeBar(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("noticeBar"));
    setCursor(Qt::OpenHandCursor);

    Theme::setTextRole(m_label, Theme::TextRole::Notice);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setTextFormat(Qt::PlainText);
    // A long notice takes more lines rather than lose its end; they are broken here, not by the
    // label, which would also break a path at its hyphens and blanks.
    m_label->setObjectName(QStringLiteral("noticeText"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, 14, padding, 14);
    layout->addWidget(m_label);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NoticeBar::dismiss);

    m_slide.setDuration(250);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        place();
    });
    connect(&m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_leaving)
            hideNow();
    });

    parent->installEventFilter(this);
    hide();
}

NoticeBar::~NoticeBar() = default;

QStringList NoticeBar::takeWaiting(NoticeTone tone)
{
    QStringList taken;
    for (const Notice& notice : m_queue)
        if (notice.tone == tone)
            taken.append(notice.text);
    std::erase_if(m_queue, [tone](const Notice& notice) { return notice.tone == tone; });
    return taken;
}

void NoticeBar::post(const QString& text, NoticeTone tone)
{
    // A notice already on screen or already waiting says nothing new: a burst of the same
    // failure, one per keystroke, shows once, for its full time after the last of them.
    const Notice notice { text, tone };
    // One already sliding out is not held back: an equal notice then joins the queue and comes up
    // again after it. start() without an argument repeats the time that showNext() worked out for
    // this text.
    if (m_showing && !m_leaving && m_shown == notice) {
        m_timer.start();
        return;
    }
    if (std::ranges::find(m_queue, notice) != m_queue.end())
        return;
    m_queue.push_back(notice);
    if (!m_showing)
        showNext();
}

void NoticeBar::dismiss()
{
    if (!m_showing || m_leaving)
        return;
    m_timer.stop();
    // Set before the slide, whose end calls hideNow() only while this is true. m_drag is kept, so
    // that a bar pulled down leaves from where it was let go.
    m_leaving = true;
    slide(0);
}

void NoticeBar::hideNow()
{
    if (!m_showing)
        return;
    m_timer.stop();
    // A click may come in mid-slide: left running, the slide would go on moving m_progress after
    // its reset.
    m_slide.stop();
    m_leaving = false;
    m_showing = false;
    m_progress = 0;
    hide();
    setRoom(0);
    emit noticeHidden();
    showNext();
}

QString NoticeBar::text() const
{
    return m_showing ? m_shown.text : QString();
}

void NoticeBar::setDisplayDuration(std::chrono::milliseconds duration)
{
    m_displayDuration = duration;
}

void NoticeBar::setSlideDuration(std::chrono::milliseconds duration)
{
    m_slide.setDuration(static_cast<int>(duration.count()));
}

void NoticeBar::showNext()
{
    if (m_queue.empty())
        return;
    const Notice notice = m_queue.front();
    m_queue.pop_front();

    m_showing = true;
    m_shown = notice;
    m_drag = 0;
    m_progress = 0;
    // Makes place() break the new text into lines even when the width is that of the notice
    // before.
    m_linesWidth = -1;
    setAccessibleName(notice.text);
    place();
    show();
    raise();
    update();

    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    emit noticeShown(notice.text);

    slide(1);
    constexpr qsizetype readAtOnce = 60;
    // Multiplied before the division, which drops fractions: with 4 s, 60 characters or fewer stay
    // 4000 ms, 90 stay 4000 * 90 / 60 = 6000 ms. The slide up is part of that time.
    m_timer.start(m_displayDuration * std::max<qsizetype>(readAtOnce, notice.text.size()) / readAtOnce);
}

void NoticeBar::slide(double to)
{
    m_slide.stop();
    m_slide.setEasingCurve(to > m_progress ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Starts from where the bar is, so that a notice dismissed halfway up turns back there without
    // a jump.
    m_slide.setStartValue(m_progress);
    m_slide.setEndValue(to);
    m_slide.start();
}

void NoticeBar::place()
{
    const QWidget* window = parentWidget();
    // A window 1000 wide gives a bar of 600 at x = 200; one 500 wide gives 468 at x = 16.
    const int width = std::min(maxWidth, window->width() - 2 * margin);
    // place() runs at every step of a slide or drag; the text is measured again only for a new
    // width.
    if (width != m_linesWidth) {
        m_linesWidth = width;
        m_label->setText(NoticeText::wrapped(m_shown.text, [metrics = QFontMetricsF(m_label->font()), room = qreal(width - 2 * padding)](const QString& line) {
            return metrics.horizontalAdvance(line) <= room;
        }));
    }
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    // The band is taken whole as the notice starts to slide up, and given back once it is gone:
    // the page moves once, not with every step of the slide.
    setRoom(height + 2 * margin);
    const int hiddenY = window->height();
    const int shownY = window->height() - margin - height;
    // In a window 800 high, a bar 48 high goes from y = 800 to 736: halfway up it stands at 768,
    // and 10 lower when pulled down by 10.
    const int y = hiddenY + static_cast<int>((shownY - hiddenY) * m_progress) + m_drag;
    setGeometry((window->width() - width) / 2, y, width, height);
}

void NoticeBar::setRoom(int room)
{
    if (room == m_room)
        return;
    m_room = room;
    emit roomChanged(room);
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_showing)
        place();
    return QWidget::eventFilter(watched, event);
}

void NoticeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_shown.tone == NoticeTone::Red ? Theme::errorRed : Theme::noticeBackground);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

void NoticeBar::mousePressEvent(QMouseEvent* event)
{
    m_pressY = event->globalPosition().toPoint().y() - m_drag;
    m_pressAt = event->globalPosition().toPoint();
    m_moved = false;
    setCursor(Qt::ClosedHandCursor);
}

void NoticeBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_leaving)
        return;
    const QPoint at = event->globalPosition().toPoint();
    // Once a drag, it stays one: coming back to the starting point does not turn the release into
    // a click.
    m_moved = m_moved || (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance();
    m_drag = std::max(0, at.y() - m_pressY);
    place();
}

void NoticeBar::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::OpenHandCursor);
    if (!m_moved) {
        // A click: the notice goes at once and uncovers what lies beneath it.
        hideNow();
        return;
    }
    if (m_leaving)
        return;
    // A bar 48 high goes when pulled down by more than 16; otherwise it returns to its place at
    // once, without a slide.
    if (m_drag > height() / 3) {
        dismiss();
    } else {
        m_drag = 0;
        place();
    }
}
