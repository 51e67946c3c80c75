#include "refresh_job.h"

RefreshJob::RefreshJob(QObject* parent)
    : SavedJobOf(parent)
{
}

RefreshJob::~RefreshJob() = default;

RefreshJob::Ran RefreshJob::run(const Known& known) const
{
    const ProjetStore::Stamp stamp = known.store.stamp();
    if (known.loaded && stamp == known.stamp && !known.contents.failure)
        return { known.contents, std::nullopt };
    // A long list read from its start shows its first cards while the rest is decoded.
    StoreNow now { known.store.read(&known.contents, known.beginning), stamp };
    return { now.contents, std::move(now) };
}

void RefreshJob::conclude(SavedProjects&)
{
    if (const ProjetStore::Contents& now = result(); now.damaged)
        tell(ProjetStore::damagedNotice(now.keptCopy), NoticeTone::Red);
}
