#include "kept_entry.h"

#include "entry/project_entry.h"
#include "projects/projet_record.h"

KeptEntry::KeptEntry(ProjectEntry& entry, Drafts& drafts, QObject* parent)
    : QObject(parent)
    , m_project(entry)
    , m_drafts(drafts)
    , m_name(Drafts::newEntry())
    , m_fresh(ProjectEntry::fresh())
{
    connect(&m_drafts, &Drafts::changed, this, &KeptEntry::offersChanged);
    connect(&m_project, &ProjectEntry::edited, this, &KeptEntry::edited);
    connect(&m_project, &ProjectEntry::saving, this, &KeptEntry::keepNow);
    m_keepTimer.setSingleShot(true);
    m_keepTimer.setInterval(keepDelay);
    connect(&m_keepTimer, &QTimer::timeout, this, &KeptEntry::keepNow);
}

KeptEntry::~KeptEntry()
{
    keepNow();
}

void KeptEntry::edited()
{
    // Kept within keepDelay of the first edit not kept yet: typing on never delays it.
    m_edited = true;
    if (!m_keepTimer.isActive())
        m_keepTimer.start();
}

void KeptEntry::keepNow()
{
    m_keepTimer.stop();
    if (!m_edited)
        return;
    m_edited = false;
    const EntryInputs now = m_project.inputs();
    if (now != m_fresh)
        m_drafts.keep(m_name, now);
    else if (m_drafts.draft(m_name))
        m_drafts.drop(m_name);
}

QList<Drafts::Draft> KeptEntry::offers() const
{
    QList<Drafts::Draft> offers;
    if (!m_drafts.isLoaded())
        return offers;
    for (const Drafts::Draft& draft : m_drafts.drafts())
        if (draft.entry != m_name && draft.inputs != m_fresh)
            offers.append(draft);
    return offers;
}

void KeptEntry::takeUpDraft(const QString& entry)
{
    const std::optional<Drafts::Draft> offer = m_drafts.draft(entry);
    if (!offer || entry == m_name)
        return;
    keepNow();
    // The entry goes on under a name of its own, kept before the old name is dropped: another copy
    // of the application that takes the same draft up goes on with an entry of its own too.
    m_name = Drafts::newEntry();
    m_project.restore(offer->inputs);
    if (const EntryInputs shown = m_project.inputs(); shown != m_fresh)
        m_drafts.keep(m_name, shown);
    m_drafts.drop(offer->entry);
}

void KeptEntry::dropDraft(const QString& entry)
{
    if (entry != m_name && m_drafts.draft(entry))
        m_drafts.drop(entry);
}

void KeptEntry::takeUp(const ProjetRecord& record, const EntryInputs& inputs)
{
    keepNow();
    m_name = Drafts::newEntry();
    EntryInputs taken = inputs;
    taken.name = record.name;
    taken.projet = record.projet;
    m_project.restore(taken);
    emit offersChanged();
}
