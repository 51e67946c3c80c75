#pragma once

#include "entry/project_entry.h"
#include "display/fitted_picture.h"
#include "text/notice_tone.h"
#include "saved/kept_entry.h"

#include <QDate>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class Accumulators;
class DraftOfferBar;
class Drafts;
class FormField;
class HeatGainStepView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SpreadLayout;
class StepList;

// The new-project wizard: the project's header (client, title, date), the eight heat-gain
// steps whose rows feed the category accumulators as the user types, and "Suivant", which
// opens the result page once the header is valid. Its fields edit and show one project entry,
// kept as a draft as it is made; above the form, a bar offers the drafts of other entries.
class NouvellSimulation : public QWidget {
    Q_OBJECT

public:
    NouvellSimulation(Accumulators& accumulators, Drafts& drafts, QWidget* parent = nullptr);
    ~NouvellSimulation() override;

    // Show the entry's texts in the fields of one step each, without running any handler: a fresh
    // entry's "0.0".
    void initControllers();
    void initControllers2();
    void initControllers3();
    void initControllers4();
    void initControllers5();
    void initControllers6();
    void initControllers7();
    void initControllers8();

    // The eight steps: their titles, rows and records.
    [[nodiscard]] const std::vector<HeatGainStep>& steppList() const { return m_entry.steps(); }
    [[nodiscard]] const WizardRecords& records() const { return m_entry.records(); }

    // Puts the keyboard in the client's name, also before the window shows.
    void focusFirstField();

    [[nodiscard]] int currentStep() const;
    [[nodiscard]] std::optional<QDate> selectedDate() const { return m_entry.date(); }

    [[nodiscard]] FormField* nameField() const { return m_name; }
    [[nodiscard]] FormField* projetField() const { return m_projet; }
    [[nodiscard]] FormField* dateField() const { return m_date; }
    [[nodiscard]] StepList* stepList() const { return m_stepList; }
    // The step's fields, built now if the step has not been open yet.
    [[nodiscard]] HeatGainStepView* stepView(int step) const;
    [[nodiscard]] QPushButton* suivantButton() const { return m_suivant; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] FittedPicture* picture() const { return m_picture; }

    // Checks the three header fields together and shows each failing field's message under it.
    bool validateHeader();
    // Opens the modal date picker; a confirmed date becomes the project's date.
    void openDatePicker();

    // The entry the fields show and edit, and what keeps it in the drafts.
    [[nodiscard]] ProjectEntry& entry() { return m_entry; }
    [[nodiscard]] KeptEntry& kept() { return m_kept; }

    // Keeps what the user made and is not kept yet.
    void keepNow() { m_kept.keepNow(); }
    // The entry becomes a saved project's client, title and inputs, to be saved again as a new one.
    void takeUp(const ProjetRecord& record, const EntryInputs& inputs) { m_kept.takeUp(record, inputs); }

    // The draft the bar offers and the user has chosen, if any.
    [[nodiscard]] std::optional<Drafts::Draft> offered() const;

    // The earliest and latest dates the picker offers.
    [[nodiscard]] static QDate firstDate() { return ProjectEntry::firstDate(); }
    [[nodiscard]] static QDate lastDate() { return ProjectEntry::lastDate(); }

signals:
    // The header is valid and "Suivant" was pressed: the result page of this project should open.
    void resultRequested(ProjectEntry* entry);
    // The window should show this notice.
    void noticeRequested(const QString& text, NoticeTone tone);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeatGainStepView* buildStepView(std::size_t step);
    void initStep(std::size_t step);
    void showHeader();
    void updateOffer();
    void onSuivant();

    ProjectEntry m_entry;
    Drafts& m_drafts;
    KeptEntry m_kept;
    FormField* const m_name;
    FormField* const m_projet;
    FormField* const m_date;
    SpreadLayout* const m_headerRow; // the form and, beside it or under it, the picture
    FittedPicture* const m_picture;
    StepList* const m_stepList;
    std::array<HeatGainStepView*, 8> m_views {}; // null until the step is built
    QScrollArea* m_scroll = nullptr;
    QPushButton* const m_suivant;
    QVBoxLayout* m_column = nullptr; // the page's column, from the greeting to "Suivant"
    DraftOfferBar* m_bar = nullptr;   // above the greeting; built once there is a draft to offer
};
