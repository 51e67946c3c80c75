#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The modal month grid in which the project's date is picked, in English (United States):
// dates outside [first, last] are greyed and cannot be chosen.
class DatePickerDialog : public QDialog {
    Q_OBJECT

public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);
    ~DatePickerDialog() override;

    [[nodiscard]] QDate selectedDate() const;
    [[nodiscard]] QCalendarWidget* calendar() const { return m_calendar; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    void showSelection();

    QLabel* const m_heading;
    QCalendarWidget* const m_calendar;
    QPushButton* const m_ok;
    QPushButton* const m_cancel;
};
