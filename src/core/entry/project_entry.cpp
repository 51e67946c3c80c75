/*
 * Holds the state of one project being entered, as texts on one side and numbers in shared records
 * on the other, both addressed by step, row and input index. A typed text is stored first, then
 * parsed, written into its record, handed to the accumulator and answered with a new result text.
 * The same state can be copied out as plain inputs for drafts and saves, and set again from them
 * by a restore. Totals are not stored here but read from the accumulators, so a changed record
 * counts once it has been handed over.
 */
#include "project_entry.h"

#include "providers/accumulators.h"
#include "text/number_text.h"
#include "utils/utils.h"

#include <exception>

namespace {

// The text that goes with a number of 0 in a fresh entry; the two are set together in fresh().
const QString zero = QStringLiteral("0.0");

}

// The steps are bound to the records, so m_records must stay declared before m_steps in the class:
// members are initialised in order of declaration.
ProjectEntry::ProjectEntry(Accumulators& accumulators, QObject* parent)
    : QObject(parent)
    , m_accumulators(accumulators)
    , m_steps(heatGainSteps(m_records))
{
    // fresh() is built from the same table of steps as m_steps, so the texts get the same shape
    // and one set of indices fits both.
    const EntryInputs start = fresh();
    for (const QList<EntryInputs::Row>& rows : start.steps) {
        std::vector<RowTexts>& texts = m_texts.emplace_back();
        for (const EntryInputs::Row& row : rows)
            texts.push_back({ row.texts, row.result });
    }
    // A new project never carries the rows of the one before. An accumulator not created yet
    // holds no rows, and gets this entry's when a number is first typed in its step.
    for (const HeatGainStep& step : m_steps)
        for (const HeatGainRow& row : step.rows)
            row.handOverIfCreated(m_accumulators);
}

ProjectEntry::~ProjectEntry() = default;

EntryInputs ProjectEntry::fresh()
{
    // These records serve just to obtain the shape of the steps. They are dropped on return, and
    // no accumulator is touched.
    const WizardRecords records;
    EntryInputs inputs;
    for (const HeatGainStep& step : heatGainSteps(records)) {
        QList<EntryInputs::Row>& rows = inputs.steps.emplace_back();
        for (const HeatGainRow& described : step.rows) {
            EntryInputs::Row& row = rows.emplace_back();
            for (std::size_t i = 0; i < described.inputs.size(); ++i) {
                row.texts.append(zero);
                row.values.append(0);
            }
            row.result = step.resultStartsAtZero ? zero : QString();
        }
    }
    return inputs;
}

QDate ProjectEntry::firstDate()
{
    return QDate::currentDate();
}

QDate ProjectEntry::lastDate()
{
    return { 2999, 1, 1 };
}

// The indices are not checked and must come from steps(). The cast is there because Qt's lists
// take a signed index.
const QString& ProjectEntry::text(std::size_t step, std::size_t row, std::size_t input) const
{
    return m_texts[step][row].inputs[qsizetype(input)];
}

const QString& ProjectEntry::result(std::size_t step, std::size_t row) const
{
    return m_texts[step][row].result;
}

// Setting the text that is already there is not an edit, so a field refilled with its own text
// does not emit edited().
void ProjectEntry::setName(const QString& text)
{
    if (text == m_name)
        return;
    m_name = text;
    emit edited();
}

void ProjectEntry::setProjet(const QString& text)
{
    if (text == m_projet)
        return;
    m_projet = text;
    emit edited();
}

void ProjectEntry::setDateText(const QString& text)
{
    if (text == m_dateText)
        return;
    m_dateText = text;
    emit edited();
}

// Unlike setDateText(), this sets the date as well as its text. Both are in place before either
// signal goes out, so a listener reads a matching pair.
void ProjectEntry::pickDate(QDate date)
{
    m_date = date;
    m_dateText = Utils::formatDate(date);
    emit headerChanged();
    emit edited();
}

// Even an unchanged text is parsed and handed over again, though edited() is then not emitted.
// Text that is blank or not a number is still kept as typed, while the record and the result stay
// as they were: after "12", typing "12x" leaves 12 in the record if the parser refuses it.
ProjectEntry::Typed ProjectEntry::type(std::size_t step, std::size_t row, std::size_t input, const QString& text)
{
    RowTexts& texts = m_texts[step][row];
    if (text != texts.inputs[qsizetype(input)]) {
        texts.inputs[qsizetype(input)] = text;
        emit edited();
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Typed::Blank;
    const std::optional<double> value = parseDecimal(trimmed.toStdString());
    if (!value)
        return Typed::NotANumber;

    const HeatGainRow& bound = m_steps[step].rows[row];
    *bound.inputs[input].value = *value;
    // The number must be in the record before the hand-over. If that throws, the result text is
    // not renewed and resultChanged() is not emitted.
    try {
        bound.handOver(m_accumulators);
    } catch (const std::exception&) {
        return Typed::Failed;
    }
    texts.result = QString::fromStdString(numberText(bound.itemValue()));
    emit resultChanged(step, row);
    return Typed::Number;
}

EntryInputs ProjectEntry::inputs() const
{
    EntryInputs inputs;
    inputs.name = m_name;
    inputs.projet = m_projet;
    inputs.dateText = m_dateText;
    // With no picked date this is a null date, which restore() takes as the sign to keep the date
    // text alone.
    inputs.date = m_date.value_or(QDate());
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        QList<EntryInputs::Row>& rows = inputs.steps.emplace_back();
        for (std::size_t r = 0; r < m_steps[s].rows.size(); ++r) {
            EntryInputs::Row& row = rows.emplace_back();
            row.texts = m_texts[s][r].inputs;
            row.result = m_texts[s][r].result;
            for (const HeatGainInput& input : m_steps[s].rows[r].inputs)
                row.values.append(*input.value);
        }
    }
    return inputs;
}

