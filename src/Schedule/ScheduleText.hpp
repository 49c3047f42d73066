#pragma once
// The texts of the paint schedule, as its window shows them and its CSV file holds
// them: numbers with a decimal comma, as Norwegian spreadsheets read them, and one
// list of cells per row, so the window and the file never tell different figures.

#include <string>
#include <vector>

#include "src/Schedule/PaintSchedule.hpp"

namespace vinra {

// The number with the given digits after the decimal comma, no grouping ("1234,50").
std::u16string DecimalText(double value, int fractionDigits);
// A fraction as a percentage for the waste field: 0.1 is "10", 0.125 "12,5".
std::u16string PercentText(double fraction);
// The waste field's text as a fraction: a number 0 to 100, with a comma or a point;
// false for any other text.
bool ReadPercent(const std::u16string& text, double& fraction);

// The cans of a purchase, largest first: "2 x 4 l + 1 x 1 l"; "" for none.
std::u16string CansText(const Purchase& purchase);

// The column heads of a schedule row, and the cells of a row, of a product's total and
// of a material that is not the maker's, in that column order.
std::vector<std::u16string> ScheduleHeads();
std::vector<std::u16string> RowCells(const ScheduleRow& row);
std::vector<std::u16string> TotalCells(const ProductTotal& total);
std::vector<std::u16string> OtherHeads();
std::vector<std::u16string> OtherCells(const OtherMaterialRow& row);

}  // namespace vinra
