#pragma once

#include "projects/entry_inputs.h"
#include "text/notice_tone.h"
#include "utils/serial_worker.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The entries of the wizard that are not saved yet, each kept in a file of its own,
// "<entry>.json" in a folder of the user's application data, apart from the saved projects: what
// was typed outlives a closed page, a crash and a power cut. The list here is always up to date;
// the files are read at start, then written and removed on one thread of its own, in the order
// asked, each written whole or not at all. Created once at start.
class Drafts : public QObject {
    Q_OBJECT

public:
    struct Draft {
        QString entry;
        EntryInputs inputs;
        QDateTime keptAt;
    };

    // "drafts" in the folder where Qt keeps the application's data for the user.
    [[nodiscard]] static QString userFolder();
    // Where the drafts of the folder that could not be read are kept, in case someone can.
    [[nodiscard]] static QString damagedFolder(const QString& folder);
    // Said of count drafts of folder that could not be read and were moved aside.
    [[nodiscard]] static QString damagedNotice(int count, const QString& folder);

    // A name for a new entry, unique whichever copy of the application makes it.
    [[nodiscard]] static QString newEntry();

    // Starts reading the folder's drafts; loaded() tells when they are known.
    explicit Drafts(QString folder = userFolder(), QObject* parent = nullptr);
    // Carries out every write and removal asked before it goes.
    ~Drafts() override;

    [[nodiscard]] const QString& folder() const { return m_folder; }
    [[nodiscard]] QString fileName(const QString& entry) const;

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // Every draft kept, the most recently kept first.
    [[nodiscard]] QList<Draft> drafts() const;
    [[nodiscard]] std::optional<Draft> draft(const QString& entry) const;

    // Keeps the entry's inputs in place of its draft, if it had one.
    void keep(const QString& entry, const EntryInputs& inputs);
    // Forgets the entry's draft.
    void drop(const QString& entry);
    // A project was stored with these inputs: every draft that holds nothing else is dropped.
    void settle(const EntryInputs& stored);

    // Why the last write or removal failed; nothing once one has been carried out again.
    [[nodiscard]] const std::optional<QString>& failure() const { return m_failure; }

    // Writes and removals not carried out yet.
    [[nodiscard]] int pending() const { return m_pending; }
    // Carries out every write and removal here and now.
    void finishNow();

signals:
    void loaded();
    // The list changed: a draft was kept or dropped, or the folder was read.
    void changed();
    // The entry's file has been written or removed, as asked when this was asked.
    void written(const QString& entry);
    // What the user should hear: drafts found at start that could not be read and were moved
    // aside, told once; a draft that could not be written, told once until one is written again.
    void told(const QString& text, NoticeTone tone);

private:
    void run(const QString& entry, std::function<std::optional<QString>()> work);
    void done(const QString& entry, const std::optional<QString>& failure);
    void take(const QList<Draft>& read);

    const QString m_folder;
    QMap<QString, Draft> m_drafts;
    bool m_loaded = false;
    QDateTime m_lastKept;
    // What was asked before the folder was read, to be applied to what it holds.
    QSet<QString> m_droppedEarly;
    QList<EntryInputs> m_settledEarly;
    std::optional<QString> m_failure;
    int m_pending = 0;
    SerialWorker m_worker { *this };
};
