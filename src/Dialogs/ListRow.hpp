#pragma once
// A row of a list box of text columns, as the paint schedule and the list of a
// material's uses show them, and how such a list gets its columns and heads.

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"

namespace vinra::dialogs {

// One row: the texts of its columns.
struct ListRow {
    std::vector<std::u16string> cells;
    friend bool operator==(const ListRow& a, const ListRow& b) { return a.cells == b.cells; }
};

// Gives the list one column per width, from the left.
template <typename List, std::size_t N>
void SetColumns(List& list, const std::array<short, N>& widths) {
    short begin = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const short end = static_cast<short>(begin + widths[i]);
        list.SetTabFieldProperties(static_cast<short>(i + 1), begin, end, DG::DefaultJustification, DG::EndTruncate,
                                   true, true);
        begin = end;
    }
}

// The column heads as a row that cannot be chosen.
template <typename List>
void AppendHeads(List& list, std::vector<std::u16string> heads) {
    list.Append({std::move(heads)}, true);
    list.Control().SetItemStatus(-1, false);
}

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

template <>
struct EntryFunctions<vinra::dialogs::ListRow> {
    static std::u16string TabText(const vinra::dialogs::ListRow& row, short tab) {
        const auto index = static_cast<std::size_t>(tab - 1);
        return index < row.cells.size() ? row.cells[index] : std::u16string();
    }
};

}  // namespace tessel::ac::dgx
