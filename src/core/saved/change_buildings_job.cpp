/*
 * Applies the stored change through BuildingsFile in run(), then has conclude() turn what came of
 * it into notices.
 */
#include "change_buildings_job.h"

#include <QDir>

ChangeBuildingsJob::ChangeBuildingsJob(BuildingsFile::Change change, QObject* parent)
    : SavedJobOf(parent)
    , m_change(std::move(change))
{
}

ChangeBuildingsJob::~ChangeBuildingsJob() = default;

ChangeBuildingsJob::Ran ChangeBuildingsJob::run(const Known& known) const
{
    return { BuildingsFile(known.store).change(m_change), std::nullopt };
}

void ChangeBuildingsJob::conclude(SavedProjects&)
{
    const BuildingsFile::Changed& changed = result();
    // The two checks are independent, so one change can tell both a copy kept aside and a failure,
    // the copy first.
    if (!changed.keptCopy.isEmpty())
        tell(QStringLiteral("Certains bâtiments n'ont pas pu être lus. Une copie du fichier est gardée dans : ")
                 + QDir::toNativeSeparators(changed.keptCopy),
             NoticeTone::Red);
    if (changed.failure)
        tell(*changed.failure, NoticeTone::Red);
}
