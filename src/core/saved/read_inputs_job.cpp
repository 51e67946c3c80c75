#include "read_inputs_job.h"

#include "entry/entry_check.h"

#include <QDir>

ReadInputsJob::ReadInputsJob(ProjetRecord record, QObject* parent)
    : SavedJobOf(parent)
    , m_record(std::move(record))
{
}

ReadInputsJob::~ReadInputsJob() = default;

ReadInputsJob::Ran ReadInputsJob::run(const Known& known) const
{
    // Taken up, the inputs must show the project as it was saved: numbers that do not give back
    // its totals are damaged, whatever the file looks like.
    const SavedInputs saved(known.store);
    SavedInputs::Reading read = saved.read(m_record);
    if (read.inputs && !EntryCheck::givesBack(*read.inputs, m_record))
        read = { std::nullopt, true, saved.keepAside(m_record) };
    return { std::move(read), std::nullopt };
}

void ReadInputsJob::conclude(SavedProjects&)
{
    const SavedInputs::Reading& read = result();
    if (!read.damaged)
        return;
    QString notice = QStringLiteral("Les valeurs saisies de ce projet sont endommagées : il ne peut pas être repris.");
    if (!read.keptAside.isEmpty())
        notice += QStringLiteral(" Une copie est gardée dans : ") + QDir::toNativeSeparators(read.keptAside);
    tell(notice, NoticeTone::Red);
}
