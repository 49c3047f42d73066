#pragma once
// Text helpers shared by the add-on: identifiers and names are UTF-16, narrow texts UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// UTF-8 to UTF-16; malformed input throws UTF8-CPP's exceptions.
std::u16string ToUtf16(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate throws UTF8-CPP's exceptions.
std::string ToUtf8(std::u16string_view text);
// UTF-16 to UTF-8 for texts written for people: never throws; an unpaired
// surrogate becomes U+FFFD REPLACEMENT CHARACTER.
std::string ToUtf8Lossy(std::u16string_view text);
// Lower-cases each character by the global locale's character classification.
std::string ToLower(std::string_view text);
// The maximal runs of characters that are neither white space nor punctuation.
std::vector<std::string> SplitTokens(std::string_view text);

// UTF-16 to the Windows-1252 code page as the system converts by default: a
// character the code page lacks becomes its equivalent in the platform's best-fit
// table for the code page (a Latin letter without its accent, the ASCII character of
// a full-width form, ...), else "?".
std::string ToWindows1252(std::u16string_view text);
// The characters of text that the code page lacks (each once, in order; the units of a
// character beyond the basic plane as they come), which ToWindows1252 replaces with a
// best fit or "?": empty when the conversion keeps every letter.
std::u16string NotInWindows1252(std::u16string_view text);

// A number with a fixed count of decimals in the classic locale, never "-0.00".
std::string FixedText(double value, int decimals);

}  // namespace tessel
