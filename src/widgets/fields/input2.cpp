#include "input2.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

Input2::Input2(const QString& label, const QString& hint, double width, const QColor& fillColor,
               QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_field(new QLineEdit(this))
{
    setFixedWidth(static_cast<int>(std::lround(width)));

    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(label);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 10px;"
                                          " padding: 10px 8px; }")
                               .arg(fillColor.name(QColor::HexArgb)));
    m_label->setBuddy(m_field);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_field);

    connect(m_field, &QLineEdit::textEdited, this, &Input2::onEdited);
}

Input2::~Input2() = default;

void Input2::setText(const QString& text)
{
    m_text = text;
    m_field->setText(text);
}

QString Input2::label() const
{
    return m_label->text();
}

QString Input2::filtered(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    return kept;
}

void Input2::onEdited(const QString& edited)
{
    // Only the characters this edit inserted are filtered: what was already in the field
    // (possibly written by code, such as "-270.0") stays as it was.
    const qsizetype shorter = std::min(m_text.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_text[prefix] == edited[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && m_text[m_text.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;

    const QString inserted = edited.mid(prefix, edited.size() - prefix - suffix);
    const QString kept = filtered(inserted);
    QString result = edited;
    if (kept.size() != inserted.size()) {
        result = edited.left(prefix) + kept + edited.right(suffix);
        m_field->setText(result);
        m_field->setCursorPosition(static_cast<int>(prefix + kept.size()));
    }

    if (result == m_text)
        return;
    m_text = result;
    emit changed(m_text);
}
