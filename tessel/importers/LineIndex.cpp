/*
 * Scans the text once for line starts, then answers each lookup by binary search without needing
 * the text again.
 */
#include "tessel/importers/LineIndex.hpp"

#include <algorithm>
#include <cstring>

namespace tessel::importers {

LineIndex::LineIndex(std::string_view text) {
    // This entry keeps upper_bound past the first element, so line - 1 below is a valid index.
    lineStarts.push_back(0);
    const char* const start = text.data();
    const char* const end = start + text.size();
    for (const char* p = start; p != end;) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (found == nullptr) break;
        p = static_cast<const char*>(found) + 1;
        lineStarts.push_back(static_cast<std::size_t>(p - start));
    }
}

TextPlace LineIndex::PlaceOf(std::size_t offset) const {
    // The last line start at or before offset.
    auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - lineStarts.begin());
    return {line, offset - lineStarts[line - 1] + 1};
}

}  // namespace tessel::importers
