#pragma once

#include "wizard_records.h"

#include <QString>

#include <functional>
#include <vector>

class Accumulators;

// One input of a row: its label, the record field it writes and the gap that follows it.
struct HeatGainInput {
    QString label;
    double* value;
    int gapAfter = 10;
};

// One row of a step: the numbers of one item, and how its record reaches the category's
// accumulator and what it is worth.
struct HeatGainRow {
    QString caption; // empty: the row has no caption line
    int leadingGap = 0;
    std::vector<HeatGainInput> inputs;
    QString resultLabel;
    std::function<void(Accumulators&)> handOver; // the row's setter, given the row's record
    // The same, but only when the accumulator exists already: one not created yet holds zero rows.
    std::function<void(Accumulators&)> handOverIfCreated;
    std::function<double()> itemValue;
};

struct HeatGainStep {
    QString title;
    std::vector<HeatGainRow> rows;
    bool resultStartsAtZero = false; // whether the result fields start at "0.0" rather than empty
};

// The eight steps of the wizard, in order, bound to the given records. The records must
// outlive the steps.
[[nodiscard]] std::vector<HeatGainStep> heatGainSteps(const WizardRecords& records);
