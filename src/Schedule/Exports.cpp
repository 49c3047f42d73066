/*
 * Turns the paint schedule and the palette into complete file contents, built in memory as byte
 * strings. Both CSV exports send rows of UTF-16 cells through CsvRow, which escapes each cell and
 * converts it to UTF-8. The GIMP and Adobe exports label their colours with SwatchName, and the
 * Adobe one assembles its blocks from the big-endian helpers. No state is kept between calls. A
 * variation's colour, product, gloss and texture are dereferenced unchecked, so they must be set.
 */
#include "src/Schedule/Exports.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "src/Schedule/ScheduleText.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

// The palette's texts of the add-on's resources: its CSV column heads.
constexpr short paletteTextList = 32542;
// Must equal the number of cells PaletteCsv writes per variation, or heads and columns no longer
// line up.
constexpr short paletteHeads = 10;

// A cell as CSV holds it. A name of the catalogue or the project that a spreadsheet
// would take for a formula (=, +, -, @, or a tab or carriage return first) is kept as
// text behind an apostrophe, so that opening the file runs nothing.
std::string CsvCell(const std::u16string& text) {
    std::string cell = tessel::ToUtf8Lossy(text);
    // Done before the quoting below, so the apostrophe ends up inside the quotes: =A;B becomes
    // "'=A;B".
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(0, 1, '\'');
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void CsvRow(std::string& csv, const std::vector<std::u16string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) csv += ';';
        csv += CsvCell(cells[i]);
    }
    csv += "\r\n";
}

const std::string byteOrderMark = "\xEF\xBB\xBF";

// Clamping before scaling keeps the result within 0-255, which the fixed buffers of the callers
// rely on; 0.5 gives 127.5 and rounds to 128.
int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// The name with every control character (a line break, a tab) as a space.
std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text)
        if (c < 0x20 || c == 0x7F) c = u' ';
    return text;
}

// Shifting makes the byte order independent of the machine's: 0x1234 is written as 12 34.
void BigEndian16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

void BigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void BigEndianFloat(std::string& out, float value) {
    std::uint32_t bits;
    // Copies the bit pattern, where a cast would convert the number: 1.0 is written as 3F 80 00
    // 00.
    std::memcpy(&bits, &value, sizeof bits);
    BigEndian32(out, bits);
}

// A block's name: its length in UTF-16 code units with the terminating zero, then the code units.
std::string AseName(const std::u16string& name) {
    std::string out;
    // "Ab" gives 00 03, 00 41, 00 62, 00 00. The count has 16 bits, so a name may hold at most
    // 65534 code units.
    BigEndian16(out, static_cast<std::uint16_t>(name.size() + 1));
    for (char16_t c : name) BigEndian16(out, c);
    BigEndian16(out, 0);
    return out;
}

void AseBlock(std::string& out, std::uint16_t type, const std::string& body) {
    BigEndian16(out, type);
    // The length covers the body alone, not the six bytes of type and length before it.
    BigEndian32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
}

}  // namespace

std::string ScheduleCsv(const PaintSchedule& schedule) {
    std::string csv = byteOrderMark;
    CsvRow(csv, ScheduleHeads());
    std::size_t total = 0;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        CsvRow(csv, RowCells(schedule.rows[i]));
        // A product's total follows its last row, found where the next row has another product.
        // The rows must therefore be grouped by product and the totals stand in the same order:
        // rows A, A, B put totals[0] after the second row and totals[1] after the third.
        const bool last = i + 1 == schedule.rows.size() ||
                          schedule.rows[i + 1].variation->product != schedule.rows[i].variation->product;
        if (last && total < schedule.totals.size()) CsvRow(csv, TotalCells(schedule.totals[total++]));
    }
    if (!schedule.others.empty()) {
        csv += "\r\n";
        CsvRow(csv, OtherHeads());
        for (const OtherMaterialRow& row : schedule.others) CsvRow(csv, OtherCells(row));
    }
    return csv;
}

std::u16string SwatchName(const ProductVariation& variation) {
    const Color& color = *variation.color;
    std::u16string name = std::u16string(color.Id()) + u" " + std::u16string(color.Name());
    if (!color.ncs.empty()) name += u" " + color.ncs;
    name += u" (" + std::u16string(variation.product->Name()) + u", " + std::u16string(variation.gloss->Name());
    // A textured variation names its texture too: a chart's textures make variations that
    // differ in nothing else.
    if (!variation.texture->gsm.empty()) name += u", " + std::u16string(variation.texture->Name());
    return OneLine(name + u")");
}

std::string PaletteCsv(const PaletteList& palette) {
    std::string csv = byteOrderMark;
    std::vector<std::u16string> heads;
    for (short i = 1; i <= paletteHeads; ++i)
        heads.push_back(tessel::ac::interop::ResourceString(paletteTextList, i).ToU16());
    CsvRow(csv, heads);
    for (const auto& variation : palette) {
        const Color& color = *variation->color;
        const int r = Channel(color.red), g = Channel(color.green), b = Channel(color.blue);
        // Exactly "#", six digits and the terminating zero; 255, 128, 0 gives #FF8000.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", r, g, b);
        CsvRow(csv, {std::u16string(color.Id()), std::u16string(color.Name()), color.ncs,
                     tessel::ToUtf16(std::to_string(r)), tessel::ToUtf16(std::to_string(g)),
                     tessel::ToUtf16(std::to_string(b)), tessel::ToUtf16(hex), std::u16string(variation->gloss->Name()),
                     std::u16string(variation->product->Name()), std::u16string(variation->texture->Name())});
    }
    return csv;
}

std::string PaletteGpl(const PaletteList& palette) {
    std::string gpl = "GIMP Palette\nName: " + tessel::ToUtf8Lossy(paletteFileName) + "\nColumns: 0\n#\n";
    for (const auto& variation : palette) {
        const Color& color = *variation->color;
        char channels[16];
        std::snprintf(channels, sizeof channels, "%3d %3d %3d\t", Channel(color.red), Channel(color.green),
                      Channel(color.blue));
        gpl += channels + tessel::ToUtf8Lossy(SwatchName(*variation)) + "\n";
    }
    return gpl;
}

std::string PaletteAse(const PaletteList& palette) {
    std::string blocks;
    AseBlock(blocks, 0xC001, AseName(paletteFileName));
    for (const auto& variation : palette) {
        const Color& color = *variation->color;
        // The colour model is a four-character code, so the space after RGB belongs to it.
        std::string body = AseName(SwatchName(*variation)) + "RGB ";
        for (double channel : {color.red, color.green, color.blue})
            BigEndianFloat(body, static_cast<float>(std::clamp(channel, 0.0, 1.0)));
        BigEndian16(body, 2);  // a normal colour, neither global nor spot
        AseBlock(blocks, 0x0001, body);
    }
    AseBlock(blocks, 0xC002, {});
    std::string ase = "ASEF";
    BigEndian16(ase, 1);
    BigEndian16(ase, 0);
    // The two extra blocks are the group's start and end: three swatches make 5, an empty palette
    // 2.
    BigEndian32(ase, static_cast<std::uint32_t>(palette.size() + 2));
    return ase + blocks;
}

}  // namespace vinra
