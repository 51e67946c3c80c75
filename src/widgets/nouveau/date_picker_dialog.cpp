#include "date_picker_dialog.h"

#include "shell/focus_return.h"
#include "style/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent)
    : QDialog(parent)
    , m_heading(new QLabel(this))
    , m_calendar(new QCalendarWidget(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("CANCEL"), this))
{
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(QStringLiteral("Select date"));
    setModal(true);
    returnFocusWhenFinished(this);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    auto* band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette blue = band->palette();
    blue.setColor(QPalette::Window, Theme::primary);
    blue.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(blue);
    auto* caption = new QLabel(QStringLiteral("SELECT DATE"), band);
    QFont small = caption->font();
    small.setPixelSize(12);
    small.setWeight(QFont::Medium);
    caption->setFont(small);
    QFont large = m_heading->font();
    large.setPixelSize(28);
    large.setWeight(QFont::Medium);
    m_heading->setFont(large);
    m_heading->setParent(band);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(24, 16, 24, 16);
    bandLayout->addWidget(caption);
    bandLayout->addWidget(m_heading);

    m_calendar->setLocale(locale());
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setAccessibleName(QStringLiteral("Calendar"));
    QTextCharFormat today;
    today.setForeground(Theme::primary);
    today.setFontWeight(QFont::Bold);
    today.setFontUnderline(true);
    m_calendar->setDateTextFormat(QDate::currentDate(), today);
    m_calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QAbstractItemView { selection-background-color: %1;"
                       " selection-color: white; outline: 0; }"
                       " QCalendarWidget QAbstractItemView:disabled { color: rgba(0, 0, 0, 97); }")
            .arg(Theme::primary.name()));

    m_ok->setStyleSheet(Theme::dialogActionStyleSheet());
    m_cancel->setStyleSheet(Theme::dialogActionStyleSheet());
    m_ok->setDefault(true);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(8, 0, 8, 8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(band);
    layout->addWidget(m_calendar);
    layout->addLayout(actions);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    showSelection();
}

DatePickerDialog::~DatePickerDialog() = default;

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

void DatePickerDialog::showSelection()
{
    m_heading->setText(locale().toString(m_calendar->selectedDate(), QStringLiteral("ddd, MMM d")));
}
