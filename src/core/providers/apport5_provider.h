#pragma once

#include "models/trans5.h"
#include "slot_accumulator.h"

// Category 5, latent heat from the renewal of air: a single slot.
class Apport5Provider final : public SlotAccumulator<Trans5, 1> {
public:
    Apport5Provider();
    ~Apport5Provider() override;

    [[nodiscard]] const RecordPtr& trans() const { return slot(0); }

    void setTrans(RecordPtr record) { setSlot(0, std::move(record)); }

    void getSommeTrans5() { recompute(); }
};
