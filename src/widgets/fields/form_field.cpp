/*
 * Stacks a caption, a line edit and an error label in one column of fixed width and passes text
 * and messages on to them. The line edit and the error label hold the only copy of their strings,
 * so text() and error() read straight from the widgets. Writing text first asks whether the field
 * has an InsertionFilter, since a plain setText() would be screened like an edit.
 */
#include "form_field.h"

#include "style/text_roles.h"
#include "style/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FormField::FormField(const QString& label, const QString& hint, int width, Theme::Corners corners, QLineEdit* field,
                     QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_field(field ? field : new QLineEdit)
    , m_error(new QLabel(this))
    , m_captionGap(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    setFixedWidth(width);
    // A field handed in may come without a parent or with another one; from here on this widget
    // owns it and deletes it.
    m_field->setParent(this);

    Theme::setTextRole(m_label, Theme::TextRole::QuietLabel);
    m_label->setBuddy(m_field);

    Theme::setTextRole(m_field, Theme::TextRole::Label);
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(label);
    Theme::setLook(m_field, Theme::Look::OutlinedField);
    Theme::setCorners(m_field, corners);

    Theme::setTextRole(m_error, Theme::TextRole::Error);
    m_error->setContentsMargins(12, 6, 0, 0);
    m_error->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    layout->addItem(m_captionGap);
    layout->addWidget(m_field);
    layout->addWidget(m_error);
}

FormField::~FormField() = default;

QString FormField::text() const
{
    return m_field->text();
}

void FormField::setText(const QString& text)
{
    if (InsertionFilter* filter = InsertionFilter::of(m_field))
        filter->setTextUnfiltered(text);
    else
        m_field->setText(text);
}

void FormField::setFilter(InsertionFilter::Keeps keeps)
{
    new InsertionFilter(m_field, keeps);
}

void FormField::setCaptionGap(int gap)
{
    m_captionGap->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout goes on using the old size of a changed spacer until it is invalidated.
    layout()->invalidate();
}

void FormField::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_field->setAccessibleDescription(message);
}

QString FormField::error() const
{
    return m_error->text();
}

QSize FormField::sizeHint() const
{
    // setFixedWidth() made the maximum width equal to the fixed one, so a field built with 300
    // asks for 300 whatever its children need.
    return { maximumWidth(), QWidget::sizeHint().height() };
}
