#pragma once

#include "fields/fitted_picture.h"
#include "fields/notice_bar.h"
#include "entry/heat_gain_steps.h"
#include "entry/wizard_records.h"

#include <QDate>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class Accumulators;
class Drafts;
class FormField;
class HeatGainStepView;
class QPushButton;
class QScrollArea;
class SpreadLayout;
class StepList;
class WizardEntry;

// The new-project wizard: the project's header (client, title, date), the eight heat-gain
// steps whose rows feed the category accumulators as the user types, and "Suivant", which
// opens the result page once the header is valid.
class NouvellSimulation : public QWidget {
    Q_OBJECT

public:
    NouvellSimulation(Accumulators& accumulators, Drafts& drafts, QWidget* parent = nullptr);
    ~NouvellSimulation() override;

    // Write "0.0" into the fields of one step each, without running any handler.
    void initControllers();
    void initControllers2();
    void initControllers3();
    void initControllers4();
    void initControllers5();
    void initControllers6();
    void initControllers7();
    void initControllers8();

    // The eight steps: their titles, rows and records.
    [[nodiscard]] const std::vector<HeatGainStep>& steppList() const { return m_steps; }
    [[nodiscard]] const WizardRecords& records() const { return m_records; }

    [[nodiscard]] int currentStep() const;
    [[nodiscard]] std::optional<QDate> selectedDate() const { return m_selectedDate; }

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
    // Sets the picked date and the date field's text together, as a confirmed pick does.
    void setProjectDate(std::optional<QDate> date, const QString& text);

    // The entry shown, as kept in the drafts.
    [[nodiscard]] WizardEntry& entry() const { return *m_entry; }

    // The earliest and latest dates the picker offers.
    [[nodiscard]] static QDate firstDate();
    [[nodiscard]] static QDate lastDate();

signals:
    // The header is valid and "Suivant" was pressed: the result page of this project should open.
    void resultRequested(const QString& name, const QString& projet, QDate date);
    // The window should show this notice.
    void noticeRequested(const QString& text, NoticeBar::Tone tone);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeatGainStepView* buildStepView(std::size_t step);
    void initStep(std::size_t step);
    // Stores a number typed into an input of a step, hands its row over and shows the row's result.
    void storeInput(std::size_t step, int row, int input, double value);
    void onSuivant();

    Accumulators& m_accumulators;
    std::optional<QDate> m_selectedDate;
    const WizardRecords m_records;
    const std::vector<HeatGainStep> m_steps;
    FormField* const m_name;
    FormField* const m_projet;
    FormField* const m_date;
    SpreadLayout* const m_headerRow; // the form and, beside it or under it, the picture
    FittedPicture* const m_picture;
    StepList* const m_stepList;
    std::array<HeatGainStepView*, 8> m_views {}; // null until the step is built
    QScrollArea* m_scroll = nullptr;
    QPushButton* const m_suivant;
    WizardEntry* m_entry = nullptr;
};
