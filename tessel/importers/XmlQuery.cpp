#include "tessel/importers/XmlQuery.hpp"

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/Files.hpp"
#include "tessel/LargePages.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/importers/LineIndex.hpp"

namespace tessel::importers {

namespace {

// A query that is one attribute step with a plain name ("@id", "@std.nr") selects
// exactly the node's first attribute of that name, so it needs no XPath engine.
bool IsPlainAttributeStep(std::string_view query) {
    if (query.size() < 2 || query[0] != '@') return false;
    auto nameStart = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    auto nameChar = [&](unsigned char c) { return nameStart(c) || std::isdigit(c) || c == '.' || c == '-'; };
    if (!nameStart(static_cast<unsigned char>(query[1]))) return false;
    for (std::size_t i = 2; i < query.size(); ++i)
        if (!nameChar(static_cast<unsigned char>(query[i]))) return false;
    return true;
}

const pugi::xpath_query* CompiledQuery(const std::string& query) {
    // Queries are a fixed, small set of texts; each is compiled at its first use and
    // kept for the life of the process.
    static std::unordered_map<std::string, std::unique_ptr<pugi::xpath_query>> cache;
    auto& slot = cache[query];
    if (!slot) slot = std::make_unique<pugi::xpath_query>(query.c_str());
    return slot.get();
}

// Numbers are read as a classic-locale input stream extracts them, without the
// stream: leading white space skipped, then the longest prefix the stream's grammar
// takes, converted with the same results. A text without a number reads as 0.

bool IsClassicSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An unsigned short as the stream gives it: an optional sign, decimal digits; a
// minus wraps the value, and a value beyond the type's range reads as its maximum.
std::uint16_t ExtractUnsignedShort(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsClassicSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr unsigned max = 0xFFFF;
    unsigned value = 0;
    bool digits = false, overflow = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        digits = true;
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (overflow || value > max / 10 || value * 10 > max - digit)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    if (!digits) return 0;
    if (overflow) return static_cast<std::uint16_t>(max);
    return static_cast<std::uint16_t>(negative ? 0u - value : value);
}

// Powers of ten a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The C library's conversion in the classic locale, which the stream uses.
double ConvertClassic(const std::string& number) {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (classic == locale_t(0)) throw std::bad_alloc();
    return strtod_l(number.c_str(), nullptr, classic);
}

// A double as the stream gives it. The stream collects a sign, digits with one
// decimal point, and an exponent ("e" or "E" after a digit, an optional sign, digits),
// and converts what it collected with the C library, which rounds correctly: a text
// it cannot convert whole (no digit, or an exponent without digits) reads as 0, and
// a value beyond the type's range as the largest finite value of its sign. Where the
// digits and the power of ten are exact doubles, one multiplication or division
// rounds as the library does, so only other texts go to the library.
double ExtractDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsClassicSpace(text[i])) ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t mantissa = 0;
    int significant = 0, scale = 0;  // digits in mantissa; digits of it after the point
    bool digits = false, point = false, exact = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            if (mantissa == 0 && c == '0') {
                if (point) ++scale;  // a leading zero adds no significant digit
                continue;
            }
            if (significant == 19) {
                exact = false;
                continue;
            }
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++significant;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j == text.size() || !IsDigit(text[j])) return 0;  // the stream took the exponent's start
        for (; j < text.size() && IsDigit(text[j]); ++j)
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        if (negativeExponent) exponent = -exponent;
        i = j;
    }
    const long power = exponent - scale;
    if (exact && mantissa < (std::uint64_t(1) << 53) && power >= -22 && power <= 22) {
        const double value = static_cast<double>(mantissa);
        const double magnitude = power < 0 ? value / exactPowers[-power] : value * exactPowers[power];
        return negative ? -magnitude : magnitude;
    }
    const double value = ConvertClassic(std::string(text.substr(start, i - start)));
    if (value == std::numeric_limits<double>::infinity()) return std::numeric_limits<double>::max();
    if (value == -std::numeric_limits<double>::infinity()) return -std::numeric_limits<double>::max();
    return value;
}

}  // namespace

