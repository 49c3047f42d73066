/*
 * Turns a text file of numbered string lists into a map from (list, index) to UTF-16 text.
 * ReadResourceLines strips the lines and hands on those with content; ReadStringResources keeps
 * the current list from one line to the next, takes indices through Number and texts through
 * Unquote, and stores them. A bad entry ends the reading through Fail, so a caller gets a whole
 * table or an exception.
 */
#include "host/sim/ResourceFile.hpp"

#include <utf8.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace host::sim {

namespace {

constexpr long maxNumber = 32767;

}  // namespace

void Fail(const std::string& path, int line, const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

// Resolves the escapes into UTF-8 and converts to UTF-16 at the end, so that raw bytes and escaped
// characters pass the same encoding check.
std::u16string Unquote(const std::string& text, const std::string& path, int line) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') Fail(path, line, "text must be quoted");
    const std::string inner = text.substr(1, text.size() - 2);
    std::string utf8;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '"') Fail(path, line, "unescaped quote");
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // Reached by a text such as "\", where the closing quote was taken off and the backslash
        // is left with nothing to escape.
        if (++i == inner.size()) Fail(path, line, "dangling escape");
        switch (inner[i]) {
            case '\\': utf8 += '\\'; break;
            case '"': utf8 += '"'; break;
            case 'n': utf8 += '\n'; break;
            case 't': utf8 += '\t'; break;
            case 'u': {
                std::string hex = inner.substr(i + 1, 4);
                if (hex.size() != 4 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    Fail(path, line, "bad \\u escape");
                char32_t cp = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
                // Half of a surrogate pair is no character by itself, and two escapes are not
                // joined; a character above U+FFFF has to stand in the file as UTF-8.
                if (cp >= 0xD800 && cp <= 0xDFFF) Fail(path, line, "surrogate in \\u escape");
                utf8::append(cp, std::back_inserter(utf8));
                i += 4;
                break;
            }
            default: Fail(path, line, "unknown escape");
        }
    }
    // Must come before the conversion, which would throw an error of its own, without the file and
    // line.
    if (!utf8::is_valid(utf8.begin(), utf8.end())) Fail(path, line, "text is not UTF-8");
    std::u16string result;
    utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(result));
    return result;
}

namespace {

// A list id or string index: decimal digits, 1 to 32767 (the host addresses both with
// 16-bit numbers).
int Number(const std::string& digits, const std::string& path, int line, const std::string& what) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        Fail(path, line, "bad " + what);
    // Leading zeros aside, more than five digits are out of range whatever they are.
    const std::size_t first = digits.find_first_not_of('0');
    // Cutting off long numbers here keeps std::stol from overflowing: "00042" gives 42, "000"
    // gives 0, and "100000" becomes 32768, which the range check below refuses.
    const long value = first == std::string::npos  ? 0
                       : digits.size() - first > 5 ? maxNumber + 1
                                                   : std::stol(digits.substr(first));
    if (value < 1 || value > maxNumber)
        Fail(path, line, what + " " + digits + " is out of range (1 to " + std::to_string(maxNumber) + ")");
    return static_cast<int>(value);
}

}  // namespace

void ReadResourceLines(const std::string& path, const std::function<void(int, const std::string&)>& each) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open resource file " + path);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // The file is read in binary, so a CRLF line still ends in its carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t end = line.find_last_not_of(" \t");
        each(lineNumber, line.substr(start, end - start + 1));
    }
}

StringTable ReadStringResources(const std::string& path) {
    StringTable table;
    // Negative until the first list line; Number gives at least 1, so no real list id can be
    // mistaken for this.
    int list = -1;
    ReadResourceLines(path, [&](int lineNumber, const std::string& body) {
        std::istringstream words(body);
        std::string first;
        words >> first;
        if (first == "list") {
            std::string id;
            words >> id;
            // Text after the id is refused; a missing id passes this test and fails in Number as
            // an empty string.
            if (!(words >> std::ws).eof()) Fail(path, lineNumber, "bad list id");
            list = Number(id, path, lineNumber, "list id");
            return;
        }
        if (list < 0) Fail(path, lineNumber, "string outside a list");
        // The index may touch its text: in 1"abc" the digits end at the quote, while 1x "abc" is
        // refused.
        std::size_t digits = first.find_first_not_of("0123456789");
        if (first.empty() || digits == 0 || (digits != std::string::npos && first[digits] != '"'))
            Fail(path, lineNumber, "bad string index");
        const int index = Number(first.substr(0, digits), path, lineNumber, "string index");
        std::size_t quote = body.find('"');
        if (quote == std::string::npos) Fail(path, lineNumber, "missing text");
        // A list id may occur again and its list then goes on; only the same pair of list and
        // index is a duplicate.
        if (!table.emplace(std::make_pair(list, index), Unquote(body.substr(quote), path, lineNumber)).second)
            Fail(path, lineNumber, "string defined twice");
    });
    return table;
}

}  // namespace host::sim
