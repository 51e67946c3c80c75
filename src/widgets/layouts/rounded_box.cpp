/*
 * Wraps one widget in a styled frame whose only layout gives it the room inside the padding, so
 * both resize together.
 */
#include "rounded_box.h"

#include <QHBoxLayout>

RoundedBox::RoundedBox(QWidget* content, Theme::Fill fill, int padding, QWidget* parent)
    : QFrame(parent)
{
    Theme::setLook(this, Theme::Look::Panel);
    Theme::setFill(this, fill);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    content->setParent(this);
    layout->addWidget(content);
}

RoundedBox::~RoundedBox() = default;
