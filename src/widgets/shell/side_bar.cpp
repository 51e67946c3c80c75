/*
 * Stacks a logo, one button per entry, a divider and a toggle that narrows or widens the bar. An
 * entry's position in m_entries is also its id in the button group, so clicks, the selected index
 * and the keyboard steps all count alike. m_extended holds the state the bar is in or moving to;
 * the toggle's icon and texts are refreshed after each change of it. Key presses on the entries
 * pass through eventFilter() first, which moves the focus between them.
 */
#include "side_bar.h"

#include "buttons/icon_button.h"
#include "display/round_image.h"
#include "side_bar_entry.h"
#include "style/material_icons.h"
#include "style/theme.h"

#include <QButtonGroup>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

SideBar::SideBar(const QList<Entry>& entries, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_toggle(new IconButton(MaterialIcons::arrowBackIosNew, 20, Theme::brandBlue, this))
    , m_divider(new QWidget(this))
    , m_animation(this, "barWidth")
{
    setObjectName(QStringLiteral("sideBar"));
    setFixedWidth(extendedWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 10);
    layout->setSpacing(8);

    auto* logo = new RoundImage(QStringLiteral(":/assets/brisaven1.png"), 40, this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QStringLiteral("Brisaven"));
    logo->setFixedHeight(100);
    logo->setMaximumWidth(QWIDGETSIZE_MAX);
    layout->addWidget(logo);

    for (const Entry& description : entries) {
        auto* entry = new SideBarEntry(description.icon, description.label, this);
        // The size before the append is the entry's own index: 0 for the first, 1 for the second.
        // Appending first would shift each id by one.
        m_group->addButton(entry, static_cast<int>(m_entries.size()));
        m_entries.append(entry);
        entry->installEventFilter(this);
        layout->addWidget(entry);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &SideBar::entrySelected);

    m_divider->setFixedHeight(1); // painted by the bar
    layout->addSpacing(4);
    layout->addWidget(m_divider);

    m_toggle->setObjectName(QStringLiteral("toggleButton"));
    connect(m_toggle, &IconButton::clicked, this, &SideBar::toggle);
    layout->addWidget(m_toggle, 0, Qt::AlignHCenter);
    layout->addStretch();

    m_animation.setDuration(300);
    m_animation.setEasingCurve([] {
        QEasingCurve standard(QEasingCurve::BezierSpline);
        standard.addCubicBezierSegment({ 0.4, 0.0 }, { 0.2, 1.0 }, { 1.0, 1.0 });
        return standard;
    }());
    updateToggle();
}

SideBar::~SideBar() = default;

int SideBar::selectedIndex() const
{
    // -1 while no entry is checked.
    return m_group->checkedId();
}

void SideBar::setSelectedIndex(int index)
{
    // The index must be that of an existing entry. Checking from code emits no idClicked(), so
    // entrySelected() stays silent here.
    m_entries.at(index)->setChecked(true);
}

void SideBar::toggle()
{
    m_extended = !m_extended;
    m_animation.stop();
    // The width of the moment, not that of the old state: a second click in mid-slide turns the
    // bar back from where it is.
    m_animation.setStartValue(width());
    m_animation.setEndValue(m_extended ? extendedWidth : collapsedWidth);
    m_animation.start();
    updateToggle();
}

void SideBar::resetExtended()
{
    // A slide still running would overwrite the width set below.
    m_animation.stop();
    m_extended = true;
    setBarWidth(extendedWidth);
    updateToggle();
}

void SideBar::setBarWidth(int width)
{
    setFixedWidth(width);
}

void SideBar::updateToggle()
{
    m_toggle->setIcon(m_extended ? MaterialIcons::arrowBackIosNew : MaterialIcons::arrowForwardIos);
    // Names what the next click does, not the state the bar is in.
    const QString action = m_extended ? QStringLiteral("Réduire le menu") : QStringLiteral("Agrandir le menu");
    m_toggle->setAccessibleName(action);
    m_toggle->setToolTip(action);
}

bool SideBar::eventFilter(QObject* watched, QEvent* event)
{
    const auto index = m_entries.indexOf(qobject_cast<SideBarEntry*>(watched));
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    bool tab = false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Backtab:
        step = -1;
        tab = true;
        break;
    case Qt::Key_Tab:
        step = key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
        tab = true;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Qt's own Tab skips the entries that are not selected; here Tab visits each entry and
    // leaves the bar from its ends, where the arrows stop.
    const auto next = index + step;
    // With four entries, Down on index 3 gives 4: the arrow is swallowed by returning true, while
    // Tab returns false and goes on to Qt, which takes the focus out of the bar.
    if (next < 0 || next >= m_entries.size())
        return !tab;
    // The arrows give a Tab reason too, so that the entry takes the focus as one given by the
    // keyboard.
    m_entries.at(next)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void SideBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background comes first, or it would cover the line at the right edge and the divider.
    painter.fillRect(rect(), Theme::surface);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), Theme::divider);
    painter.fillRect(m_divider->geometry(), Theme::divider);
}
