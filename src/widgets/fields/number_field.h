#pragma once

#include "insertion_filter.h"

#include <QLineEdit>
#include <QString>

#include <functional>

// The single-line field of a number the user types. It keeps, of what the user types, pastes,
// drops or brings back by undo, only the characters it accepts (the rest of the edit goes
// through), a decimal comma as the full stop that numbers are written with everywhere else; text
// written by code is shown as it is. Every edit of the user that changes the text
// is reported; once a handler is set, a non-blank text is then read as a decimal number, which
// either reaches the handler or asks for the notice "the value must be a number ".
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    // Digits and the full stop, a comma standing for the full stop: "2,5" is two and a half, as a
    // French keyboard types it. Blanks and every other character are dropped, so a pasted
    // "1 234,5" gives 1234.5.
    [[nodiscard]] static QChar decimalCharacter(QChar c);
    // Digits only: a full stop, and so a comma, is dropped.
    [[nodiscard]] static QChar digit(QChar c);

    explicit NumberField(InsertionFilter::Keeps keeps = decimalCharacter, QWidget* parent = nullptr);
    ~NumberField() override;

    // Shows the text as it is, neither filtered nor reported.
    void write(const QString& text);

    // Hands every number the user types to handler. A text that is not a number asks for its
    // notice; an exception thrown by the handler asks for failureNotice, or goes on when there is
    // none.
    void onNumber(std::function<void(double)> handler, QString failureNotice = {});

signals:
    // The user changed the text, which now stands so.
    void edited(const QString& text);
    // The user's text is not a number.
    void rejected(const QString& text);
    // The window should show this notice to the user.
    void noticeRequested(const QString& text);

protected:
    // Once the focus has gone, a value longer than the field shows its beginning.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void take(const QString& text);

    InsertionFilter* const m_filter;
    std::function<void(double)> m_handler;
    QString m_failureNotice;
};
