#include "modal_overlay.h"

#include "notice_bar.h"
#include "focus_return.h"
#include "style/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace {

// Qt knows a plain widget as a client area; a screen reader is to announce the overlay as what
// it is, a modal dialog, as it announces a QDialog. Qt's way for a widget class of one's own is
// an interface of its own, given by a factory that Qt asks before its own ones.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* overlay)
        : QAccessibleWidget(overlay, QAccessible::Dialog)
    {
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

QAccessibleInterface* dialogAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(ModalOverlay::staticMetaObject.className()) && object->isWidgetType())
        return new DialogAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}

ModalOverlay::ModalOverlay(QWidget* window, Dismiss dismiss)
    : QWidget(window)
    , m_card(new QWidget(this))
    , m_dismiss(dismiss)
{
    // Once for the whole run, before anything can ask for the first overlay's interface.
    [[maybe_unused]] static const bool announcedAsDialog = [] {
        QAccessible::installFactory(dialogAccessible);
        return true;
    }();

    setObjectName(QStringLiteral("modalOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Reached by code and by Tab only: a click on the scrim leaves the focus on the card.
    setFocusPolicy(Qt::TabFocus);

    m_card->setObjectName(QStringLiteral("dialogCard"));
    Theme::setLook(m_card, Theme::Look::Panel);
    Theme::setFill(m_card, Theme::Fill::Surface);
    Theme::setCorners(m_card, Theme::Corners::Square);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(38);
    shadow->setOffset(0, 9);
    shadow->setColor(Theme::dialogShadow);
    m_card->setGraphicsEffect(shadow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_card, 0, Qt::AlignCenter);
}

ModalOverlay::~ModalOverlay() = default;

void ModalOverlay::hold(QDialog* dialog)
{
    dialog->setParent(m_card, Qt::Widget);
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog);
    setAccessibleName(dialog->accessibleName());
    dialog->installEventFilter(this);
    dialog->show();
    connect(dialog, &QDialog::finished, this, &ModalOverlay::done);
    connect(this, &ModalOverlay::finished, dialog, [dialog](int result) {
        if (dialog->isVisible())
            dialog->done(result);
    });
}

void ModalOverlay::open(QWidget* focus)
{
    QWidget* const window = parentWidget();
    returnFocusWhenFinished(this);
    // Everything else in the window sits out until the dialog closes; notices stay readable.
    for (QWidget* sibling : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == this || qobject_cast<NoticeBar*>(sibling) || !sibling->isEnabled())
            continue;
        sibling->setEnabled(false);
        m_disabled.append(sibling);
    }
    window->installEventFilter(this);
    setGeometry(window->rect());
    show();
    raise();
    for (QWidget* sibling : window->findChildren<NoticeBar*>(Qt::FindDirectChildrenOnly))
        sibling->raise();
    (focus ? focus : this)->setFocus(Qt::OtherFocusReason);
    m_lastFocused = focus;
    m_open = true;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocus(now); });
    QAccessibleEvent opened(this, QAccessible::DialogStart);
    QAccessible::updateAccessibility(&opened);
}

void ModalOverlay::accept()
{
    done(QDialog::Accepted);
}

void ModalOverlay::reject()
{
    done(QDialog::Rejected);
}

void ModalOverlay::done(int result)
{
    if (std::exchange(m_finished, true))
        return;
    // From here the focus may leave: to the page beneath as the card goes, then to the opener.
    m_open = false;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (const QPointer<QWidget>& widget : std::as_const(m_disabled))
        if (widget)
            widget->setEnabled(true);
    m_disabled.clear();
    parentWidget()->removeEventFilter(this);
    QAccessibleEvent ended(this, QAccessible::DialogEnd);
    QAccessible::updateAccessibility(&ended);
    close();
    emit finished(result);
    if (result == QDialog::Accepted)
        emit accepted();
    else
        emit rejected();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // A QDialog takes Escape as its rejection; the overlay's way of being dismissed decides.
    if (watched != parentWidget() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    // Round the card's controls; with none the focus stays on the dialog itself.
    const QList<QWidget*> chain = tabChain();
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QList<QWidget*> ModalOverlay::tabChain() const
{
    QList<QWidget*> chain;
    QWidget* const start = window();
    for (QWidget* widget = start->nextInFocusChain(); widget && widget != start;
         widget = widget->nextInFocusChain()) {
        if (widget != this && isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled()
            && !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            chain.append(widget);
    }
    return chain;
}

void ModalOverlay::keepFocus(QWidget* focused)
{
    // Nothing under the scrim takes input, but a widget beside the card that is not disabled
    // (one shown since the dialog opened) could still be given the focus by a click or by code.
    if (!focused || !isEnabled())
        return;
    if (focused == this || isAncestorOf(focused)) {
        if (focused != this)
            m_lastFocused = focused;
        return;
    }
    if (!parentWidget()->isAncestorOf(focused))
        return; // another window
    QWidget* back = m_lastFocused;
    if (!back || !back->isVisible() || !back->isEnabled()) {
        const QList<QWidget*> chain = tabChain();
        back = chain.isEmpty() ? this : chain.constFirst();
    }
    back->setFocus(Qt::OtherFocusReason);
}

void ModalOverlay::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::scrim);
}

void ModalOverlay::mousePressEvent(QMouseEvent* event)
{
    if (m_dismiss == Dismiss::ByClickOutside && !m_card->geometry().contains(event->position().toPoint()))
        reject();
}

void ModalOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_dismiss == Dismiss::ByClickOutside)
            reject();
        return;
    }
    QWidget::keyPressEvent(event);
}
