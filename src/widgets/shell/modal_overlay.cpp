#include "modal_overlay.h"

#include "fields/notice_bar.h"
#include "focus_return.h"
#include "style/theme.h"

#include <QAccessible>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

ModalOverlay::ModalOverlay(QWidget* window, Dismiss dismiss)
    : QWidget(window)
    , m_card(new QWidget(this))
    , m_dismiss(dismiss)
{
    setObjectName(QStringLiteral("modalOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);

    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setAutoFillBackground(true);
    QPalette white = m_card->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_card->setPalette(white);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(38);
    shadow->setOffset(0, 9);
    shadow->setColor(QColor(0, 0, 0, 90));
    m_card->setGraphicsEffect(shadow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_card, 0, Qt::AlignCenter);
}

ModalOverlay::~ModalOverlay() = default;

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
    for (QWidget* widget : std::as_const(m_disabled))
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
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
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
