#pragma once

#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QObject>
#include <QString>

#include <optional>

// One request to the saved projects' owner, and what it came to, for its asker alone: finished()
// is told once, after which the answers below hold. The owner keeps it until then and deletes it
// later; an asker that may outlive it holds it in a QPointer.
class ProjectRequest : public QObject {
    Q_OBJECT

public:
    enum class Kind { Refresh, Save, Print, Inputs };

    ProjectRequest(Kind kind, ProjetRecord record, QObject* parent = nullptr);
    ~ProjectRequest() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const ProjetRecord& record() const { return m_record; }
    [[nodiscard]] bool isFinished() const { return m_finished; }

    // What it came to, once finished.
    struct Answer {
        // A save: why the record could not be stored; nothing once it is.
        std::optional<QString> saveFailure;
        // A save: why the inputs given could not be kept beside the record stored.
        std::optional<QString> inputsFailure;
        // A save stored, or a print: the sheet written, or why it could not be; and what the user
        // should still hear of a sheet written (the characters it could not print).
        std::optional<QString> sheet;
        QString sheetFailure;
        QString sheetNotice;
        // Reading the inputs: those kept with the record, checked to give it back; none for a
        // project saved without them or with damaged ones. Damaged ones were moved to
        // inputsAside, if it is not empty.
        std::optional<EntryInputs> inputs;
        bool inputsDamaged = false;
        QString inputsAside;
    };
    [[nodiscard]] const Answer& answer() const { return m_answer; }

signals:
    void finished();

private:
    friend class SavedProjects;

    const Kind m_kind;
    const ProjetRecord m_record;
    bool m_finished = false;
    Answer m_answer;
};
