/*
 * Turns clicks into sheetRequested() while the set of tracked jobs is empty and swallows them
 * otherwise. A job given to track() leaves the set when it finishes or is destroyed, and
 * showBusy() derives the ring and the accessible description from what remains.
 */
#include "sheet_button.h"

#include "display/busy_ring.h"
#include "saved/saved_job.h"
#include "style/text_roles.h"
#include "style/theme.h"

namespace {

constexpr int ringSize = 12;
constexpr int ringInset = 4; // inside the button's padding, clear of its text

}

SheetButton::SheetButton(QWidget* parent)
    : PushButton(QStringLiteral("Générer la fiche"), Theme::Look::FilledButton, parent)
    , m_ring(new BusyRing(1.6, this))
{
    setObjectName(QStringLiteral("sheetButton"));
    Theme::setTextRole(this, Theme::TextRole::Label);
    setReady(false);
    m_ring->setObjectName(QStringLiteral("sheetBusyRing"));
    m_ring->setColor(Theme::onFill); // on the button's fill, as its text
    // A click on the ring goes to the button beneath it.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
    connect(this, &QPushButton::clicked, this, [this] {
        // Tested here instead of disabling the button, which would take its focus away.
        if (m_requests.isEmpty())
            emit sheetRequested();
    });
}

SheetButton::~SheetButton() = default;

void SheetButton::setReady(bool ready)
{
    Theme::setFill(this, ready ? Theme::Fill::Accent : Theme::Fill::Inactive);
}

void SheetButton::track(SavedJob* job)
{
    m_requests.insert(job);
    showBusy();
    connect(job, &SavedJob::finished, this, [this, job] {
        m_requests.remove(job);
        showBusy();
    });
    // Dropped at quitting, it never finishes.
    connect(job, &QObject::destroyed, this, [this, job] {
        // For a job that finished, remove() returns false here and nothing changes. The pointer is
        // only a key: the job is already being destroyed.
        if (m_requests.remove(job))
            showBusy();
    });
}

void SheetButton::showBusy()
{
    const bool busy = !m_requests.isEmpty();
    m_ring->setVisible(busy);
    setAccessibleDescription(busy ? QStringLiteral("Enregistrement en cours") : QString());
}

void SheetButton::resizeEvent(QResizeEvent* event)
{
    PushButton::resizeEvent(event);
    // Centred in height: in a button 40 pixels high, the ring's top is (40 - 12) / 2 = 14.
    m_ring->setGeometry(ringInset, (height() - ringSize) / 2, ringSize, ringSize);
}
