#pragma once

#include "insertion_filter.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A grey caption above an outlined single-line field, and under the field the message of the
// last failed check, if any. The message is also the field's accessible description, so that a
// screen reader announces it with the field.
class FormField : public QWidget {
    Q_OBJECT

public:
    FormField(const QString& label, const QString& hint, int width, int radius, QWidget* parent = nullptr);
    ~FormField() override;

    [[nodiscard]] QLineEdit* lineEdit() const { return m_field; }
    [[nodiscard]] QString text() const;
    // Writes the text as it is, without filtering and without reporting an edit.
    void setText(const QString& text);

    // From now on, characters the user inserts are kept only when accepts() takes them.
    void setFilter(InsertionFilter::Accepts accepts);

    // An empty message clears it.
    void setError(const QString& message);
    [[nodiscard]] QString error() const;

private:
    QLabel* const m_label;
    QLineEdit* const m_field;
    QLabel* const m_error;
    InsertionFilter* m_filter = nullptr;
};
