/*
 * Reports the user's edits and turns them into numbers. The InsertionFilter decides which
 * characters get in; QLineEdit's textEdited, which setText() does not emit, then leads to take(),
 * which emits edited() and parses the text for the handler, if one is set.
 */
#include "number_field.h"

#include "text/number_text.h"

#include <QFocusEvent>

#include <exception>

QChar NumberField::decimalCharacter(QChar c)
{
    if (c == u',')
        return u'.';
    return c == u'.' ? c : digit(c);
}

QChar NumberField::digit(QChar c)
{
    // The comparison takes ASCII digits only; QChar::isDigit() would also let in those of other
    // scripts.
    return c >= u'0' && c <= u'9' ? c : QChar();
}

NumberField::NumberField(InsertionFilter::Keeps keeps, QWidget* parent)
    : QLineEdit(parent)
    , m_filter(new InsertionFilter(this, keeps))
{
    // textEdited comes before textChanged, so the filter still holds the text before the edit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An edit that leaves the text as it was, such as a letter the validator dropped, is not
        // reported.
        if (text != m_filter->textBeforeEdit())
            take(text);
    });
}

NumberField::~NumberField() = default;

void NumberField::write(const QString& text)
{
    m_filter->setTextUnfiltered(text);
}

void NumberField::onNumber(std::function<void(double)> handler, QString failureNotice)
{
    m_handler = std::move(handler);
    m_failureNotice = std::move(failureNotice);
}

void NumberField::take(const QString& text)
{
    emit edited(text);
    const QString trimmed = text.trimmed();
    // A blank text is neither a number nor an error: it has been reported by edited(), and nothing
    // more follows.
    if (!m_handler || trimmed.isEmpty())
        return;
    const std::optional<double> value = parseDecimal(trimmed.toStdString());
    if (!value) {
        emit rejected(text);
        emit noticeRequested(QStringLiteral("the value must be a number "));
        return;
    }
    // The handler is called outside the try block here, so that its exception reaches the caller.
    if (m_failureNotice.isEmpty()) {
        m_handler(*value);
        return;
    }
    try {
        m_handler(*value);
    } catch (const std::exception&) {
        emit noticeRequested(m_failureNotice);
    }
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another window takes the focus for a moment: the caret stays.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}
