#pragma once

#include "text/notice_tone.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QWidget>

class BusyRing;
class CategoryChart;
class IconButton;
class QLabel;
class SavedProjects;
class SheetButton;
class TotalsView;

// One saved project shown again over the whole window: its title, client, date, air-conditioner
// type, its eight totals as the result page's chart and their sum. "Générer la fiche" writes and
// opens its technical sheet again, storing nothing. Its delete button always refuses, since
// stored projects stay.
class ChartHistorique : public QWidget {
    Q_OBJECT

public:
    ChartHistorique(SavedProjects& projects, ProjetRecord record, QWidget* parent = nullptr);
    ~ChartHistorique() override;

    [[nodiscard]] const ProjetRecord& data() const { return m_data; }

    [[nodiscard]] IconButton* deleteButton() const { return m_delete; }
    [[nodiscard]] BusyRing* busyRing() const { return m_busy; }
    [[nodiscard]] CategoryChart* chart() const;
    [[nodiscard]] SheetButton* sheetButton() const;

    // Refuses with a notice; changes nothing.
    void deleteProjet();
    // Asks for the sheet of the record shown to be written and opened, in turn with the saves;
    // the store is not touched.
    void generateSheet();

signals:
    // The back arrow or Escape.
    void closeRequested();
    // The window should show this notice.
    void noticeRequested(const QString& text, NoticeTone tone);
    // "Reprendre ce projet": the wizard is to show the project's inputs.
    void takeUpRequested(const ProjetRecord& record, const EntryInputs& inputs);

private:
    SavedProjects& m_projects;
    const ProjetRecord m_data;
    IconButton* const m_delete;
    TotalsView* const m_totals;
    BusyRing* const m_busy;
};
