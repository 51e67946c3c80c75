#include "insertion_filter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

InsertionFilter::InsertionFilter(QLineEdit* field, Accepts accepts)
    : QValidator(field)
    , m_field(field)
    , m_accepts(accepts)
    , m_before(field->text())
{
    field->setValidator(this);
    field->installEventFilter(this);
    // Every change of the text, whatever its origin (the user, code, undo, a screen reader),
    // passes here, so the text an edit starts from is always the one the field shows.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

InsertionFilter::~InsertionFilter() = default;

QString InsertionFilter::filtered(const QString& text) const
{
    QString kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), m_accepts);
    return kept;
}

void InsertionFilter::setTextUnfiltered(const QString& text)
{
    m_unfiltered = true;
    m_field->setText(text);
    m_unfiltered = false;
}

QValidator::State InsertionFilter::validate(QString& input, int& pos) const
{
    if (m_unfiltered)
        return Acceptable;

    const qsizetype shorter = std::min(m_before.size(), input.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_before[prefix] == input[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && m_before[m_before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
        ++suffix;

    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    const QString kept = filtered(inserted);
    if (kept.size() != inserted.size()) {
        input = input.left(prefix) + kept + input.right(suffix);
        pos = static_cast<int>(prefix + kept.size());
    }
    return Acceptable;
}

void InsertionFilter::insertFiltered(const QString& text)
{
    const QString kept = filtered(text);
    if (kept.isEmpty() && !m_field->hasSelectedText())
        return;
    m_field->insert(kept);
}

bool InsertionFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked first: the field also sends events while it is being destroyed.
    const bool handled = event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu;
    if (!handled || watched != m_field || m_field->isReadOnly())
        return QValidator::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            insertFiltered(QGuiApplication::clipboard()->text());
            return true;
        }
        const QString typed = key->text();
        const bool printable = !typed.isEmpty() && typed.front().isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (printable && filtered(typed) != typed) {
            insertFiltered(typed);
            return true;
        }
    } else {
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QValidator::eventFilter(watched, event);
}

void InsertionFilter::showContextMenu(const QPoint& globalPos)
{
    QMenu* const menu = m_field->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { insertFiltered(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(globalPos);
}