XmlFileText ReadXmlFile(const std::string& path, std::size_t maxBytes) {
    // A folder would open as a file on this platform, and a FIFO would wait for a writer.
    int fd = -1;
    try {
        fd = OpenRegularFile(path);
    } catch (const FileReadError& e) {
        if (e.reason != FileReadError::Reason::Unreadable) throw FileNotFoundException(path);
    }
    if (fd < 0) throw FileNotFoundException(path);
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    // A file that opened but cannot be read fails as the parser reports a read error.
    auto readFailure = [] {
        pugi::xml_parse_result failed;
        failed.status = pugi::status_io_error;
        return PugiXmlImportException(ParseFailureText(failed, TextPlace{}));
    };
    // The size the file claims is where the buffer starts; the limit is counted as the
    // bytes come, so a file that grows while it is read is refused too.
    struct stat status {};
    std::size_t capacity = 1;
    if (fstat(fd, &status) == 0 && status.st_size > 0)
        capacity = static_cast<std::size_t>(std::min<std::uintmax_t>(status.st_size, maxBytes)) + 1;
    XmlFileText text;
    text.bytes.reset(static_cast<char*>(::operator new(capacity)));
    // A catalogue of many megabytes is read into memory once and parsed in place.
    AdviseLargePages(text.bytes.get(), capacity);
    for (;;) {
        if (text.size == capacity) {
            if (capacity > maxBytes)
                throw FileReadError(FileReadError::Reason::TooLarge,
                                    "more than " + std::to_string(maxBytes) + " bytes");
            const std::size_t larger = std::min(capacity * 2, maxBytes + 1);
            XmlFileText grown;
            grown.bytes.reset(static_cast<char*>(::operator new(larger)));
            AdviseLargePages(grown.bytes.get(), larger);
            std::memcpy(grown.bytes.get(), text.bytes.get(), text.size);
            grown.size = text.size;
            text = std::move(grown);
            capacity = larger;
        }
        const ssize_t n = read(fd, text.bytes.get() + text.size, capacity - text.size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw readFailure();
        if (n == 0) return text;
        text.size += static_cast<std::size_t>(n);
    }
}

pugi::xml_parse_result ParseXmlText(XmlFileText& text, pugi::xml_document& document) {
    return document.load_buffer_inplace(text.bytes.get(), text.size, pugi::parse_default,
                                        pugi::encoding_auto);
}

std::string ParseFailureText(const pugi::xml_parse_result& result, const TextPlace& place) {
    return std::string(result.description()) + " at byte offset " + std::to_string(result.offset) +
           " (line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ")";
}

XmlRoot OpenXmlRoot(const std::string& path, std::size_t maxBytes) {
    // The whole file is read into memory of the caller's, which the document is
    // parsed in (a text in another encoding is converted into memory of the
    // document's own).
    XmlFileText text = ReadXmlFile(path, maxBytes);
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result parsed = ParseXmlText(text, *document);
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (parsed.status != pugi::status_ok) {
        // The parse rewrote the text in place; the place of the failure is found in the
        // file as it is, read again now that nothing else matters.
        TextPlace place;
        try {
            const XmlFileText original = ReadXmlFile(path, maxBytes);
            place = LineIndex(std::string_view(original.bytes.get(), original.size))
                        .PlaceOf(static_cast<std::size_t>(parsed.offset));
        } catch (const std::exception&) {
            place = LineIndex(std::string_view(text.bytes.get(), text.size))
                        .PlaceOf(static_cast<std::size_t>(parsed.offset));
        }
        throw PugiXmlImportException(ParseFailureText(parsed, place));
    }
    static const XmlQuery rootQuery("Root");
    pugi::xml_node root = rootQuery.Select(*document).node();
    if (!root) throw TesselException("Xml object Root not found in " + path);
    return {std::move(text), std::move(document), root};
}

XmlQuery::XmlQuery(const char* query) : text(query), plainAttribute(IsPlainAttributeStep(text)) {
    if (!plainAttribute) compiled = CompiledQuery(text);
}

pugi::xpath_node XmlQuery::Select(pugi::xml_node node) const {
    if (!plainAttribute) return node.select_node(*compiled);
    if (node.type() != pugi::node_element) return {};
    pugi::xml_attribute attribute = node.attribute(text.c_str() + 1);
    return attribute ? pugi::xpath_node(attribute, node) : pugi::xpath_node();
}

pugi::xpath_node SelectNode(pugi::xml_node node, const XmlQuery& query) { return query.Select(node); }

pugi::xpath_node SelectRequired(pugi::xml_node node, const XmlQuery& query, const char* typeName) {
    pugi::xpath_node result = query.Select(node);
    if (!result) ThrowNoResult(query, typeName);
    return result;
}

void ThrowNoResult(const XmlQuery& query, const char* typeName) {
    throw PugiXmlImportException(std::string("No  result for query: ") + query.Text() + "(looking for " +
                                 typeName + ")");
}

std::string_view NodeText(const pugi::xpath_node& result) {
    if (pugi::xml_attribute attribute = result.attribute()) return attribute.value();
    if (pugi::xml_node node = result.node()) return node.child_value();
    throw PugiXmlImportException("Empty node! Maybe empty query result?");
}

std::u16string XmlValue<std::u16string>::Convert(std::string_view text) { return ToUtf16(text); }

std::uint16_t XmlValue<std::uint16_t>::Convert(std::string_view text) { return ExtractUnsignedShort(text); }

double XmlValue<double>::Convert(std::string_view text) { return ExtractDouble(text); }

}  // namespace tessel::importers
