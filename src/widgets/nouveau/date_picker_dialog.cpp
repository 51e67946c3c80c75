/*
 * Shows a month grid in which the page and the selection change apart from each other. A page
 * turn, whether from the arrows, the month menu, the typed year or the keys in the grid, comes
 * back as the calendar's currentPageChanged and so reaches showPage(), which holds the page within
 * the range and brings the bar up to date. A new selection goes through showSelection() to the
 * heading. The constructor sets the locale and the date range before it calls makeMonthBar(),
 * which reads both.
 */
#include "date_picker_dialog.h"

#include "buttons/icon_button.h"
#include "buttons/push_button.h"
#include "style/material_icons.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent)
    : QDialog(parent)
    , m_heading(new QLabel(this))
    , m_calendar(new QCalendarWidget(this))
    , m_ok(new PushButton(QStringLiteral("OK"), Theme::Look::TextButton))
    , m_cancel(new PushButton(QStringLiteral("CANCEL"), Theme::Look::TextButton))
{
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(QStringLiteral("Select date"));
    setAccessibleName(QStringLiteral("Select date"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    auto* band = new QWidget(this);
    Theme::setLook(band, Theme::Look::Band);
    QLabel* caption = Theme::label(QStringLiteral("SELECT DATE"), Theme::TextRole::Caption, band);
    Theme::setTextRole(m_heading, Theme::TextRole::PickedDate);
    m_heading->setParent(band);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(24, 16, 24, 16);
    bandLayout->addWidget(caption);
    bandLayout->addWidget(m_heading);

    m_calendar->setLocale(locale());
    // The year field takes its limits from this range and showPage() its bounds, so it has to be
    // set before the bar is made.
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setAccessibleName(QStringLiteral("Calendar"));
    // The grid's own month bar is replaced by one of ours, in the application's look.
    m_calendar->setNavigationBarVisible(false);
    QTextCharFormat today;
    today.setForeground(Theme::primary);
    today.setFontWeight(QFont::Bold);
    today.setFontUnderline(true);
    m_calendar->setDateTextFormat(QDate::currentDate(), today);
    // The grid also shows days just outside the range: they look disabled, as they are.
    QTextCharFormat outside;
    outside.setForeground(Theme::hintText);
    // The grid has 6 rows of 7 days, so 42 days on either side cover what can be seen beyond the
    // range. This follows today's format because a later format for a date replaces the earlier
    // one: when today is the day after last, it looks disabled too.
    for (int day = 1; day <= 42; ++day) {
        m_calendar->setDateTextFormat(first.addDays(-day), outside);
        m_calendar->setDateTextFormat(last.addDays(day), outside);
    }
    for (QPushButton* action : { m_ok, m_cancel })
        Theme::setTextRole(action, Theme::TextRole::Action);
    m_ok->setDefault(true);
    auto* actions = new QDialogButtonBox(this);
    actions->setContentsMargins(8, 0, 8, 8);
    actions->layout()->setSpacing(8);
    // In this order on every system, as the user reads them.
    actions->addButton(m_cancel, QDialogButtonBox::ActionRole);
    actions->addButton(m_ok, QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(band);
    auto* month = new QVBoxLayout;
    month->setSpacing(0);
    month->addWidget(makeMonthBar());
    month->addWidget(m_calendar);
    layout->addLayout(month);
    layout->addWidget(actions);

    // Tab goes as the eye does: the month bar from the left, the grid, then the actions.
    QWidget* const order[] { m_previous, m_month, m_year, m_next, m_calendar, m_cancel, m_ok };
    // Both widgets of a pair must already be in the same window, so this comes after
    // makeMonthBar() and after the buttons, created without a parent, have joined their box.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The month grid takes the keys first: the arrows move the day, Enter confirms it.
    m_calendar->setFocus();
    // With ActionRole the box emits neither accepted nor rejected, so the buttons are wired to the
    // dialog themselves.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    // The initial date was selected before the connection above, so the heading is filled once by
    // hand.
    showSelection();
}

DatePickerDialog::~DatePickerDialog() = default;

QDate DatePickerDialog::selectedDate() const
{
    // Gives the grid's selection after Cancel as well; only the dialog's result tells whether it
    // was confirmed.
    return m_calendar->selectedDate();
}

void DatePickerDialog::showSelection()
{
    // The year is left out: March 5, 2024 reads "Tue, Mar 5".
    m_heading->setText(locale().toString(m_calendar->selectedDate(), QStringLiteral("ddd, MMM d")));
}

QWidget* DatePickerDialog::makeMonthBar()
{
    auto* bar = new QWidget(this);
    m_previous = new IconButton(MaterialIcons::chevronLeft, 24, Theme::accent, bar);
    m_next = new IconButton(MaterialIcons::chevronRight, 24, Theme::accent, bar);
    m_previous->setAccessibleName(QStringLiteral("Previous month"));
    m_next->setAccessibleName(QStringLiteral("Next month"));
    connect(m_previous, &IconButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_next, &IconButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);

    bar->setBackgroundRole(QPalette::Base);
    bar->setAutoFillBackground(true);
    m_month = new QToolButton(bar);
    Theme::setTextRole(m_month, Theme::TextRole::Strong);
    m_month->setAccessibleName(QStringLiteral("Month"));
    m_month->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_month->setPopupMode(QToolButton::InstantPopup);
    m_month->setAutoRaise(true);
    auto* months = new QMenu(m_month);
    // Each action holds its own month but asks for the year when it is chosen, so it applies to
    // the page then shown.
    for (int month = 1; month <= 12; ++month)
        months->addAction(locale().standaloneMonthName(month), this,
                          [this, month] { m_calendar->setCurrentPage(m_calendar->yearShown(), month); });
    m_month->setMenu(months);

    m_year = new QSpinBox(bar);
    Theme::setTextRole(m_year, Theme::TextRole::Strong);
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_year->setRange(m_calendar->minimumDate().year(), m_calendar->maximumDate().year());
    m_year->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_year->setFrame(false);
    m_year->setAlignment(Qt::AlignCenter);
    // Connected after setRange(), which lifts the field's starting value of 0 into the range and
    // would otherwise turn the grid to the first year.
    connect(m_year, &QSpinBox::valueChanged, this,
            [this](int year) { m_calendar->setCurrentPage(year, m_calendar->monthShown()); });

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_previous);
    layout->addStretch();
    layout->addWidget(m_month);
    layout->addWidget(m_year);
    layout->addStretch();
    layout->addWidget(m_next);

    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DatePickerDialog::showPage);
    // No signal comes for the page already shown, so the bar gets its first state here.
    showPage(m_calendar->yearShown(), m_calendar->monthShown());
    return bar;
}

void DatePickerDialog::showPage(int year, int month)
{
    // No page of months that hold no date to pick: the year typed or the month chosen turns the
    // grid as far as the range goes.
    const QDate first = m_calendar->minimumDate();
    const QDate last = m_calendar->maximumDate();
    // Pairs compare the year first, then the month. With a range that starts in March 2020,
    // choosing January 2020 gives (2020, 1) < (2020, 3), and the grid turns to March. That turn
    // calls showPage() again through currentPageChanged, and the inner call fills in the bar, so
    // this one returns.
    if (std::pair(year, month) < std::pair(first.year(), first.month())) {
        m_calendar->setCurrentPage(first.year(), first.month());
        return;
    }
    if (std::pair(year, month) > std::pair(last.year(), last.month())) {
        m_calendar->setCurrentPage(last.year(), last.month());
        return;
    }
    m_month->setText(locale().standaloneMonthName(month));
    // Without the block, the year written here would go back to the calendar as if it had been
    // typed.
    const QSignalBlocker quiet(m_year);
    m_year->setValue(year);
    // An arrow stops at the month that holds its end of the range; a range within one month
    // disables both.
    m_previous->setEnabled(std::pair(year, month) > std::pair(first.year(), first.month()));
    m_next->setEnabled(std::pair(year, month) < std::pair(last.year(), last.month()));
}
