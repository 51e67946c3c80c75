#pragma once

#include "models/trans2.h"
#include "slot_accumulator.h"

// Category 2, solar radiation through the walls: four slots, summed A, B, D, C (D is added before C).
class Apport2Provider final : public SlotAccumulator<Trans2, 4> {
public:
    Apport2Provider();
    ~Apport2Provider() override;

    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }
    [[nodiscard]] const RecordPtr& transB() const { return slot(1); }
    [[nodiscard]] const RecordPtr& transC() const { return slot(2); }
    [[nodiscard]] const RecordPtr& transD() const { return slot(3); }

    void setTransA(RecordPtr record) { setSlot(0, std::move(record)); }
    void setTransB(RecordPtr record) { setSlot(1, std::move(record)); }
    void setTransC(RecordPtr record) { setSlot(2, std::move(record)); }
    void setTransD(RecordPtr record) { setSlot(3, std::move(record)); }

    void getSommeTrans2() { recompute(); }
};
