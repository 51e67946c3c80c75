#pragma once

#include "projects/projet_record.h"
#include "totals/totals_view.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class CategoryChart;
class ProjectEntry;
class QLabel;
class QPushButton;
class SavedProjects;
class SheetButton;

// The result page of an entry, opened over the whole window by the wizard that holds the entry:
// the eight category totals as a bar chart with their sum, the air-conditioner type, and
// "Générer la fiche", which stores the project with its inputs and writes and opens its technical
// sheet. It follows every change of the totals.
class BarChartSample7 : public QWidget {
    Q_OBJECT

public:
    // The page shows the entry and saves it while it lasts: a page closed, waiting to be deleted,
    // may outlive the wizard that holds it.
    BarChartSample7(ProjectEntry& entry, SavedProjects& projects, QWidget* parent = nullptr);
    ~BarChartSample7() override;

    static inline const QStringList climTypes { QStringLiteral("climatiseur murale"),
                                                QStringLiteral("climatiseur cassette"),
                                                QStringLiteral("climatiseur armoire"),
                                                QStringLiteral("climatiseur Gainable") };

    [[nodiscard]] const QString& clim() const { return m_clim; }
    [[nodiscard]] const std::optional<ProjetRecord>& savedRecord() const { return m_savedRecord; }

    [[nodiscard]] CategoryChart* chart() const { return m_totals->chart(); }
    [[nodiscard]] SheetButton* sheetButton() const { return m_totals->sheetButton(); }

    void openTypeDialog();
    // Stores the project and writes its sheet; or, while the project last stored still lacks its
    // sheet and nothing it holds has changed since, writes that sheet alone.
    void generateSheet();

    // After each save, offers "Remplacer dans le bâtiment": the project saved is to take the place
    // of the room of this building that the entry was taken up from.
    void offerReplacement(const QString& building);

    // Presses of "Générer la fiche" whose saving is not done yet.
    [[nodiscard]] int pendingPresses() const;

signals:
    void closeRequested();
    // One press of "Générer la fiche" has been carried out and its outcome shown.
    void pressCompleted();
    // "Remplacer dans le bâtiment", for the project last saved.
    void replaceRequested(const ProjetRecord& saved);

private:
    void refresh();
    void showClim();
    // Asks the saved projects' owner to append the record of the entry as it stands to the store,
    // with its inputs, and write its sheet, in turn with every other job; the job tells the outcome.
    void save();

    const QPointer<ProjectEntry> m_entry;
    SavedProjects& m_projects;
    QString m_clim;
    std::optional<ProjetRecord> m_savedRecord;
    // Stored, but its sheet could not be written: a notice asks to press again, which must not
    // store it twice.
    std::optional<ProjetRecord> m_sheetOwed;

    TotalsView* const m_totals;
    QLabel* const m_typeLabel;
    QPushButton* const m_typeButton;
    // The project that the last save to finish stored: what "Remplacer dans le bâtiment" offers.
    std::optional<ProjetRecord> m_lastStored;
    QPushButton* m_replace = nullptr;
};
