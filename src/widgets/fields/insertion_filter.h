#pragma once

#include <QString>
#include <QValidator>

class QDropEvent;
class QLineEdit;

// Keeps, among the characters that an edit of a line edit inserts, only those it accepts, each
// as the character it stands for (a decimal comma as the full stop, say), and lets the rest of
// the edit go through; what the field already held (such as text written by code) stays as it is. Typing, pasting with the keyboard, pasting the selection with the middle
// button and dropping insert the kept characters as an ordinary, undoable edit. Every other way
// in (the context menu, undo, a screen reader) is caught by the validator, which sees every
// change of the text; Qt forgets the undo history when a validator has to drop characters.
class InsertionFilter : public QValidator {
    Q_OBJECT

public:
    // The character that an inserted one stands for, or a null QChar where it is dropped.
    using Keeps = QChar (*)(QChar);

    // Becomes the field's validator and watches its events; the field owns the filter.
    InsertionFilter(QLineEdit* field, Keeps keeps);
    ~InsertionFilter() override;

    // The filter of the field, if it has one.
    [[nodiscard]] static InsertionFilter* of(const QLineEdit* field);

    [[nodiscard]] QString filtered(const QString& text) const;

    // Writes the text as it is, without filtering and without reporting an edit.
    void setTextUnfiltered(const QString& text);

    // The field's text before the edit that is being reported.
    [[nodiscard]] const QString& textBeforeEdit() const { return m_before; }

    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertFiltered(const QString& text);
    bool dropFiltered(QDropEvent* drop);

    QLineEdit* const m_field;
    const Keeps m_keeps;
    QString m_before;
    bool m_unfiltered = false;
};
