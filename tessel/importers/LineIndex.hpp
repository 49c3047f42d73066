#pragma once
// Where a byte offset of a text lies as a person finds it in an editor: its line
// and column, both counted from 1. The column counts bytes from the start of the
// line, as compilers count it.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessel::importers {

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

class LineIndex {
public:
    // The line starts of text, which need not outlive the index.
    explicit LineIndex(std::string_view text);

    // The place of offset; an offset beyond the text lies on its last line.
    TextPlace PlaceOf(std::size_t offset) const;

private:
    std::vector<std::size_t> lineStarts;  // the offset of each line's first byte
};

}  // namespace tessel::importers
