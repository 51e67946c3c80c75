#pragma once

#include "accumulator.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <memory>

// An accumulator over N records of one category, each slot sharing its record with the page
// that handed it over. The total is rebuilt from scratch in a fixed slot order on every change.
template <class Record, std::size_t N>
class SlotAccumulator : public Accumulator {
public:
    using RecordPtr = std::shared_ptr<Record>;
    using Order = std::array<std::size_t, N>;

protected:
    explicit SlotAccumulator(Order summationOrder)
        : m_order(summationOrder)
    {
        for (RecordPtr& slot : m_slots)
            slot = std::make_shared<Record>();
    }

    [[nodiscard]] const RecordPtr& slot(std::size_t index) const { return m_slots[index]; }

    // Shares the record, recomputes (which notifies) and notifies once more.
    void setSlot(std::size_t index, RecordPtr record)
    {
        Q_ASSERT(record);
        m_slots[index] = std::move(record);
        recompute();
        notify();
    }

    void recompute()
    {
        double total = 0;
        for (const std::size_t index : m_order)
            total += m_slots[index]->itemValue();
        storeSomme(total);
        notify();
    }

private:
    std::array<RecordPtr, N> m_slots;
    const Order m_order;
};
