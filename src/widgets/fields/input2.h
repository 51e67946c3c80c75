#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class InsertionFilter;
class QLabel;
class QLineEdit;

// A caption above a rounded, filled, single-line field that takes digits and full stops only.
// Characters of any other kind that the user types or pastes are dropped and the rest of the
// edit goes through; text set by code is shown as it is. The line edit holds the one copy of
// the text; changed() reports the edits the user makes that really change it.
class Input2 : public QWidget {
    Q_OBJECT

public:
    Input2(const QString& label, const QString& hint, double width, const QColor& fillColor,
           QWidget* parent = nullptr);
    ~Input2() override;

    [[nodiscard]] QString text() const;
    // Shows the text from its beginning.
    void setText(const QString& text);

    [[nodiscard]] QString label() const;
    [[nodiscard]] QLineEdit* field() const { return m_field; }

signals:
    void changed(const QString& text);

private:
    QLabel* const m_label;
    QLineEdit* const m_field;
    InsertionFilter* const m_filter;
};
