/*
 * Turns the schedule's figures into the strings of its cells, and reads the waste field back into
 * a number. Numbers go through DecimalText, which has ICU format them, and heads and words come
 * from the add-on's resources. RowCells and TotalCells both give ten cells to match ScheduleHeads,
 * and OtherCells gives three to match OtherHeads, so a change of columns has to be made in all the
 * functions of its group and in the resource list.
 */
#include "src/Schedule/ScheduleText.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cmath>

#include "src/Catalogue/ProductDB.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

// The length is passed along because ICU's buffer need not end in a zero.
std::u16string ToU16(const icu::UnicodeString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<std::size_t>(text.length()));
}

// The schedule's texts of the add-on's resources: its column heads 1 to 10, those of
// the other materials 11 to 13, then the total's words.
constexpr short textList = 32541;
enum Text : short { firstHead = 1, firstOtherHead = 11, sumText = 14, cansWord = 15 };

std::u16string ListText(short index) { return tessel::ac::interop::ResourceString(textList, index).ToU16(); }

std::vector<std::u16string> ListTexts(short first, short count) {
    std::vector<std::u16string> texts;
    for (short i = 0; i < count; ++i) texts.push_back(ListText(static_cast<short>(first + i)));
    return texts;
}

// Takes the same path as the other numbers, so counts come out ungrouped too; a double holds whole
// numbers exactly up to 2^53.
std::u16string Count(std::size_t count) { return DecimalText(static_cast<double>(count), 0); }

}  // namespace

std::u16string DecimalText(double value, int fractionDigits) {
    UErrorCode status = U_ZERO_ERROR;
    // Norwegian Bokmål: the decimal comma, and a minus sign of its own for the negative
    // numbers the schedule never has. Grouping is off: spreadsheets take "1 234" for text.
    // Halves round up, as on paper (ICU's own default rounds them to even).
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale("nb", "NO"))
                                        .precision(icu::number::Precision::fixedFraction(fractionDigits))
                                        .roundingMode(UNUM_ROUND_HALFUP)
                                        .grouping(UNUM_GROUPING_OFF)
                                        .formatDouble(value, status)
                                        .toString(status);
    // A formatting error shows as a question mark in its cell, and the rest of the table still
    // comes out.
    if (U_FAILURE(status)) return u"?";
    return ToU16(text);
}

// Rounds to a tenth of a percent first, then picks the digits: 0.125 gives 125 / 10 = 12.5 and one
// decimal, 0.1 gives 100 / 10 = 10 and none, and 0.1234 becomes 12.3.
std::u16string PercentText(double fraction) {
    const double percent = std::round(fraction * 1000) / 10;
    return DecimalText(percent, percent == std::floor(percent) ? 0 : 1);
}

// Builds a plain number with a point from the text: "12,5" becomes "12.5" and then 0.125. Spaces
// are skipped wherever they stand, while a second separator, a minus or a percent sign makes it
// fail. On failure fraction keeps its old value.
bool ReadPercent(const std::u16string& text, double& fraction) {
    std::string plain;
    bool separator = false, digit = false;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            plain += static_cast<char>(c);
            digit = true;
        } else if ((c == u',' || c == u'.') && !separator) {
            plain += '.';
            separator = true;
        } else if (c != u' ') {
            return false;
        }
    }
    // More digits than a percentage has would only overflow the conversion.
    if (!digit || plain.size() > 12) return false;
    // At least one digit is certain here; a lone "." would make stod throw.
    const double percent = std::stod(plain);
    if (percent > 100) return false;
    fraction = percent / 100;
    return true;
}

std::u16string CansText(const Purchase& purchase) {
    std::u16string text;
    for (const CanCount& cans : purchase.cans) {
        if (!text.empty()) text += u" + ";
        // Sizes are whole centilitres divided by 100, so two decimals show them in full: 4 gives
        // "4" and 0.68 gives "0,68".
        const bool whole = cans.size == std::floor(cans.size);
        text += Count(cans.count) + u" x " + DecimalText(cans.size, whole ? 0 : 2) + u" l";
    }
    return text;
}

std::vector<std::u16string> ScheduleHeads() { return ListTexts(firstHead, 10); }

// The cells stand in the order of ScheduleHeads. Missing litres leave an empty cell, which a
// reader can tell from a need of 0,00.
std::vector<std::u16string> RowCells(const ScheduleRow& row) {
    const ProductVariation& v = *row.variation;
    return {std::u16string(v.product->Name()),
            std::u16string(v.color->Id()),
            std::u16string(v.color->Name()),
            v.color->ncs,
            std::u16string(v.gloss->Name()),
            std::u16string(v.texture->Name()),
            DecimalText(row.area, 2),
            Count(row.elements),
            row.litres ? DecimalText(*row.litres, 2) : std::u16string(),
            CansText(row.cans)};
}

// The empty cells keep area, litres and cans under the same heads as in the rows above. The
// elements cell is empty as well: adding up the rows would count an element twice if it shows two
// colours of the product.
std::vector<std::u16string> TotalCells(const ProductTotal& total) {
    return {ListText(sumText) + u" " + std::u16string(total.product->Name()),
            {},
            {},
            {},
            {},
            {},
            DecimalText(total.area, 2),
            {},
            total.litres ? DecimalText(*total.litres, 2) : std::u16string(),
            total.cans > 0 ? Count(total.cans) + u" " + ListText(cansWord) : std::u16string()};
}

std::vector<std::u16string> OtherHeads() { return ListTexts(firstOtherHead, 3); }

std::vector<std::u16string> OtherCells(const OtherMaterialRow& row) {
    return {row.name, DecimalText(row.area, 2), Count(row.elements)};
}

}  // namespace vinra
