#pragma once
// How entities map to the rows of a list with separator rows: entity i (0-based)
// sits at row i + 1, pushed down by one for each separator row at or before it.

#include <vector>

namespace tessel::ac::dgx {

// The row of entity index (0-based).
inline short RowOfEntity(std::size_t index, const std::vector<short>& separators) {
    short row = static_cast<short>(index + 1);
    for (short separator : separators)
        if (separator <= row) ++row;
    return row;
}

// The 1-based entity number of a row: the row less every separator row at or
// before it. Not in 1..count for rows outside the entities (and for row 0).
inline long EntityOfRow(short row, const std::vector<short>& separators) {
    long entity = row;
    for (short separator : separators)
        if (separator <= row) --entity;
    return entity;
}

}  // namespace tessel::ac::dgx
