#include "tessel/TextConversion.hpp"

#include <utf8.h>

#include <boost/tokenizer.hpp>

#include <cctype>
#include <iterator>
#include <locale>

namespace tessel {

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string ToLower(std::string_view text) {
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    std::string result(text);
    for (char& c : result) c = ctype.tolower(c);
    return result;
}

std::vector<std::string> SplitTokens(std::string_view text) {
    if (text.empty()) return {};  // most attribute lists are absent; spare the tokenizer's set-up
    // White space and punctuation as the C library classifies them in the default
    // "C" locale, where only ASCII characters are either.
    static const std::string separators = [] {
        std::string chars;
        for (int c = 1; c < 128; ++c)
            if (std::isspace(c) || std::ispunct(c)) chars.push_back(static_cast<char>(c));
        return chars;
    }();
    static const boost::char_separator<char> separator(separators.c_str());
    boost::tokenizer<boost::char_separator<char>, std::string_view::const_iterator> tokens(text, separator);
    return {tokens.begin(), tokens.end()};
}

}  // namespace tessel
