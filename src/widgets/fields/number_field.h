#pragma once

#include "insertion_filter.h"

#include <QLineEdit>
#include <QString>

#include <functional>

// The single-line field of a number the user types. It keeps, of what the user types, pastes,
// drops or brings back by undo, only the characters it accepts (the rest of the edit goes
// through); text written by code is shown as it is. Every edit of the user that changes the text
// is reported; once a handler is set, a non-blank text is then read as a decimal number, which
// either reaches the handler or asks for the notice "the value must be a number ".
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    [[nodiscard]] static bool isDecimalCharacter(QChar c);
    [[nodiscard]] static bool isDigit(QChar c);

    explicit NumberField(InsertionFilter::Accepts accepts = isDecimalCharacter, QWidget* parent = nullptr);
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
