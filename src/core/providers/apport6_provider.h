#pragma once

#include "models/trans6.h"
#include "slot_accumulator.h"

// Category 6, sensible heat from the lighting: a single slot.
class Apport6Provider final : public SlotAccumulator<Trans6, 1> {
public:
    Apport6Provider();
    ~Apport6Provider() override;

    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }

    void setTransA(RecordPtr record) { setSlot(0, std::move(record)); }

    void getSommeTrans6() { recompute(); }
};
