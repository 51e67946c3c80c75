#pragma once

#include "projects/entry_inputs.h"
#include "saved/drafts.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class DraftOfferBar;
class HeatGainStepView;
class Accumulators;
class NouvellSimulation;
struct ProjetRecord;

// The entry that the wizard shows, and what keeps it: every edit of the user reaches the entry's
// draft within keepDelay, and leaving the wizard keeps what is not kept yet. The drafts of other
// entries are offered in the bar above the form, to be taken up or dropped; none is dropped or
// replaced otherwise, but by the save of the same inputs. A saved project's inputs can be taken
// up too. The fields of a step built after its texts were restored get them when it is built.
class WizardEntry : public QObject {
    Q_OBJECT

public:
    // The longest time between an edit and the writing of its draft being asked.
    static constexpr std::chrono::milliseconds keepDelay { 500 };

    // placeBar puts the offer's bar above the wizard's form; the bar is built, and placed, only
    // once there is something to offer.
    WizardEntry(NouvellSimulation& wizard, Accumulators& accumulators, Drafts& drafts, std::function<void(QWidget*)> placeBar);
    ~WizardEntry() override;

    [[nodiscard]] const QString& entry() const { return m_entry; }
    // Null until a draft has been offered.
    [[nodiscard]] DraftOfferBar* offerBar() const { return m_bar; }

    // What the wizard shows, field by field, and what its records hold.
    [[nodiscard]] EntryInputs inputs() const;
    // What a fresh wizard shows.
    [[nodiscard]] EntryInputs freshInputs() const;
    // The inputs to keep with a save of the entry. What is not kept yet is kept first, so that the
    // save settles the entry's draft.
    [[nodiscard]] EntryInputs inputsForSave();

    // Keeps what the user typed and is not kept yet.
    void keepNow();
    // Whether an edit of the user waits to be kept.
    [[nodiscard]] bool hasEditsToKeep() const { return m_edited; }

    // Every draft the bar offers, the most recently kept first.
    [[nodiscard]] QList<Drafts::Draft> offers() const;
    // The draft the bar offers and the user has chosen, if any.
    [[nodiscard]] std::optional<Drafts::Draft> offered() const;
    // "Reprendre": the wizard shows the chosen entry as it was kept, and goes on with it; the
    // entry shown so far stays kept, and every other draft stays offered.
    void reprendre();
    // "Ignorer": the chosen draft is dropped; the others stay offered.
    void ignorer();

    // Fills the wizard with a saved project's client, title and inputs; its date only if the picker
    // still allows it. Saving it then stores a new project.
    void takeUp(const ProjetRecord& record, const EntryInputs& inputs);

    // The step's fields are built: they show the entry's texts and report the user's edits.
    void stepBuilt(std::size_t step, HeatGainStepView& view);

private:
    void edited();
    void restore(const EntryInputs& inputs);
    void updateOffer();

    NouvellSimulation& m_wizard;
    Accumulators& m_accumulators;
    Drafts& m_drafts;
    const std::function<void(QWidget*)> m_placeBar;
    DraftOfferBar* m_bar = nullptr;
    QString m_entry;
    const EntryInputs m_fresh;
    bool m_edited = false;
    bool m_restoring = false;
    QTimer m_keepTimer;
    std::array<HeatGainStepView*, 8> m_views {};
    // The texts of the rows of a step not built yet, when they are not those of a fresh wizard.
    std::array<std::optional<QList<EntryInputs::Row>>, 8> m_waitingTexts;
};