void ProjectEntry::restore(const EntryInputs& inputs)
{
    m_name = inputs.name;
    m_projet = inputs.projet;
    // Three cases: no date keeps the typed text, a date still allowed keeps both, and any other
    // clears both. A draft kept with yesterday's date therefore comes back with an empty date
    // field.
    if (!inputs.date.isValid()) {
        m_date.reset();
        m_dateText = inputs.dateText;
    } else if (inputs.date >= firstDate() && inputs.date <= lastDate()) {
        m_date = inputs.date;
        m_dateText = inputs.dateText;
    } else {
        m_date.reset();
        m_dateText.clear();
    }

    const EntryInputs start = fresh();
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        // The conditional yields a temporary list, which the const reference keeps alive for the
        // whole loop body. A step absent from the inputs becomes an empty list, so its rows all
        // fall back to fresh ones.
        const QList<EntryInputs::Row>& kept = qsizetype(s) < inputs.steps.size() ? inputs.steps[qsizetype(s)] : QList<EntryInputs::Row>();
        for (std::size_t r = 0; r < m_steps[s].rows.size(); ++r) {
            const HeatGainRow& bound = m_steps[s].rows[r];
            // Both lists must match, as the loop below indexes the values by the row's own inputs.
            // A wall needs five texts and five values; with four of either, the whole row is a
            // fresh one.
            const bool fits = qsizetype(r) < kept.size() && kept[qsizetype(r)].texts.size() == qsizetype(bound.inputs.size())
                && kept[qsizetype(r)].values.size() == qsizetype(bound.inputs.size());
            const EntryInputs::Row& row = fits ? kept[qsizetype(r)] : start.steps[qsizetype(s)][qsizetype(r)];
            m_texts[s][r] = { row.texts, row.result };
            for (std::size_t i = 0; i < bound.inputs.size(); ++i)
                *bound.inputs[i].value = row.values[qsizetype(i)];
            // Every total is then that of these rows, as it was.
            bound.handOver(m_accumulators);
        }
    }
    // Signals wait until the header, texts, numbers and accumulators are all set, so a listener
    // does not see a half-restored entry.
    emit headerChanged();
    for (std::size_t s = 0; s < m_steps.size(); ++s)
        emit stepChanged(s);
}

EntryInputs ProjectEntry::inputsForSave()
{
    // Must come before inputs() is read: directly connected listeners run during the emit, and
    // what they change is still part of the save.
    emit saving();
    return inputs();
}

std::array<double, 8> ProjectEntry::totals() const
{
    // The order must stay that of the steps, since the array carries no names and record() passes
    // it on as it is.
    Accumulators& a = m_accumulators;
    return { a.read<DataProviderQ>().somme(),   a.read<Apport2Provider>().somme(), a.read<Apport3Provider>().somme(),
             a.read<Apport4Provider>().somme(), a.read<Apport5Provider>().somme(), a.read<Apport6Provider>().somme(),
             a.read<Apport7Provider>().somme(), a.read<Apport8Provider>().somme() };
}

void ProjectEntry::followTotals(const QObject* receiver, std::function<void()> then) const
{
    // The callback goes to eight watches, so it is passed on without being moved.
    Accumulators& a = m_accumulators;
    a.watch<DataProviderQ>(receiver, then);
    a.watch<Apport2Provider>(receiver, then);
    a.watch<Apport3Provider>(receiver, then);
    a.watch<Apport4Provider>(receiver, then);
    a.watch<Apport5Provider>(receiver, then);
    a.watch<Apport6Provider>(receiver, then);
    a.watch<Apport7Provider>(receiver, then);
    a.watch<Apport8Provider>(receiver, then);
}

// A date typed by hand does not reach the record; without a picked date a null one is passed.
ProjetRecord ProjectEntry::record(const QString& clim, const QDateTime& savedAt) const
{
    return ProjetRecord::make(totals(), clim, m_name, m_projet, m_date.value_or(QDate()), savedAt);
}
