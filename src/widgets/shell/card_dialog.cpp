#include "card_dialog.h"

#include "buttons/push_button.h"
#include "style/spacing.h"
#include "style/text_roles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

CardDialog::CardDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_body(new QVBoxLayout)
    , m_answers(new QDialogButtonBox(this))
{
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(0);
    layout->addWidget(Theme::label(title, Theme::TextRole::Heading, this));
    layout->addItem(spacerheight(12));
    m_body->setSpacing(0);
    layout->addLayout(m_body);
    layout->addItem(spacerheight(12));
    // The answers stand side by side: their boxes' padding parts their texts.
    m_answers->layout()->setSpacing(0);
    layout->addWidget(m_answers);
}

CardDialog::~CardDialog() = default;

QPushButton* CardDialog::addAnswer(const QString& text, const QString& objectName)
{
    auto* button = new PushButton(text, Theme::Look::TextButton);
    button->setObjectName(objectName);
    Theme::setTextRole(button, Theme::TextRole::Heading);
    button->setAutoDefault(false);
    // One role for all: the answers stand in the order the dialog gives, whatever the system.
    m_answers->addButton(button, QDialogButtonBox::ActionRole);
    return button;
}
