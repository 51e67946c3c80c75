#pragma once

#include "drafts.h"
#include "projects/entry_inputs.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class ProjectEntry;
struct ProjetRecord;

// Keeps a project entry in the drafts as the user makes it: every edit reaches the entry's draft
// within keepDelay, and what is not kept yet is kept when this goes. The drafts of other entries
// are offered, to be taken up or dropped; none is dropped or replaced otherwise, but by the save
// of the same inputs, before which what is not kept yet is kept, so that the save settles it. A saved project's inputs can be taken up too.
class KeptEntry : public QObject {
    Q_OBJECT

public:
    // The longest time between an edit and the writing of its draft being asked.
    static constexpr std::chrono::milliseconds keepDelay { 500 };

    KeptEntry(ProjectEntry& entry, Drafts& drafts, QObject* parent = nullptr);
    ~KeptEntry() override;

    // The name of the entry's draft.
    [[nodiscard]] const QString& entry() const { return m_name; }

    // Keeps what the user made and is not kept yet.
    void keepNow();
    // Whether an edit of the user waits to be kept.
    [[nodiscard]] bool hasEditsToKeep() const { return m_edited; }

    // Every draft offered, the most recently kept first: those of other entries that hold more
    // than a fresh entry.
    [[nodiscard]] QList<Drafts::Draft> offers() const;
    // "Reprendre": the entry becomes the draft as it was kept and goes on with it; what it held
    // stays kept, and every other draft stays offered.
    void takeUpDraft(const QString& entry);
    // "Ignorer": the draft is dropped; the others stay offered.
    void dropDraft(const QString& entry);
    // The entry becomes a saved project's client, title and inputs; its date only if it could
    // still be picked. Saving it then stores a new project.
    void takeUp(const ProjetRecord& record, const EntryInputs& inputs);

signals:
    // The drafts offered may have changed.
    void offersChanged();

private:
    void edited();

    ProjectEntry& m_project;
    Drafts& m_drafts;
    QString m_name;
    const EntryInputs m_fresh;
    bool m_edited = false;
    QTimer m_keepTimer;
};
