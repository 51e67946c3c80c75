/*
 * Screens what enters a line edit by two routes. The event filter takes key presses, middle-button
 * releases and drops before the field does, and inserts the kept characters itself. Other changes
 * reach validate(), which finds the inserted stretch by comparing the new text with m_before, the
 * text last shown. setTextUnfiltered() switches validate() off for a single write, while m_before
 * still follows through textChanged.
 */
#include "insertion_filter.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

InsertionFilter::InsertionFilter(QLineEdit* field, Keeps keeps)
    : QValidator(field)
    , m_field(field)
    , m_keeps(keeps)
    , m_before(field->text())
{
    field->setValidator(this);
    field->installEventFilter(this);
    // Every change of the text, whatever its origin (the user, code, undo, a screen reader),
    // passes here, so the text an edit starts from is always the one the field shows.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

InsertionFilter::~InsertionFilter() = default;

InsertionFilter* InsertionFilter::of(const QLineEdit* field)
{
    // The result is null when the field has no validator or one of another class; callers test for
    // that.
    return qobject_cast<InsertionFilter*>(const_cast<QValidator*>(field->validator()));
}

QString InsertionFilter::filtered(const QString& text) const
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (const QChar keep = m_keeps(c); !keep.isNull())
            kept.append(keep);
    }
    return kept;
}

void InsertionFilter::setTextUnfiltered(const QString& text)
{
    // The flag has to be up during setText(), because the field calls validate() from inside it.
    m_unfiltered = true;
    m_field->setText(text);
    m_unfiltered = false;
}

QValidator::State InsertionFilter::validate(QString& input, int& pos) const
{
    if (m_unfiltered)
        return Acceptable;

    // With decimalCharacter, "12" edited to "1a,2" has prefix 1 and suffix 1, so "a," was
    // inserted; it becomes ".", the text "1.2" and the cursor position 2.
    const qsizetype shorter = std::min(m_before.size(), input.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_before[prefix] == input[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may not reach into the prefix: from "11" to "111" the prefix takes 2, the suffix
    // stays 0 and one "1" counts as inserted.
    while (suffix < shorter - prefix && m_before[m_before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
        ++suffix;

    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    const QString kept = filtered(inserted);
    if (kept != inserted) {
        input = input.left(prefix) + kept + input.right(suffix);
        pos = static_cast<int>(prefix + kept.size());
    }
    // An edit is rewritten but not refused, so deletions and the accepted part of a paste go
    // through.
    return Acceptable;
}

void InsertionFilter::insertFiltered(const QString& text)
{
    const QString kept = filtered(text);
    // With a selection, inserting even an empty text goes ahead, since it deletes what was
    // selected.
    if (kept.isEmpty() && !m_field->hasSelectedText())
        return;
    // The inserted text passes validate() as well, so a Keeps function has to return its own
    // results unchanged, as "." stays ".".
    m_field->insert(kept);
}

bool InsertionFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked first: the field also sends events while it is being destroyed.
    const QEvent::Type type = event->type();
    const bool handled = type == QEvent::KeyPress || type == QEvent::MouseButtonRelease || type == QEvent::Drop;
    if (!handled || watched != m_field || m_field->isReadOnly())
        return QValidator::eventFilter(watched, event);

    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            insertFiltered(QGuiApplication::clipboard()->text());
            return true;
        }
        const QString typed = key->text();
        const bool printable = !typed.isEmpty() && typed.front().isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // Only a key whose text would change is handled here. A comma that stands for a full stop
        // is inserted as "."; a digit goes on to the field's own handling.
        if (printable && filtered(typed) != typed) {
            insertFiltered(typed);
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease) {
        // The press has already put the cursor where the selection goes.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
            // Without this, insert() would replace the selected text instead of adding at the
            // cursor.
            m_field->deselect();
            insertFiltered(clipboard->text(QClipboard::Selection));
            return true;
        }
    } else {
        return dropFiltered(static_cast<QDropEvent*>(event));
    }
    return QValidator::eventFilter(watched, event);
}

bool InsertionFilter::dropFiltered(QDropEvent* drop)
{
    const QMimeData* const data = drop->mimeData();
    // Returning false leaves the drop to the field, which is enough when each character would be
    // kept as it is.
    if (!data || !data->hasText() || filtered(data->text()) == data->text())
        return false;
    // The kept characters go where the text was dropped, as the field itself would put them.
    m_field->setCursorPosition(m_field->cursorPositionAt(drop->position().toPoint()));
    insertFiltered(data->text());
    drop->acceptProposedAction();
    return true;
}
