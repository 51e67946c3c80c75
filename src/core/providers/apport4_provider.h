#pragma once

#include "models/trans4.h"
#include "slot_accumulator.h"

// Category 4, sensible heat from the renewal of air: a single slot.
class Apport4Provider final : public SlotAccumulator<Trans4, 1> {
public:
    Apport4Provider();
    ~Apport4Provider() override;

    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }

    void setTransA(RecordPtr record) { setSlot(0, std::move(record)); }

    void getSommeTrans4() { recompute(); }
};
