/*
 * Fills a record's numbers from the key table and move-assigns records without allocating.
 */
#include "dsp/AlgoData.h"

#include "dsp/AlgoKeys.h"

#include <utility>

void AlgoValues::setDefaults() noexcept
{
    for (const AlgoKey& key : algoKeys())
    {
        // Defaults are already in record units, so a level is stored unsquared here.
        if (key.kind == AlgoKeyKind::integer)
            this->*key.intField = static_cast<int32_t>(key.defaultValue);
        else
            this->*key.floatField = key.defaultValue;
    }
}

AlgoData::AlgoData() noexcept
{
    setDefaults();
}

AlgoData& AlgoData::operator=(AlgoData&& other) noexcept
{
    static_cast<AlgoValues&>(*this) = static_cast<const AlgoValues&>(other);
    name.swap(other.name);
    return *this;
}
