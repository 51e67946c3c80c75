#pragma once

#include "models/trans7.h"
#include "slot_accumulator.h"

// Category 7, heat from the occupants: a single slot.
class Apport7Provider final : public SlotAccumulator<Trans7, 1> {
public:
    Apport7Provider();
    ~Apport7Provider() override;

    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }

    void setTransA(RecordPtr record) { setSlot(0, std::move(record)); }

    void getSommeTrans7() { recompute(); }
};
