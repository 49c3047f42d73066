#pragma once
// The colour manager's search for a colour the catalogue does not name: a search text
// that reads as an sRGB colour finds the nearest sold colour (CIEDE2000) among the
// charts of the current paint type; its chart is chosen and the colour selected, the
// chart's colours further than greyBeyond from the target are greyed, and a note says
// what was found. An NCS code that no colour of the catalogue carries is searched as
// text, and the note says so. Any other text is searched as text, without a note.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "src/Catalogue/ColorChart.hpp"
#include "src/Catalogue/ColorText.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

// The resource string list of the notes under the search field.
inline constexpr short searchNoteList = 32524;
// Its notes of no match anywhere, and of a match by number or name while the grid shows NCS codes.
inline constexpr short noMatchNote = 4;
inline constexpr short byNameNote = 5;

class NearestColorSearch {
public:
    // Colours further than this from the target are greyed.
    static constexpr double greyBeyond = 5.0;

    enum class Kind { Text, Color, NcsText };
    struct Result {
        Kind kind = Kind::Text;
        // For Color: the chart holding the nearest sold colour, that colour, its
        // column in its row (from 0) and its difference from the target.
        std::shared_ptr<ColorChart> chart;
        std::shared_ptr<Color> color;
        std::size_t column = 0;
        double deltaE = 0;
        // The text line under the search field; empty for Text.
        std::u16string note;
        // For Text: the NCS code in the catalogue's form ("S 4426-Y80R") when the text
        // reads as one that a colour carries ("NCS S 4426-Y80R", "ncs s4426-y80r"), to
        // be searched instead of the text as typed; else empty.
        std::u16string ncs;
    };

    // Keeps a reference to the catalogue, which must outlive the search. The CIELAB of
    // the catalogue's colours is made at the first colour searched for.
    explicit NearestColorSearch(const ProductDB& catalogue);

    // What a search text asks for while the colour manager shows charts of paintType.
    // Only a colour whose label is shown (GetLabel not empty) can be found, as only
    // such a colour can be selected. A colour with no sold colour in those charts is
    // searched as text.
    Result Search(std::u16string_view text, Paint_Type paintType) const;
    // The same within one chart: the nearest colour of the chart whose label is shown.
    // Kind Text when the text reads as no sRGB colour or the chart shows none.
    Result SearchIn(std::u16string_view text, const std::shared_ptr<ColorChart>& chart) const;

    // For a search text that reads as an sRGB colour: the colours of chart, or of the
    // list (the cells a grid shows), further than greyBeyond from it; none when the
    // text reads as no colour.
    std::optional<std::unordered_set<const Color*>> Greyed(std::u16string_view text,
                                                           const ColorChart& chart) const;
    std::optional<std::unordered_set<const Color*>> Greyed(
        std::u16string_view text, const std::vector<std::shared_ptr<Color>>& colors) const;
    // The same a colour at a time, for a grid that greys only the cells it shows.
    class GreyTest {
    public:
        bool Greys(const Color& color) const;

    private:
        friend class NearestColorSearch;
        GreyTest(const NearestColors& index, const CieLab& target) : index(&index), target(target) {}
        const NearestColors* index;
        CieLab target;
    };
    std::optional<GreyTest> GreyTestFor(std::u16string_view text) const;

    // "1,8": the difference to one decimal, with a decimal comma.
    static std::u16string NorwegianDecimal(double value);

private:
    // The nearest of the colours the filter admits, with its note.
    Result Nearest(const ColorText& parsed, const NearestColors::Filter& filter) const;

    const ProductDB& catalogue;
    NearestColors index;
};

}  // namespace vinra
