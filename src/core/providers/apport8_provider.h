#pragma once

#include "models/trans8.h"
#include "slot_accumulator.h"

// Category 8, heat from machines and appliances: two slots summed A, B.
class Apport8Provider final : public SlotAccumulator<Trans8, 2> {
public:
    Apport8Provider();
    ~Apport8Provider() override;

    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }
    [[nodiscard]] const RecordPtr& transB() const { return slot(1); }

    void setTransA(RecordPtr record) { setSlot(0, std::move(record)); }
    void setTransB(RecordPtr record) { setSlot(1, std::move(record)); }

    void getSommeTrans8() { recompute(); }
};
