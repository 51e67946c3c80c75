#pragma once

#include "insertion_filter.h"
#include "style/theme.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSpacerItem;

// A grey caption above an outlined single-line field, and under the field the message of the
// last failed check, if any. The message is also the field's accessible description, so that a
// screen reader announces it with the field. The field is a plain line edit unless another one,
// such as a NumberField, is given.
class FormField : public QWidget {
    Q_OBJECT

public:
    FormField(const QString& label, const QString& hint, int width, Theme::Corners corners, QLineEdit* field = nullptr,
              QWidget* parent = nullptr);
    ~FormField() override;

    [[nodiscard]] QLineEdit* lineEdit() const { return m_field; }
    [[nodiscard]] QString text() const;
    // Writes the text as it is, without filtering and without reporting an edit.
    void setText(const QString& text);

    // From now on, characters the user inserts are kept only when accepts() takes them.
    void setFilter(InsertionFilter::Keeps keeps);

    // The gap between the caption and the field; 6 unless set.
    void setCaptionGap(int gap);

    // An empty message clears it.
    void setError(const QString& message);
    [[nodiscard]] QString error() const;

    // As wide as the field may be: a field narrower than its width is one that did not fit.
    [[nodiscard]] QSize sizeHint() const override;

private:
    QLabel* const m_label;
    QLineEdit* const m_field;
    QLabel* const m_error;
    QSpacerItem* const m_captionGap;
};
