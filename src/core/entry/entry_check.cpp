#include "entry_check.h"

#include "project_entry.h"
#include "providers/accumulators.h"
#include "text/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameShape(const EntryInputs& inputs, const std::vector<HeatGainStep>& steps)
{
    if (inputs.steps.size() != qsizetype(steps.size()))
        return false;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const QList<EntryInputs::Row>& rows = inputs.steps[qsizetype(s)];
        if (rows.size() != qsizetype(steps[s].rows.size()))
            return false;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const std::size_t fields = steps[s].rows[std::size_t(r)].inputs.size();
            if (rows[r].texts.size() != qsizetype(fields) || rows[r].values.size() != qsizetype(fields))
                return false;
        }
    }
    return true;
}

// What a field of the steps lets the user type.
bool isTyped(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// An entry of its own, restored from the inputs when they have the wizard's rows and fields:
// its records hold their numbers, and its accumulators the totals, handed over in the wizard's
// order.
struct Filled {
    explicit Filled(const EntryInputs& inputs)
        : shaped(sameShape(inputs, entry.steps()))
    {
        if (shaped)
            entry.restore(inputs);
    }
    Filled(const Filled&) = delete;
    Filled& operator=(const Filled&) = delete;

    Accumulators accumulators;
    ProjectEntry entry { accumulators };
    const bool shaped;
};

// The totals of the filled rows, handed over in the wizard's order to accumulators of their own.
std::array<double, 8> totalsOf(Filled& filled)
{
    Accumulators& accumulators = filled.accumulators;
    return { accumulators.read<DataProviderQ>().somme(),   accumulators.read<Apport2Provider>().somme(),
             accumulators.read<Apport3Provider>().somme(), accumulators.read<Apport4Provider>().somme(),
             accumulators.read<Apport5Provider>().somme(), accumulators.read<Apport6Provider>().somme(),
             accumulators.read<Apport7Provider>().somme(), accumulators.read<Apport8Provider>().somme() };
}

// Whether the texts of the inputs are what the filled rows could show (see isWhole()).
bool isWholeIn(const EntryInputs& inputs, const Filled& filled)
{
    const std::vector<HeatGainStep>& steps = filled.entry.steps();
    const auto fits = [](const QString& text) { return text.size() <= EntryCheck::longestText; };
    if (!fits(inputs.name) || !fits(inputs.projet) || !fits(inputs.dateText))
        return false;
    const QString zero = QStringLiteral("0.0");
    for (std::size_t s = 0; s < steps.size(); ++s) {
        for (std::size_t r = 0; r < steps[s].rows.size(); ++r) {
            const EntryInputs::Row& row = inputs.steps[qsizetype(s)][qsizetype(r)];
            if (!std::all_of(row.texts.cbegin(), row.texts.cend(), fits) || !fits(row.result))
                return false;
            for (qsizetype i = 0; i < row.texts.size(); ++i) {
                // A typed number can be infinite (a long run of digits), never NaN; the fields
                // take digits and full stops only.
                if (std::isnan(row.values[i]) || !std::all_of(row.texts[i].cbegin(), row.texts[i].cend(), isTyped))
                    return false;
                const std::optional<double> read = parseDecimal(row.texts[i].toStdString());
                if (read && !sameBits(*read, row.values[i]))
                    return false;
            }
            const QString atStart = steps[s].resultStartsAtZero ? zero : QString();
            const QString worth = QString::fromStdString(numberText(steps[s].rows[r].itemValue()));
            if (row.result != atStart && row.result != worth)
                return false;
        }
    }
    return true;
}

}

namespace EntryCheck {

std::optional<std::array<double, 8>> totals(const EntryInputs& inputs)
{
    Filled filled(inputs);
    if (!filled.shaped)
        return std::nullopt;
    return totalsOf(filled);
}

bool isWhole(const EntryInputs& inputs)
{
    Filled filled(inputs);
    return filled.shaped && isWholeIn(inputs, filled);
}

bool givesBack(const EntryInputs& inputs, const ProjetRecord& record)
{
    Filled filled(inputs);
    if (!filled.shaped || !isWholeIn(inputs, filled))
        return false;
    const std::array<double, 8> given = totalsOf(filled);
    for (std::size_t i = 0; i < given.size(); ++i)
        if (!sameBits(given[i], record.values[i]))
            return false;
    return true;
}

} // namespace EntryCheck
