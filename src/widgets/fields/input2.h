#pragma once

#include "number_field.h"
#include "style/theme.h"

#include <QString>
#include <QWidget>

class QLabel;

// A caption above a rounded, filled number field that takes digits and full stops only, a comma
// standing for the full stop (see NumberField). The field holds the one copy of the text;
// changed() reports the edits the user makes that really change it. A result field (read-only)
// shows what was computed and takes no edit.
class Input2 : public QWidget {
    Q_OBJECT

public:
    Input2(const QString& label, const QString& hint, double width, Theme::Fill fill,
           QWidget* parent = nullptr);
    ~Input2() override;

    [[nodiscard]] QString text() const;
    // Shows the text as it is, neither filtered nor reported, from its beginning.
    void setText(const QString& text);

    [[nodiscard]] QString label() const;
    [[nodiscard]] NumberField* field() const { return m_field; }

signals:
    void changed(const QString& text);

private:
    QLabel* const m_label;
    NumberField* const m_field;
};
