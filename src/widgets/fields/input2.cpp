#include "input2.h"

#include "style/theme.h"
#include "number_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

Input2::Input2(const QString& label, const QString& hint, double width, Theme::Fill fill,
               QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_field(new NumberField(NumberField::decimalCharacter, this))
{
    setFixedWidth(static_cast<int>(std::lround(width)));

    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(label);
    m_field->setObjectName(QStringLiteral("field"));
    Theme::setLook(m_field, Theme::Look::FilledField);
    Theme::setFill(m_field, fill);
    m_label->setBuddy(m_field);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_field);

    connect(m_field, &NumberField::edited, this, &Input2::changed);
}

Input2::~Input2() = default;

QString Input2::text() const
{
    return m_field->text();
}

void Input2::setText(const QString& text)
{
    // A result field is written on every keystroke of its row, most often with what it shows.
    if (text == m_field->text())
        return;
    m_field->write(text);
    // A value longer than the field shows its beginning, not its tail.
    m_field->setCursorPosition(0);
}

QString Input2::label() const
{
    return m_label->text();
}
