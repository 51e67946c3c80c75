#include "notice_bar.h"

#include "style/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {
constexpr int maxWidth = 600;
constexpr int margin = 16;
constexpr int padding = 16; // between the bar's edges and its text

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// A word that starts a path: a separator, or a drive with its colon and separator.
bool startsPath(const QString& word)
{
    return (!word.isEmpty() && isSeparator(word[0]))
        || (word.size() > 2 && word[0].isLetter() && word[1] == u':' && isSeparator(word[2]));
}

// A stretch of a notice before which a line may end: a word of its prose, or a piece of a path
// up to and with a separator. A line that ends before a piece that follows a blank drops it.
struct Piece {
    QString text;
    bool afterBlank = false;
};

// The pieces of one word of a path. The root stays with the first folder's name, so that a line
// never ends on a lone "/".
QStringList pathPieces(const QString& word, bool fromRoot)
{
    QStringList pieces;
    qsizetype start = 0;
    qsizetype i = 0;
    if (fromRoot) {
        if (!isSeparator(word[0]))
            i = 2; // the drive
        while (i < word.size() && isSeparator(word[i]))
            ++i;
    }
    for (; i < word.size(); ++i) {
        if (isSeparator(word[i]) && (i + 1 == word.size() || !isSeparator(word[i + 1]))) {
            pieces.append(word.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < word.size())
        pieces.append(word.mid(start));
    return pieces;
}

// Prose breaks at its blanks; a path only after its separators, and goes on over a blank as long
// as the next word still holds a separator.
std::vector<Piece> pieces(const QString& text)
{
    std::vector<Piece> pieces;
    bool inPath = false;
    bool first = true;
    for (const QString& word : text.split(u' ')) {
        const bool blank = !first;
        first = false;
        const bool goesOn = inPath && std::ranges::any_of(word, isSeparator);
        inPath = goesOn || startsPath(word);
        if (!inPath) {
            pieces.push_back({ word, blank });
            continue;
        }
        const QStringList parts = pathPieces(word, !goesOn);
        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (p == 0 && goesOn)
                pieces.back().text += u' ' + parts[p]; // a blank inside a path is no place to break
            else
                pieces.push_back({ parts[p], p == 0 && blank });
        }
    }
    return pieces;
}

// The notice in lines that fit in width. A piece wider than a whole line, which no notice of
// ours holds, is cut between two characters.
QString wrapped(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
    const auto finishLine = [&] {
        while (line.endsWith(u' '))
            line.chop(1);
        lines.append(line);
        line.clear();
    };
    for (const Piece& piece : pieces(text)) {
        if (line.isEmpty() && piece.text.isEmpty())
            continue; // no blank at the start of a line
        const QString candidate
            = line.isEmpty() ? piece.text : line + (piece.afterBlank ? QStringLiteral(" ") : QString()) + piece.text;
        if (line.isEmpty() || fits(candidate)) {
            line = candidate;
        } else {
            finishLine();
            line = piece.text;
        }
        while (!fits(line)) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
            qsizetype cut = characters.toNextBoundary();
            for (qsizetype next = characters.toNextBoundary(); next > 0 && next < line.size() && fits(line.left(next));
                 next = characters.toNextBoundary())
                cut = next;
            if (cut <= 0 || cut >= line.size())
                break;
            const QString rest = line.mid(cut);
            line.truncate(cut);
            finishLine();
            line = rest;
        }
    }
    finishLine();
    return lines.join(u'\n');
}

}

NoticeBar::NoticeBar(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("noticeBar"));
    setCursor(Qt::OpenHandCursor);

    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Theme::onFill);
    m_label->setPalette(palette);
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

QStringList NoticeBar::takeWaiting(Tone tone)
{
    QStringList taken;
    for (const Notice& notice : m_queue)
        if (notice.tone == tone)
            taken.append(notice.text);
    std::erase_if(m_queue, [tone](const Notice& notice) { return notice.tone == tone; });
    return taken;
}

void NoticeBar::post(const QString& text, Tone tone)
{
    // A notice already on screen or already waiting says nothing new: a burst of the same
    // failure, one per keystroke, shows once, for its full time after the last of them.
    const Notice notice { text, tone };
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
    m_leaving = true;
    slide(0);
}

void NoticeBar::hideNow()
{
    if (!m_showing)
        return;
    m_timer.stop();
    m_slide.stop();
    m_leaving = false;
    m_showing = false;
    m_progress = 0;
    hide();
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
    m_timer.start(m_displayDuration * std::max<qsizetype>(readAtOnce, notice.text.size()) / readAtOnce);
}

void NoticeBar::slide(double to)
{
    m_slide.stop();
    m_slide.setEasingCurve(to > m_progress ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    m_slide.setStartValue(m_progress);
    m_slide.setEndValue(to);
    m_slide.start();
}

void NoticeBar::place()
{
    const QWidget* window = parentWidget();
    const int width = std::min(maxWidth, window->width() - 2 * margin);
    if (width != m_linesWidth) {
        m_linesWidth = width;
        m_label->setText(wrapped(m_shown.text, QFontMetricsF(m_label->font()), width - 2 * padding));
    }
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    const int hiddenY = window->height();
    const int shownY = window->height() - margin - height;
    const int y = hiddenY + static_cast<int>((shownY - hiddenY) * m_progress) + m_drag;
    setGeometry((window->width() - width) / 2, y, width, height);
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
    painter.setBrush(m_shown.tone == Tone::Red ? Theme::errorRed : Theme::noticeBackground);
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
    if (m_drag > height() / 3) {
        dismiss();
    } else {
        m_drag = 0;
        place();
    }
}
