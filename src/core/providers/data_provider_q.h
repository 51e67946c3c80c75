/*
 * Gives the eight slots of a SlotAccumulator the letters A to H, so that callers need no index.
 * Getters and changeTrans methods forward to slot and setSlot, and getSommeDesCacules forwards to
 * recompute.
 */
#pragma once

#include "models/trans.h"
#include "slot_accumulator.h"

// Category 1, heat transmitted through the envelope: eight rows summed A to H.
class DataProviderQ final : public SlotAccumulator<Trans, 8> {
public:
    DataProviderQ();
    ~DataProviderQ() override;

    // A letter's getter and its changeTrans method must use the same index, from 0 for A to 7 for
    // H.
    [[nodiscard]] const RecordPtr& transA() const { return slot(0); }
    [[nodiscard]] const RecordPtr& transB() const { return slot(1); }
    [[nodiscard]] const RecordPtr& transC() const { return slot(2); }
    [[nodiscard]] const RecordPtr& transD() const { return slot(3); }
    [[nodiscard]] const RecordPtr& transE() const { return slot(4); }
    [[nodiscard]] const RecordPtr& transF() const { return slot(5); }
    [[nodiscard]] const RecordPtr& transG() const { return slot(6); }
    [[nodiscard]] const RecordPtr& transH() const { return slot(7); }

    // The record is taken by value and moved on, so a caller can hand over its own pointer with
    // std::move.
    void changeTransA(RecordPtr record) { setSlot(0, std::move(record)); }
    void changeTransB(RecordPtr record) { setSlot(1, std::move(record)); }
    void changeTransC(RecordPtr record) { setSlot(2, std::move(record)); }
    void changeTransD(RecordPtr record) { setSlot(3, std::move(record)); }
    void changeTransE(RecordPtr record) { setSlot(4, std::move(record)); }
    void changeTransF(RecordPtr record) { setSlot(5, std::move(record)); }
    void changeTransG(RecordPtr record) { setSlot(6, std::move(record)); }
    void changeTransH(RecordPtr record) { setSlot(7, std::move(record)); }

    void getSommeDesCacules() { recompute(); }
};
