#pragma once

#include "saved_job.h"
#include "projects/projet_store.h"

// Reads the store again unless the file is as it was at the last reading or save. Its result is
// the store as it then stands: damage, a kept copy, or why nothing could be read. A damaged store
// is told with where its copy is kept.
class RefreshJob : public SavedJobOf<ProjetStore::Contents> {
    Q_OBJECT

public:
    explicit RefreshJob(QObject* parent = nullptr);
    ~RefreshJob() override;

private:
    [[nodiscard]] Ran run(const Known& known) const override;
    void conclude(SavedProjects& owner) override;
};
