#pragma once

#include "chart/category_chart.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"
#include "sheet/sheet_button.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class Accumulators;
class ModalOverlay;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class SavedProjects;

// The result page, opened over the whole window by the wizard: the eight category totals as a
// bar chart with their sum, the air-conditioner type, and "Générer la fiche", which stores the
// project and writes and opens its technical sheet. It follows every change of the totals.
class BarChartSample7 : public QWidget {
    Q_OBJECT

public:
    BarChartSample7(Accumulators& accumulators, SavedProjects& projects, QString name, QString projet, QDate date,
                    QWidget* parent = nullptr);
    ~BarChartSample7() override;

    static inline const QStringList climTypes { QStringLiteral("climatiseur murale"),
                                                QStringLiteral("climatiseur cassette"),
                                                QStringLiteral("climatiseur armoire"),
                                                QStringLiteral("climatiseur Gainable") };

    [[nodiscard]] const QString& clim() const { return m_clim; }
    [[nodiscard]] int touchedGroupIndex() const { return m_chart->touchedGroupIndex(); }
    [[nodiscard]] const std::optional<ProjetRecord>& savedRecord() const { return m_savedRecord; }

    [[nodiscard]] CategoryChart* chart() const { return m_chart; }
    [[nodiscard]] QLabel* typeLabel() const { return m_typeLabel; }
    [[nodiscard]] QLabel* loadLabel() const { return m_loadLabel; }
    [[nodiscard]] QPushButton* typeButton() const { return m_typeButton; }
    [[nodiscard]] SheetButton* sheetButton() const { return m_sheetButton; }

    // The eight category totals, in bar order.
    [[nodiscard]] std::array<double, 8> totals() const;

    // Builds the record of the project with these totals and keeps it; then asks the saved
    // projects' owner to append it to the store and write its sheet, in turn with every other
    // request. The owner tells the outcome.
    void saveData(const std::array<double, 8>& totals);

    // Where the inputs typed for the project come from at each save, to be kept with it.
    void setInputs(std::function<std::optional<EntryInputs>()> inputs) { m_inputs = std::move(inputs); }

    void openTypeDialog();
    // Stores the project and writes its sheet; or, while the project last stored still lacks its
    // sheet and nothing it holds has changed since, writes that sheet alone.
    void generateSheet();

    // Presses of "Générer la fiche" whose saving is not done yet.
    [[nodiscard]] int pendingPresses() const { return m_sheetButton->pending(); }

signals:
    void closeRequested();
    // One press of "Générer la fiche" has been carried out and its outcome shown.
    void pressCompleted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitFigures();
    void showClim();

    Accumulators& m_accumulators;
    SavedProjects& m_projects;
    const QString m_name;
    const QString m_projet;
    const QDate m_date;
    QString m_clim;
    std::optional<ProjetRecord> m_savedRecord;
    // Stored, but its sheet could not be written: a notice asks to press again, which must not
    // store it twice.
    std::optional<ProjetRecord> m_sheetOwed;
    std::function<std::optional<EntryInputs>()> m_inputs;

    CategoryChart* const m_chart;
    QLabel* const m_typeLabel;
    QLabel* const m_loadLabel;
    QPushButton* const m_typeButton;
    SheetButton* const m_sheetButton;
    QBoxLayout* const m_figures;
    QScrollArea* m_scroll = nullptr;
};
