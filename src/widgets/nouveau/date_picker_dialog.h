#pragma once

#include <QDate>
#include <QDialog>

class IconButton;
class QCalendarWidget;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

// The modal month grid in which the project's date is picked, in English (United States):
// dates outside [first, last] are greyed and cannot be chosen. Above the grid, the arrows turn the
// month, the month's name opens the list of months and the year can be typed.
class DatePickerDialog : public QDialog {
    Q_OBJECT

public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);
    ~DatePickerDialog() override;

    [[nodiscard]] QDate selectedDate() const;
    [[nodiscard]] QCalendarWidget* calendar() const { return m_calendar; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] IconButton* previousMonthButton() const { return m_previous; }
    [[nodiscard]] IconButton* nextMonthButton() const { return m_next; }
    [[nodiscard]] QToolButton* monthButton() const { return m_month; }
    [[nodiscard]] QSpinBox* yearField() const { return m_year; }

private:
    void showSelection();
    QWidget* makeMonthBar();
    void showPage(int year, int month);

    QLabel* const m_heading;
    QCalendarWidget* const m_calendar;
    QPushButton* const m_ok;
    QPushButton* const m_cancel;
    IconButton* m_previous = nullptr;
    IconButton* m_next = nullptr;
    QToolButton* m_month = nullptr;
    QSpinBox* m_year = nullptr;
};
