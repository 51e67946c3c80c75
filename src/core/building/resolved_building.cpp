/*
 * Matches each room of a building to its record in a single pass and gathers the sums, clients and
 * types on the way. A room without a match is counted and skipped before it reaches any of them.
 */
#include "resolved_building.h"

#include "projects/cooling_load.h"
#include "projects/record_digest.h"

#include <algorithm>

ResolvedBuilding::ResolvedBuilding(const Building& building, const QList<ProjetRecord>& records)
    : m_building(building)
{
    m_rooms.reserve(building.rooms().size());
    for (const RoomRef& ref : building.rooms()) {
        // The bounds are tested first because they guard the indexing. A record without a digest
        // equals no text, so its room counts as missing.
        const bool there
            = ref.index >= 0 && ref.index < records.size() && recordDigest(records[ref.index]) == ref.digest;
        if (!there) {
            ++m_missing;
            m_rooms.append({ ref, std::nullopt });
            continue;
        }
        const ProjetRecord& record = records[ref.index];
        m_rooms.append({ ref, record });
        for (std::size_t i = 0; i < m_totals.size(); ++i)
            m_totals[i] += record.values[i];
        m_load += coolingLoad(record.values);
        if (!m_clients.contains(record.name))
            m_clients.append(record.name);
        const auto type = std::ranges::find(m_types, record.clim, &TypeCount::clim);
        if (type == m_types.end())
            m_types.append({ record.clim, 1 });
        else
            ++type->rooms;
    }
}
