#include "rounded_box.h"

#include <QHBoxLayout>
#include <QPainter>

RoundedBox::RoundedBox(QWidget* content, const QColor& fill, int radius, int padding, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    content->setParent(this);
    layout->addWidget(content);
}

RoundedBox::~RoundedBox() = default;

void RoundedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}
