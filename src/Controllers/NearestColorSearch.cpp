/*
 * Reads a search text as an NCS code or an RGB colour and answers with what to show for it. A code
 * is only compared with the catalogue's codes; an RGB colour is converted to Lab and measured
 * against the index, under a paint type in Search or within one chart in SearchIn, both ending in
 * Nearest. Greyed and GreyTestFor apply the same distance limit to single colours, so that the
 * note and the greying agree.
 */
#include "src/Controllers/NearestColorSearch.hpp"

#include <cstdio>

#include "src/Catalogue/ColorText.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

// The resource text with each {name} replaced by its value.
std::u16string Note(short index,
                    std::initializer_list<std::pair<std::u16string_view, std::u16string>> values) {
    std::u16string text = tessel::ac::interop::ResourceString(searchNoteList, index).ToU16();
    for (const auto& [name, value] : values) {
        const std::u16string placeholder = u"{" + std::u16string(name) + u"}";
        // Only the first occurrence is replaced, and a text without the placeholder stays as it
        // is, so a resource text may leave a value out.
        const std::size_t at = text.find(placeholder);
        if (at != std::u16string::npos) text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Compares addresses, not codes, so the colour must be the very object the chart holds; the first
// row that has it decides. 0 also stands for not found.
std::size_t ColumnOf(const ColorChart& chart, const Color& color) {
    for (const ColorRow& row : chart.Rows())
        for (std::size_t column = 0; column < row.size(); ++column)
            if (row[column].get() == &color) return column;
    return 0;
}

}  // namespace

NearestColorSearch::NearestColorSearch(const ProductDB& catalogue) : catalogue(catalogue), index(catalogue) {}

std::u16string NearestColorSearch::NorwegianDecimal(double value) {
    char text[32];
    // One decimal, then a comma for the point: 2.34 is printed as 2.3 and comes out as 2,3.
    std::snprintf(text, sizeof text, "%.1f", value);
    std::u16string result;
    for (const char* c = text; *c; ++c) result += *c == '.' ? u',' : static_cast<char16_t>(*c);
    return result;
}

NearestColorSearch::Result NearestColorSearch::Search(std::u16string_view text, Paint_Type paintType) const {
    Result result;
    const ColorText parsed = ColorText::Parse(text);
    // The paint type plays no part for a code. A known one sets only its normalized form in the
    // result, with no colour or chart; an unknown one gives note 2 with the code.
    if (parsed.kind == ColorText::Kind::Ncs) {
        for (const auto& color : catalogue.Colors())
            if (NormalizedNcs(color->ncs) == parsed.ncs) {
                // Searched as the code in the catalogue's form, however it was typed.
                result.ncs = parsed.ncs;
                return result;
            }
        result.kind = Kind::NcsText;
        result.note = Note(2, {{u"code", parsed.ncs}});
        return result;
    }
    if (parsed.kind != ColorText::Kind::Rgb) return result;
    return Nearest(parsed, [&](const NearestColors::Entry& entry) {
        // The charts the chart popup lists under the paint type, those sold for both included.
        return ListedUnder(entry.chart->paintType, paintType) && !entry.color->GetLabel().empty();
    });
}

NearestColorSearch::Result NearestColorSearch::SearchIn(std::u16string_view text,
                                                        const std::shared_ptr<ColorChart>& chart) const {
    const ColorText parsed = ColorText::Parse(text);
    // An NCS code gives an empty result here, unlike in Search: only RGB text has a distance to
    // measure.
    if (parsed.kind != ColorText::Kind::Rgb || !chart) return {};
    return Nearest(parsed, [&](const NearestColors::Entry& entry) {
        return entry.chart == chart && !entry.color->GetLabel().empty();
    });
}

NearestColorSearch::Result NearestColorSearch::Nearest(const ColorText& parsed,
                                                       const NearestColors::Filter& filter) const {
    Result result;
    const CieLab target = index.LabOf(parsed.red, parsed.green, parsed.blue);
    const auto nearest = index.Nearest(target, 1, filter);
    // Empty when the filter lets no entry through, such as for a chart where no colour has a
    // label; the result then keeps its default kind.
    if (nearest.empty()) return result;
    const NearestColors::Entry& found = *nearest.front().entry;
    result.kind = Kind::Color;
    result.chart = found.chart;
    result.color = found.color;
    result.column = ColumnOf(*found.chart, *found.color);
    result.deltaE = nearest.front().deltaE;
    // Beyond the distance the grid greys at, the note says that no colour is close.
    result.note =
        Note(result.deltaE > greyBeyond ? 3 : 1,
             {{u"colour", std::u16string(found.color->Id()) + u" " + std::u16string(found.color->Name())},
              {u"difference", NorwegianDecimal(result.deltaE)},
              {u"chart", std::u16string(found.chart->Name())}});
    return result;
}

std::optional<std::unordered_set<const Color*>> NearestColorSearch::Greyed(std::u16string_view text,
                                                                           const ColorChart& chart) const {
    std::vector<std::shared_ptr<Color>> cells;
    for (const ColorRow& row : chart.Rows()) cells.insert(cells.end(), row.begin(), row.end());
    return Greyed(text, cells);
}

std::optional<std::unordered_set<const Color*>> NearestColorSearch::Greyed(
    std::u16string_view text, const std::vector<std::shared_ptr<Color>>& colors) const {
    const std::optional<GreyTest> test = GreyTestFor(text);
    // No value means that the text is not an RGB colour; an empty set means that it is one and no
    // colour given lies beyond the limit. Null cells are skipped below.
    if (!test) return std::nullopt;
    std::unordered_set<const Color*> greyed;
    for (const auto& color : colors)
        if (color && test->Greys(*color)) greyed.insert(color.get());
    return greyed;
}

std::optional<NearestColorSearch::GreyTest> NearestColorSearch::GreyTestFor(std::u16string_view text) const {
    const ColorText parsed = ColorText::Parse(text);
    if (parsed.kind != ColorText::Kind::Rgb) return std::nullopt;
    return GreyTest(index, index.LabOf(parsed.red, parsed.green, parsed.blue));
}

bool NearestColorSearch::GreyTest::Greys(const Color& color) const {
    // Strictly greater, as for the note in Nearest: a colour exactly at greyBeyond is not greyed,
    // and as the nearest match it gets note 1, not 3.
    return DeltaE2000(target, index->LabOf(color)) > greyBeyond;
}

}  // namespace vinra
