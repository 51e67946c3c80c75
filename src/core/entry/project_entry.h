#pragma once

#include "heat_gain_steps.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"
#include "wizard_records.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Accumulators;

// The entry of a new project, as the user makes it: the header's three texts and the picked date,
// the text of every field of the eight steps and of each row's result, and the records that hold
// the numbers. A number typed is written into its row's record, the record is handed to its
// category's accumulator (the one place that does), and the row's result follows.
//
// The wizard's fields edit it and show it; drafts, saves and take-ups read it and set it. The
// eight totals start from this entry's rows, all at zero.
class ProjectEntry : public QObject {
    Q_OBJECT

public:
    // What became of a text typed in a field of the steps.
    enum class Typed {
        Number,     // read as a number: the record, the total and the result follow
        Blank,      // nothing to read: the record keeps its last number
        NotANumber, // not read: the record keeps its last number
        Failed,     // read, but handing the record over failed
    };

    explicit ProjectEntry(Accumulators& accumulators, QObject* parent = nullptr);
    ~ProjectEntry() override;

    // What a fresh entry holds: "0.0" in every input, the results its steps start with, every
    // number at zero, no header.
    [[nodiscard]] static EntryInputs fresh();

    // The dates a picked date may take.
    [[nodiscard]] static QDate firstDate(); // today
    [[nodiscard]] static QDate lastDate();  // 1 January 2999

    // The eight steps: their titles, rows and fields, bound to this entry's records.
    [[nodiscard]] const std::vector<HeatGainStep>& steps() const { return m_steps; }
    [[nodiscard]] const WizardRecords& records() const { return m_records; }

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& projet() const { return m_projet; }
    [[nodiscard]] const QString& dateText() const { return m_dateText; }
    // Only a date picked counts; a date typed by hand stays a text.
    [[nodiscard]] std::optional<QDate> date() const { return m_date; }
    [[nodiscard]] const QString& text(std::size_t step, std::size_t row, std::size_t input) const;
    [[nodiscard]] const QString& result(std::size_t step, std::size_t row) const;

    // The user's edits; each tells edited() when it changes something.
    void setName(const QString& text);
    void setProjet(const QString& text);
    void setDateText(const QString& text);
    // A date picked, whose text then stands in the date field (headerChanged()).
    void pickDate(QDate date);
    Typed type(std::size_t step, std::size_t row, std::size_t input, const QString& text);

    // The entry as it stands, as drafts and saves keep it.
    [[nodiscard]] EntryInputs inputs() const;
    // The same, for a save: what keeps the entry catches up first (saving()), so that the save
    // settles its draft.
    [[nodiscard]] EntryInputs inputsForSave();

    // The eight category totals as the accumulators hold them, in bar order.
    [[nodiscard]] std::array<double, 8> totals() const;
    // Calls then, in receiver's thread and for as long as it lives, after every change of a total.
    void followTotals(const QObject* receiver, std::function<void()> then) const;
    // The project to save with this air-conditioner type: the header, the picked date and the
    // totals as they stand.
    [[nodiscard]] ProjetRecord record(const QString& clim,
                                      const QDateTime& savedAt = QDateTime::currentDateTimeUtc()) const;
    // The entry as it was kept, and every total that of its rows again. A row whose fields are not
    // those of its step is a fresh one; a picked date stays only while it could still be picked,
    // else it is to be picked again. Tells headerChanged() and stepChanged() of each step, not
    // edited().
    void restore(const EntryInputs& inputs);

signals:
    // The user changed the entry.
    void edited();
    // The entry is about to be saved as it stands.
    void saving();
    // The header's texts or date changed other than by typing: a date picked, a restore.
    void headerChanged();
    // The row's result changed with a number typed.
    void resultChanged(std::size_t step, std::size_t row);
    // Every text of the step was set anew.
    void stepChanged(std::size_t step);

private:
    struct RowTexts {
        QStringList inputs;
        QString result;
    };

    Accumulators& m_accumulators;
    const WizardRecords m_records;
    const std::vector<HeatGainStep> m_steps;
    QString m_name;
    QString m_projet;
    QString m_dateText;
    std::optional<QDate> m_date;
    std::vector<std::vector<RowTexts>> m_texts;
};
