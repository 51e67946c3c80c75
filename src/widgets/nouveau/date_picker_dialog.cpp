#include "date_picker_dialog.h"

#include "shell/focus_return.h"
#include "style/material_icons.h"
#include "style/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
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
    // The grid also shows days just outside the range: they look disabled, as they are.
    QTextCharFormat outside;
    outside.setForeground(Theme::hintText);
    for (int day = 1; day <= 42; ++day) {
        m_calendar->setDateTextFormat(first.addDays(-day), outside);
        m_calendar->setDateTextFormat(last.addDays(day), outside);
    }
    // The month arrows, by the names under which Qt's style sheets reach them.
    const std::pair<const char*, char16_t> arrows[] { { "qt_calendar_prevmonth", MaterialIcons::chevronLeft },
                                                      { "qt_calendar_nextmonth", MaterialIcons::chevronRight } };
    for (const auto& [name, glyph] : arrows)
        if (auto* arrow = m_calendar->findChild<QToolButton*>(QLatin1String(name))) {
            arrow->setIcon(MaterialIcons::icon(glyph, Theme::accent));
            arrow->setIconSize(QSize(24, 24));
        }
    m_calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QAbstractItemView { selection-background-color: %1;"
                       " selection-color: white; outline: 0; }"
                       " QCalendarWidget QAbstractItemView:disabled { color: rgba(0, 0, 0, 97); }"
                       " QCalendarWidget #qt_calendar_navigationbar { background: white; }"
                       " QCalendarWidget QToolButton { color: rgba(0, 0, 0, 222); }")
            .arg(Theme::primary.name()));

    for (QPushButton* action : { m_ok, m_cancel }) {
        QFont medium = action->font();
        medium.setWeight(QFont::Medium);
        action->setFont(medium);
        action->setStyleSheet(Theme::dialogActionStyleSheet());
    }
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

    // The month grid takes the keys first: the arrows move the day, Enter confirms it.
    m_calendar->setFocus();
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
