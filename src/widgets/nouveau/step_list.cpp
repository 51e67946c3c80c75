#include "step_list.h"

#include "buttons/push_button.h"
#include "step_header.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
// The content sits right of the line that joins the circles.
constexpr int contentIndent = StepHeader::circleDiameter + 16;
}

StepList::StepList(QWidget* parent)
    : QWidget(parent)
    , m_controls(new QWidget(this))
    , m_continue(new PushButton(QStringLiteral("CONTINUE"), Theme::Look::FilledButton, m_controls))
    , m_cancel(new PushButton(QStringLiteral("CANCEL"), Theme::Look::QuietButton, m_controls))
{
    setObjectName(QStringLiteral("stepList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* control : { m_continue, m_cancel })
        Theme::setTextRole(control, Theme::TextRole::Action);
    Theme::setFill(m_continue, Theme::Fill::Primary);
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 16, 0, 8);
    controls->setSpacing(8);
    controls->addWidget(m_continue);
    controls->addWidget(m_cancel);
    controls->addStretch();

    connect(m_continue, &QPushButton::clicked, this, [this] { setCurrentStep(m_current + 1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { setCurrentStep(m_current - 1); });
}

StepList::~StepList() = default;

void StepList::addStep(const QString& title, std::function<QWidget*()> makeContent)
{
    const int index = count();
    auto* header = new StepHeader(index + 1, title, this);
    header->setObjectName(QStringLiteral("stepHeader%1").arg(index + 1));
    connect(header, &StepHeader::clicked, this, [this, index] { setCurrentStep(index); });

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(contentIndent, 4, 0, 12);
    bodyLayout->setSpacing(0);

    layout()->addWidget(header);
    layout()->addWidget(body);
    m_headers.append(header);
    m_bodies.append(body);
    m_contents.append(nullptr);
    m_makeContents.append(std::move(makeContent));
    showCurrent();
}

QWidget* StepList::content(int index)
{
    if (QWidget* const built = m_contents.at(index))
        return built;
    QWidget* const content = std::exchange(m_makeContents[index], nullptr)();
    QWidget* const body = m_bodies.at(index);
    content->setParent(body);
    // Above the controls, when they are in this body already.
    static_cast<QVBoxLayout*>(body->layout())->insertWidget(0, content);
    m_contents[index] = content;

    // A widget that joins the window later goes to the end of the keyboard's focus chain: move
    // the content's fields back to where building every step at once would have put them,
    // right after the step's header.
    QWidget* previous = m_headers.at(index);
    for (QWidget* widget = content->nextInFocusChain(); content->isAncestorOf(widget);) {
        QWidget* const next = widget->nextInFocusChain();
        // A result, which a click focuses, has its place too: Tab goes on from it to the next input.
        if (widget->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        widget = next;
    }
    return content;
}

void StepList::setCurrentStep(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    showCurrent();
}

void StepList::showCurrent()
{
    if (m_current < count())
        content(m_current);
    for (int i = 0; i < count(); ++i)
        m_bodies[i]->setVisible(i == m_current);
    if (m_current < count()) {
        QWidget* const body = m_bodies[m_current];
        if (m_controls->parentWidget() != body) {
            m_controls->setParent(body);
            body->layout()->addWidget(m_controls);
            m_controls->show();
        }
        // Tab reads the open step in order: its fields, then the two controls, then the next step.
        QWidget* last = m_headers[m_current];
        for (QWidget* w = last->nextInFocusChain(); w != m_headers[m_current]; w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus && body->isAncestorOf(w) && !m_controls->isAncestorOf(w))
                last = w;
        setTabOrder(last, m_continue);
        setTabOrder(m_continue, m_cancel);
    }
    update();
}

void StepList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Theme::lineGrey, 1));
    for (int i = 0; i + 1 < count(); ++i) {
        const QRect above = m_headers[i]->circle().translated(m_headers[i]->pos());
        const QRect below = m_headers[i + 1]->circle().translated(m_headers[i + 1]->pos());
        const double x = above.center().x() + 0.5;
        painter.drawLine(QPointF(x, above.bottom() + 5), QPointF(x, below.top() - 4));
    }
}
