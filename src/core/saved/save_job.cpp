#include "save_job.h"

#include "drafts.h"
#include "entry/entry_check.h"
#include "projects/saved_inputs.h"
#include "saved_projects.h"

SaveJob::SaveJob(ProjetRecord record, std::optional<EntryInputs> inputs, QObject* parent)
    : SavedJobOf(parent)
    , m_record(std::move(record))
    , m_inputs(std::move(inputs))
{
}

SaveJob::~SaveJob() = default;

SaveJob::Ran SaveJob::run(const Known& known) const
{
    // The inputs first: a record in the store never lacks inputs that were given with it.
    // Inputs that cannot be written do not stop the save; the user is told.
    Ran ran;
    SaveOutcome& outcome = ran.result;
    const SavedInputs inputs(known.store);
    const bool keepsInputs = m_inputs && EntryCheck::givesBack(*m_inputs, m_record);
    if (keepsInputs)
        outcome.inputsFailure = inputs.write(m_record, *m_inputs);
    StoreNow after;
    outcome.failure = known.store.append(m_record, &outcome.keptCopy, &after.contents, known.loaded ? &known.contents : nullptr);
    if (outcome.failure) {
        if (keepsInputs && !outcome.inputsFailure)
            inputs.remove(m_record);
        return ran;
    }
    after.stamp = known.store.stamp();
    ran.store = std::move(after);
    outcome.sheet = SheetOutcome::write(m_record);
    return ran;
}

void SaveJob::conclude(SavedProjects& owner)
{
    const SaveOutcome& outcome = result();
    if (!outcome.keptCopy.isEmpty())
        tell(ProjetStore::damagedNotice(outcome.keptCopy), NoticeTone::Red);
    if (outcome.failure) {
        tell(*outcome.failure, NoticeTone::Red);
        return;
    }
    // A project stored with its inputs leaves no draft of them.
    if (m_inputs && !outcome.inputsFailure) {
        if (Drafts* drafts = owner.drafts())
            drafts->settle(*m_inputs);
    }
    if (m_inputs && outcome.inputsFailure)
        tell(QStringLiteral("Le projet est enregistré, mais sans les valeurs saisies : ") + *outcome.inputsFailure,
             NoticeTone::Red);
    tell(outcome.sheet.show(owner, true));
}
