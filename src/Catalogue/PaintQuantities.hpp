#pragma once
// What a product's paint covers and how it is sold: the optional attributes of a
// catalogue's Product element, `spread` (m² per litre per coat), `coats` (how many,
// 2 when not given) and `packs` (the can sizes in litres, separated by spaces, as
// "0.68 2.7 10"). The loader and the catalogue check read them with the same
// functions, so a value the check calls bad is one the add-on leaves unused.

#include <optional>
#include <string_view>
#include <vector>

namespace vinra {

// The number of coats of a product whose catalogue entry names none.
inline constexpr unsigned defaultCoats = 2;

// The limits of a usable value: a spread rate above 0 and at most 100 m² per litre,
// 1 to 9 coats, and cans above 0 and at most 1 000 litres.
inline constexpr double maxSpread = 100.0;
inline constexpr unsigned maxCoats = 9;
inline constexpr double maxPack = 1000.0;

// A decimal number with a point ("8", "10.5") within the limits; nullopt for any other text.
std::optional<double> ParseSpread(std::string_view text);
// A whole number 1 to 9; nullopt for any other text.
std::optional<unsigned> ParseCoats(std::string_view text);
// One or more can sizes separated by spaces, each a decimal number within the limits,
// in the order given; nullopt when there is none or any one does not read.
std::optional<std::vector<double>> ParsePacks(std::string_view text);

}  // namespace vinra
