/*
 * Turns a project and the session's named elements into JSON text, saves that text, and builds
 * both again from it. Reading parses size-limited text through a handler that bounds nesting and
 * value count, then takes the document apart field by field with Reader objects into a
 * ProjectContents. No host is touched until OpenProject moves the project in and then adds the
 * elements in file order. Saving runs the other way: ProjectToJson builds the document, Layout
 * shapes the text, and WriteProjectFile puts it in a locked neighbour file that is renamed over
 * the target. The two name tables serve both directions, so a name written is one that can be read
 * back.
 */
#include "tools/vinra-sim/ProjectFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "tessel/Files.hpp"
#include "tessel/OutputFile.hpp"
#include "tessel/TextConversion.hpp"
#include "tools/vinra-sim/SessionScript.hpp"
#include "tools/vinra-sim/SignalCleanup.hpp"

namespace tools::session {

namespace {

using Json = nlohmann::ordered_json;

// Looked up by name in ReadFill and by subtype in ProjectToJson. A kind added here also belongs in
// the list of kinds that ReadFill's error message spells out.
constexpr std::array<std::pair<API_FillSubtype, const char*>, 4> fillKinds = {{{APIFill_Vector, "vector"},
                                                                               {APIFill_Symbol, "symbol"},
                                                                               {APIFill_Solid, "solid"},
                                                                               {APIFill_Image, "image"}}};

// Reads one JSON object, naming the place of every field in its errors and
// refusing fields it does not know.
class Reader {
public:
    // Keeps references to the file name and the JSON value, not copies, so both must outlive the
    // Reader and any Reader made from it with Object. Only the place is its own text.
    Reader(const std::string& file, const Json& value, std::string place)
        : file(file), value(value), place(std::move(place)) {
        if (!value.is_object()) Fail("expected an object");
    }

    // Builds messages such as "FILE: /attributes/fills/2/index: expected 3...". The root has an
    // empty place, so its field "format" shows as "/format", and an error about the root itself
    // shows as "/".
    [[noreturn]] void Fail(const std::string& what, const std::string& key = {}) const {
        throw ProjectFileError(file + ": " + (place.empty() && key.empty() ? "/" : place) +
                               (key.empty() ? "" : "/" + key) + ": " + what);
    }

    // Every typed getter goes through here, which is how End learns what the format has. The key
    // is noted before the search, and the reference returned points into the document.
    const Json& Field(const std::string& key) {
        known.insert(key);
        auto found = value.find(key);
        if (found == value.end()) Fail("missing", key);
        return *found;
    }
    // Only looks: the key is not noted as known, so a field tested here but never read is still
    // refused by End.
    bool Has(const std::string& key) const { return value.contains(key); }

    // Both bounds are inclusive. A number with a fraction or exponent, such as 3.0, is a float to
    // the JSON library and is refused even when its value is whole.
    std::int64_t Integer(const std::string& key, std::int64_t least, std::int64_t most) {
        const Json& field = Field(key);
        // The parser stores numbers without a minus sign as unsigned. They are compared as
        // unsigned, because a cast first would turn 2^63 into a negative number that could pass
        // the upper bound. With bounds -32768 to 32767, 70000 fails the test and falls through to
        // the error.
        if (field.is_number_unsigned()) {
            const std::uint64_t number = field.get<std::uint64_t>();
            if (most >= 0 && number <= static_cast<std::uint64_t>(most) &&
                (least <= 0 || number >= static_cast<std::uint64_t>(least)))
                return static_cast<std::int64_t>(number);
        } else if (field.is_number_integer()) {
            const std::int64_t number = field.get<std::int64_t>();
            if (number >= least && number <= most) return number;
        }
        Fail("expected a whole number from " + std::to_string(least) + " to " + std::to_string(most), key);
    }
    std::uint64_t Unsigned(const std::string& key) {
        const Json& field = Field(key);
        if (field.is_number_unsigned()) return field.get<std::uint64_t>();
        // A signed value can still be zero or more: the parser takes "-0" as a signed integer, and
        // it is read as 0 here.
        if (field.is_number_integer() && field.get<std::int64_t>() >= 0) return field.get<std::uint64_t>();
        Fail("expected a whole number from 0", key);
    }
    double Number(const std::string& key) {
        const Json& field = Field(key);
        if (!field.is_number()) Fail("expected a number", key);
        return field.get<double>();
    }
    bool Boolean(const std::string& key) {
        const Json& field = Field(key);
        if (!field.is_boolean()) Fail("expected true or false", key);
        return field.get<bool>();
    }
    std::u16string Text(const std::string& key) {
        const Json& field = Field(key);
        if (!field.is_string()) Fail("expected a text", key);
        // A NUL would cut the text short wherever the host reads it as a C string.
        if (field.get_ref<const std::string&>().find('\0') != std::string::npos)
            Fail("expected a text without NUL characters", key);
        return tessel::ToUtf16(field.get<std::string>());
    }
    // The reference points into the document, so callers can walk the array without copying it; it
    // lasts as long as the document does.
    const Json& Array(const std::string& key) {
        const Json& field = Field(key);
        if (!field.is_array()) Fail("expected an array", key);
        return field;
    }
    std::vector<double> Numbers(const std::string& key) {
        std::vector<double> numbers;
        const Json& array = Array(key);
        for (std::size_t i = 0; i < array.size(); ++i) {
            // The key is extended by the position, so the error names the entry, as in
            // "definitions/3", and not just the array.
            if (!array[i].is_number()) Fail("expected a number", key + "/" + std::to_string(i));
            numbers.push_back(array[i].get<double>());
        }
        return numbers;
    }
    API_RGBColor Colour(const std::string& key) {
        const std::vector<double> rgb = Numbers(key);
        if (rgb.size() != 3) Fail("expected three numbers, red, green and blue", key);
        return {rgb[0], rgb[1], rgb[2]};
    }
    // The nested Reader has its own set of known fields. Reading it does not check it for unknown
    // ones: it needs its own End, apart from the parent's.
    Reader Object(const std::string& key) { return Reader(file, Field(key), place + "/" + key); }
    // After all fields were read: a field the format does not have is refused.
    void End() const {
        // Compares the object's keys with those asked for so far, so it has to come after the last
        // getter; a field read later would be reported as unknown.
        for (auto it = value.begin(); it != value.end(); ++it)
            if (known.count(it.key()) == 0) Fail("unknown field", it.key());
    }
    const std::string& Place() const { return place; }

private:
    // A reference, so a temporary string must not be passed as the file name.
    const std::string& file;
    const Json& value;
    std::string place;
    std::set<std::string> known;
};

// Integer has already refused anything outside 16 bits, so the cast cannot change the value.
std::int16_t Short(Reader& reader, const std::string& key) {
    return static_cast<std::int16_t>(reader.Integer(key, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}
Int32 Long(Reader& reader, const std::string& key) {
    return static_cast<Int32>(
        reader.Integer(key, std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max()));
}

// The fields every attribute slot has: its index (its place in the list), name,
// flags, deletion and definitions.
void ReadSlotHead(Reader& reader, API_AttrTypeID type, std::size_t position, host::sim::AttributeSlot& slot) {
    // The record is cleared before any field is set, so this has to stay first: it would wipe
    // whatever was written earlier.
    ZeroRecord(slot.record);
    slot.record.header.typeID = type;
    const API_AttributeIndex index = Long(reader, "index");
    // Positions count from 0 and indices from 1, so the entry at "/attributes/fills/2" must carry
    // index 3. Materials name their fill and elements their material by number, so a gap or a swap
    // in the list would shift what those numbers mean. Deleted slots are therefore listed too,
    // with their flag.
    if (index != static_cast<API_AttributeIndex>(position + 1))
        reader.Fail("expected " + std::to_string(position + 1) + ": slots are listed by index from 1",
                    "index");
    slot.record.header.index = index;
    slot.name = GS::UniString(reader.Text("name"));
    slot.record.header.flags = Short(reader, "flags");
    slot.deleted = reader.Boolean("deleted");
    slot.definitions = reader.Numbers("definitions");
}

// ReadSlotHead comes first because it clears the whole record, the fill's part included. Fields
// are looked up by key, so their order in the file does not matter.
host::sim::AttributeSlot ReadFill(Reader& reader, std::size_t position) {
    host::sim::AttributeSlot slot;
    ReadSlotHead(reader, API_FilltypeID, position, slot);
    API_FilltypeType& fill = slot.record.filltype;
    const std::u16string kind = reader.Text("kind");
    bool found = false;
    // The names are compared in UTF-16, the form Text returns. The table holds each name once, so
    // going on after a match changes nothing.
    for (const auto& [subType, name] : fillKinds)
        if (kind == tessel::ToUtf16(name)) {
            fill.subType = subType;
            found = true;
        }
    if (!found)
        reader.Fail("unknown kind " + tessel::ToUtf8Lossy(kind) + " (vector, symbol, solid or image)",
                    "kind");
    const Json& pattern = reader.Array("bitPattern");
    if (pattern.size() != 8) reader.Fail("expected eight bytes", "bitPattern");
    for (std::size_t i = 0; i < 8; ++i) {
        // The integer test holds for unsigned numbers too. One beyond the signed 64-bit range
        // comes out negative from the conversion and is refused by the same check as -1.
        if (!pattern[i].is_number_integer() || pattern[i].get<std::int64_t>() < 0 ||
            pattern[i].get<std::int64_t>() > 255)
            reader.Fail("expected a whole number from 0 to 255", "bitPattern/" + std::to_string(i));
        fill.bitPat[i] = static_cast<std::uint8_t>(pattern[i].get<std::int64_t>());
    }
    fill.hXSpac = reader.Number("xSpacing");
    fill.hYSpac = reader.Number("ySpacing");
    fill.hAngle = reader.Number("angle");
    fill.hostExtra = reader.Unsigned("hostExtra");
    reader.End();
    return slot;
}

// As in ReadFill, the head is read first because it clears the record. The percentages and
// attenuations are checked only against the range of their 16-bit fields, not against a narrower
// meaning.
host::sim::AttributeSlot ReadMaterial(Reader& reader, std::size_t position) {
    host::sim::AttributeSlot slot;
    ReadSlotHead(reader, API_MaterialID, position, slot);
    API_MaterialType& material = slot.record.material;
    material.mtype = Long(reader, "type");
    material.ambientPc = Short(reader, "ambient");
    material.diffusePc = Short(reader, "diffuse");
    material.specularPc = Short(reader, "specular");
    material.transpPc = Short(reader, "transparency");
    material.shine = Short(reader, "shine");
    material.transpAtt = Short(reader, "transparencyAttenuation");
    material.emissionAtt = Short(reader, "emissionAttenuation");
    material.surfaceRGB = reader.Colour("surfaceColour");
    material.specularRGB = reader.Colour("specularColour");
    material.emissionRGB = reader.Colour("emissionColour");
    material.ifill = Long(reader, "fill");
    material.fillCol = Short(reader, "fillColour");
    // The full range of a byte is taken, not just 0 and 1, so whatever byte was saved comes back
    // unchanged.
    material.useMaterialSettings = static_cast<std::uint8_t>(
        reader.Integer("useMaterialSettings", 0, std::numeric_limits<std::uint8_t>::max()));
    // A Reader of its own for the nested object: errors read
    // "/attributes/materials/0/texture/xSize", and the texture's unknown fields are caught by its
    // own End below.
    Reader texture = reader.Object("texture");
    material.texture.status = Short(texture, "status");
    material.texture.xSize = texture.Number("xSize");
    material.texture.ySize = texture.Number("ySize");
    material.texture.rotAng = texture.Number("rotation");
    const std::u16string fileName = texture.Text("fileName");
    // The length is counted in UTF-16 units, so a character outside the basic plane takes two of
    // the places.
    if (fileName.size() > API_TextureNameLength || fileName.find(u'\0') != std::u16string::npos)
        texture.Fail("expected at most " + std::to_string(API_TextureNameLength) + " characters and no NUL",
                     "fileName");
    // The copy writes no terminator. Saving measures this name up to its first NUL, so it relies
    // on the record having been cleared in ReadSlotHead.
    std::copy(fileName.begin(), fileName.end(), material.texture.fileName);
    texture.End();
    reader.End();
    return slot;
}

// Shared by both attribute lists; the function passed in decides what a slot holds. Each entry
// gets a fresh Reader, so the fields known for one slot do not carry over to the next. The file
// name is passed on by reference into those Readers.
std::vector<host::sim::AttributeSlot> ReadSlots(Reader& attributes, const std::string& key,
                                                host::sim::AttributeSlot (*read)(Reader&, std::size_t),
                                                const std::string& file) {
    std::vector<host::sim::AttributeSlot> slots;
    const Json& array = attributes.Array(key);
    for (std::size_t i = 0; i < array.size(); ++i) {
        Reader reader(file, array[i], attributes.Place() + "/" + key + "/" + std::to_string(i));
        slots.push_back(read(reader, i));
    }
    return slots;
}

// The counterpart of ReadSlotHead: a field added to one has to be added to the other, or End
// refuses the saved file as having an unknown field or Field reports one missing.
Json SlotHead(const host::sim::AttributeSlot& slot) {
    Json json;
    json["index"] = slot.record.header.index;
    json["name"] = tessel::ToUtf8(slot.name.ToUStr());
    json["flags"] = slot.record.header.flags;
    json["deleted"] = slot.deleted;
    json["definitions"] = slot.definitions;
    return json;
}

// Three numbers in braces make a JSON array, the form Reader::Colour expects.
Json Colour(const API_RGBColor& colour) { return {colour.f_red, colour.f_green, colour.f_blue}; }

std::string SaveError(const std::string& path, const std::string& what) {
    return path + ": cannot save: " + what;
}

// The file a path leads to through any symbolic links, also when that file is not
// there yet; the path itself when it is no link.
std::string LinkTarget(std::string path) {
    // Follows one link per turn and gives up after 40, so links that lead in a circle end the
    // loop.
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        // A path that does not exist ends the walk as well and is returned as it is, which is how
        // a link to a file not yet made still yields the name to create.
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        // Some file systems report a size of 0 for a link, hence the fallback. The extra character
        // tells a whole target from a cut one: readlink adds no NUL and fills at most the buffer,
        // so a result as long as the buffer may be incomplete.
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1,
                           '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        // A relative target counts from the folder of the link, not from the working folder:
        // "/a/b/link" leading to "c.json" gives "/a/b/c.json". A link named without a folder gives
        // the target unchanged.
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return path;  // a loop of links: the save fails on it with the system's words
}

// Used for saving through GroupName and for reading in ReadElement. A group added to the enum
// needs a row here and a new array size.
constexpr std::array<std::pair<MaterialSlot::Group, const char*>, 5> groups = {
    {{MaterialSlot::Group::Surface, "surface"},
     {MaterialSlot::Group::Parameter, "parameter"},
     {MaterialSlot::Group::Face, "face"},
     {MaterialSlot::Group::Frame, "frame"},
     {MaterialSlot::Group::Panel, "panel"}}};

const char* GroupName(MaterialSlot::Group group) {
    for (const auto& [g, name] : groups)
        if (g == group) return name;
    // Reached only for a group without a row in the table. ReadElement knows no group with an
    // empty name and would refuse such a file.
    return "";
}

// Only reads and checks the entry; no element is made here. Whether the geometry suits the kind,
// and whether the materials fit the element's slots, shows later in OpenProject, when Add and
// SetMaterials run.
ElementEntry ReadElement(const std::string& file, const Json& value, const std::string& place) {
    Reader reader(file, value, place);
    ElementEntry entry;
    entry.kind = tessel::ToUtf8(reader.Text("kind"));
    const std::vector<std::string>& kinds = ElementKinds();
    if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end())
        reader.Fail("unknown kind " + Excerpt(entry.kind), "kind");
    entry.name = tessel::ToUtf8(reader.Text("name"));
    if (entry.name.empty()) reader.Fail("expected a name", "name");
    // Object has to come before the loop: it proves that the field is there and is an object, on
    // which the two uses of value.at rely.
    Reader geometry = reader.Object("geometry");
    // The keys are free here, so each one present is read as text and the geometry Reader needs no
    // End. The ordered JSON type keeps them in file order, and so does the entry.
    for (auto it = value.at("geometry").begin(); it != value.at("geometry").end(); ++it)
        entry.geometry.emplace_back(it.key(), tessel::ToUtf8(geometry.Text(it.key())));
    const Json& materials = reader.Array("materials");
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Reader slotReader(file, materials[i], place + "/materials/" + std::to_string(i));
        MaterialSlot slot;
        const std::string group = tessel::ToUtf8(slotReader.Text("group"));
        bool known = false;
        for (const auto& [g, name] : groups)
            if (group == name) {
                slot.group = g;
                known = true;
            }
        if (!known) slotReader.Fail("unknown group " + Excerpt(group), "group");
        // Read only for this group, so a "parameter" field in a slot of another group stays
        // unknown and is refused by End.
        if (slot.group == MaterialSlot::Group::Parameter) {
            slot.parameter = tessel::ToUtf8(slotReader.Text("parameter"));
        }
        slot.material = Long(slotReader, "material");
        slot.overridden = slotReader.Boolean("overridden");
        slotReader.End();
        entry.materials.push_back(std::move(slot));
    }
    reader.End();
    return entry;
}

std::string TooLarge(const std::string& fileName, std::uintmax_t size) {
    return fileName + ": cannot be read: " + std::to_string(size) +
           " bytes, more than a project file may have (" + std::to_string(maxProjectFileSize) + ")";
}

// A pointer into the text that notes in *read how many characters have been taken.
class ReadingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The end iterator is made with a null counter, since it marks a position and has nothing to
    // report.
    ReadingIterator(const char* at, std::size_t* read) : at(at), begin(at), read(read) {}
    reference operator*() const { return *at; }
    ReadingIterator& operator++() {
        ++at;
        // The count is set from the distance to the start and not raised by one, so when the
        // parser copies iterators, the counter shows the position of the copy that moved last
        // instead of a sum over copies.
        if (read != nullptr) *read = static_cast<std::size_t>(at - begin);
        return *this;
    }
    ReadingIterator operator++(int) {
        ReadingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingIterator& other) const { return at == other.at; }
    bool operator!=(const ReadingIterator& other) const { return at != other.at; }

private:
    const char* at;
    const char* begin;
    std::size_t* read;
};

// "line L, column C" of the character at offset, as the JSON library counts them.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as the library's parser does, through its SAX interface (its
// callback parser searches the enclosing array at the end of every object, which makes
// a long list of elements quadratic), and refuses a value nested deeper than
// maxProjectDepth or one beyond maxProjectValues with its line and column.
class LimitedDocument {
public:
    // Keeps references to the file name and to the counter the iterator updates, so both must live
    // until parsing ends. The true lets the inner builder throw on a parse error, which
    // ProjectFromJson catches.
    LimitedDocument(Json& document, std::string_view text, const std::string& fileName,
                    const std::size_t& read)
        : dom(document, true), text(text), fileName(fileName), read(read) {}

    // In each of these callbacks the limit is checked before the value goes to the builder, so a
    // refused value is never stored.
    bool null() { return Count() && dom.null(); }
    bool boolean(bool value) { return Count() && dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Count() && dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Count() && dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& source) {
        return Count() && dom.number_float(value, source);
    }
    bool string(std::string& value) { return Count() && dom.string(value); }
    bool binary(Json::binary_t& value) { return Count() && dom.binary(value); }
    bool start_object(std::size_t size) { return Open() && dom.start_object(size); }
    // Keys are not counted as values; the value that follows each one is.
    bool key(std::string& value) { return dom.key(value); }
    bool end_object() {
        // Undoes the step made in Open. Siblings therefore do not add up: only the brackets open
        // at the moment count as depth.
        --depth;
        return dom.end_object();
    }
    bool start_array(std::size_t size) { return Open() && dom.start_array(size); }
    bool end_array() {
        --depth;
        return dom.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return dom.parse_error(position, token, error);
    }

private:
    bool Open() {
        // Exactly maxProjectDepth levels are still accepted. For "[[1]]" the depth reaches 2 and
        // the value count 3: two arrays and the number.
        if (++depth > maxProjectDepth)
            Refuse("nesting deeper than " + std::to_string(maxProjectDepth) + " levels");
        return Count();
    }
    bool Count() {
        if (++values > maxProjectValues) Refuse("more than " + std::to_string(maxProjectValues) + " values");
        return true;
    }
    [[noreturn]] void Refuse(const std::string& what) const {
        // The lexer has just taken the value's first character (an opening bracket) or the one
        // after it (a number ends where the next character is no digit).
        throw ProjectFileError(fileName + ": not valid JSON: " + LineAndColumn(text, read - 1) + ": " + what);
    }

    // Does the actual building into the document given to the constructor.
    nlohmann::detail::json_sax_dom_parser<Json> dom;
    std::string_view text;
    const std::string& fileName;
    const std::size_t& read;
    int depth = 0;
    std::size_t values = 0;
};

// The file as a person reads it: the outline indented, each attribute, library and
// element on a line of its own.
std::string Layout(const Json& document) {
    std::string text;
    // Puts each entry on one line: dump without an indent writes no line breaks and escapes those
    // inside texts. The comma is left out after the last entry, as JSON demands.
    auto list = [&](const Json& array, const std::string& indent) {
        if (array.empty()) {
            text += "[]";
            return;
        }
        text += "[\n";
        for (std::size_t i = 0; i < array.size(); ++i)
            text += indent + "  " + array[i].dump() + (i + 1 < array.size() ? ",\n" : "\n");
        text += indent + "]";
    };
    text += "{\n";
    std::size_t field = 0;
    for (auto it = document.begin(); it != document.end(); ++it, ++field) {
        text += "  " + Json(it.key()).dump() + ": ";
        if (it->is_array()) {
            list(*it, "  ");
        } else if (it->is_object()) {
            text += "{\n";
            std::size_t inner = 0;
            // Every field of a top-level object is laid out as a list, so such an object may hold
            // only arrays, as "attributes" does with its fills and materials.
            for (auto in = it->begin(); in != it->end(); ++in, ++inner) {
                text += "    " + Json(in.key()).dump() + ": ";
                list(*in, "    ");
                text += inner + 1 < it->size() ? ",\n" : "\n";
            }
            text += "  }";
        } else {
            text += it->dump();
        }
        text += field + 1 < document.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

}  // namespace

// Either returns complete contents or throws; nothing outside is changed. The Readers and array
// references below all point into the local document, and what is kept is converted into the
// result before the document goes away.
ProjectContents ProjectFromJson(std::string_view text, const std::string& fileName) {
    // ReadProjectFile bounds the size while reading; this check covers text that reaches the
    // function some other way.
    if (text.size() > maxProjectFileSize) throw ProjectFileError(TooLarge(fileName, text.size()));
    Json document;
    try {
        // The parser reads through an iterator that notes how far it has read, so that a
        // value nested too deep, or one too many, is refused where it starts, before it
        // is built.
        std::size_t read = 0;
        LimitedDocument builder(document, text, fileName, read);
        // The counter must be the same variable the builder refers to: the iterator writes it and
        // the builder reads it when it names a position.
        Json::sax_parse(ReadingIterator(text.data(), &read),
                        ReadingIterator(text.data() + text.size(), nullptr), &builder);
    } catch (const Json::exception& e) {
        // The library's text says where: "parse error at line L, column C: ..."; a
        // number too large for a double ("number overflow parsing '7e777'") is not
        // a parse error to the library but makes the file just as unreadable.
        std::string what = e.what();
        // Drops the library's own prefix, which ends with the first "] ":
        // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ...".
        if (const std::size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        throw ProjectFileError(fileName + ": not valid JSON: " + what);
    }
    Reader root(fileName, document, "");
    // Format and version are checked before any other field, so a file of another version is
    // refused for its version and not for some field this reader does not know.
    const std::u16string format = root.Text("format");
    if (format != tessel::ToUtf16(projectFormat))
        root.Fail("expected \"" + std::string(projectFormat) + "\"", "format");
    const std::int64_t version = root.Integer("version", 0, std::numeric_limits<Int32>::max());
    if (version != projectFormatVersion)
        root.Fail("this is version " + std::to_string(version) + "; only version " +
                      std::to_string(projectFormatVersion) + " can be read",
                  "version");

    host::sim::Project project;
    Reader attributes = root.Object("attributes");
    project.fills = ReadSlots(attributes, "fills", ReadFill, fileName);
    project.materials = ReadSlots(attributes, "materials", ReadMaterial, fileName);
    // Comes after both lists, since ReadSlots is what marks "fills" and "materials" as known.
    attributes.End();

    const Json& libraries = root.Array("libraries");
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        Reader library(fileName, libraries[i], "/libraries/" + std::to_string(i));
        API_LibraryInfo info;
        const std::u16string path = library.Text("location");
        if (path.empty()) library.Fail("expected a path", "location");
        info.location = IO::Location(GS::UniString(path));
        info.name = GS::UniString(library.Text("name"));
        info.readOnly = library.Boolean("readOnly");
        library.End();
        project.libraries.push_back(info);
    }

    ProjectContents contents;
    const Json& elements = root.Array("elements");
    for (std::size_t i = 0; i < elements.size(); ++i)
        contents.elements.push_back(ReadElement(fileName, elements[i], "/elements/" + std::to_string(i)));
    // Refuses unknown top-level fields, so it has to follow the reading of every list above.
    root.End();
    contents.project = std::move(project);
    return contents;
}

// Its own errors name no file; WriteProjectFile catches them and adds the path. Fields appear in
// the order they are assigned here, because the JSON type keeps insertion order. Every field
// written must be one the matching read function asks for, since End refuses others.
std::string ProjectToJson(const host::sim::Project& project, const Elements& elements) {
    Json document;
    document["format"] = projectFormat;
    document["version"] = projectFormatVersion;
    Json fills = Json::array();
    for (const host::sim::AttributeSlot& slot : project.fills) {
        const API_FilltypeType& fill = slot.record.filltype;
        Json json = SlotHead(slot);
        const char* kind = nullptr;
        for (const auto& [subType, name] : fillKinds)
            if (fill.subType == subType) kind = name;
        // Refused on saving, since a fill without a known kind could not be read back.
        if (kind == nullptr)
            throw ProjectFileError("fill " + std::to_string(slot.record.header.index) +
                                   " has the unknown kind " + std::to_string(fill.subType));
        json["kind"] = kind;
        // Eight whole numbers from 0 to 255, as ReadFill demands.
        json["bitPattern"] = std::vector<int>(fill.bitPat, fill.bitPat + 8);
        json["xSpacing"] = fill.hXSpac;
        json["ySpacing"] = fill.hYSpac;
        json["angle"] = fill.hAngle;
        json["hostExtra"] = fill.hostExtra;
        fills.push_back(std::move(json));
    }
    Json materials = Json::array();
    for (const host::sim::AttributeSlot& slot : project.materials) {
        const API_MaterialType& material = slot.record.material;
        Json json = SlotHead(slot);
        json["type"] = material.mtype;
        json["ambient"] = material.ambientPc;
        json["diffuse"] = material.diffusePc;
        json["specular"] = material.specularPc;
        json["transparency"] = material.transpPc;
        json["shine"] = material.shine;
        json["transparencyAttenuation"] = material.transpAtt;
        json["emissionAttenuation"] = material.emissionAtt;
        json["surfaceColour"] = Colour(material.surfaceRGB);
        json["specularColour"] = Colour(material.specularRGB);
        json["emissionColour"] = Colour(material.emissionRGB);
        json["fill"] = material.ifill;
        json["fillColour"] = material.fillCol;
        json["useMaterialSettings"] = material.useMaterialSettings;
        const char16_t* fileName = material.texture.fileName;
        Json texture;
        texture["status"] = material.texture.status;
        texture["xSize"] = material.texture.xSize;
        texture["ySize"] = material.texture.ySize;
        texture["rotation"] = material.texture.rotAng;
        // Stops at the first NUL, so what may lie behind it in the fixed-size field is not saved.
        texture["fileName"] =
            tessel::ToUtf8(std::u16string_view(fileName, std::char_traits<char16_t>::length(fileName)));
        json["texture"] = std::move(texture);
        materials.push_back(std::move(json));
    }
    // Braced pairs that each begin with a text become a JSON object, here with two fields.
    document["attributes"] = {{"fills", std::move(fills)}, {"materials", std::move(materials)}};
    Json libraries = Json::array();
    for (const API_LibraryInfo& library : project.libraries) {
        GS::UniString path;
        if (library.location.ToPath(&path) != NoError) throw ProjectFileError("a library has no location");
        libraries.push_back({{"location", tessel::ToUtf8(path.ToUStr())},
                             {"name", tessel::ToUtf8(library.name.ToUStr())},
                             {"readOnly", library.readOnly}});
    }
    document["libraries"] = std::move(libraries);
    Json list = Json::array();
    // Holds pointers into the project, valid because the project is not changed during the save.
    const auto byGuid = ElementsByGuid(project);
    for (const NamedElement& named : elements.List()) {
        const auto found = byGuid.find(named.guid);
        // The session's list may name an element that the project no longer holds; it is left out
        // of the file.
        if (found == byGuid.end()) continue;
        const host::sim::StoredElement* element = found->second;
        Json geometry = Json::object();
        // A library part's frame= and fill= named its materials when it was placed; the
        // materials below hold what its parameters hold now, and a name kept here would
        // refuse the file once the colour manager deleted that material.
        for (const auto& [key, value] : named.values)
            if (key != "frame" && key != "fill") geometry[key] = value;
        Json materials = Json::array();
        // Taken from the stored element as it is now, in the slot order that SetMaterials expects
        // when the file is opened.
        for (const MaterialSlot& slot : Elements::Materials(*element)) {
            Json json;
            json["group"] = GroupName(slot.group);
            // Written for this group alone, matching ReadElement, which refuses the field
            // elsewhere.
            if (slot.group == MaterialSlot::Group::Parameter) json["parameter"] = slot.parameter;
            json["material"] = slot.material;
            json["overridden"] = slot.overridden;
            materials.push_back(std::move(json));
        }
        list.push_back({{"kind", named.kind},
                        {"name", named.name},
                        {"geometry", std::move(geometry)},
                        {"materials", std::move(materials)}});
    }
    document["elements"] = std::move(list);
    return Layout(document);
}

ProjectContents ReadProjectFile(const std::string& path) {
    std::string text;
    try {
        // Counted while it is read: a file that grows after a look at its size would pass one.
        text = tessel::ReadRegularFile(path, maxProjectFileSize);
    } catch (const tessel::FileReadError& e) {
        // This case gets its own message to add the limit, which the reading error's text is
        // extended with.
        if (e.reason == tessel::FileReadError::Reason::TooLarge)
            throw ProjectFileError(path + ": cannot be read: " + e.what() + ", more than a project file may have (" +
                                   std::to_string(maxProjectFileSize) + ")");
        throw ProjectFileError(path + ": cannot be read: " + e.what());
    }
    return ProjectFromJson(text, path);
}

// Until the rename, the file at the target is untouched, so a save that fails before then leaves
// the old project as it was. The text is made first, so a project that cannot be written as JSON
// fails before any file is created.
void WriteProjectFile(const host::sim::Project& project, const Elements& elements, const std::string& path) {
    std::string text;
    try {
        text = ProjectToJson(project, elements);
    } catch (const std::exception& e) {
        // A name with an unpaired surrogate has no UTF-8 form, for one.
        throw ProjectFileError(SaveError(path, e.what()));
    }
    // A symbolic link stays one: the file it leads to is what is saved.
    const std::string target = LinkTarget(path);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) throw ProjectFileError(SaveError(path, "it is not a file"));
        // As an editor does: a file without write permission is not replaced, even
        // where the folder would allow it (or the user is root).
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)
            throw ProjectFileError(SaveError(path, "the file is read-only"));
    }
    // A new file beside the old one, renamed over it once it is whole on disk. Its name
    // is the project's, so a save cut short by SIGKILL or a power failure leaves one
    // that the next save takes over; a lock keeps two saves of one project apart.
    const std::string temporary = target + ".saving";
    // Opening a FIFO would wait for a reader; a folder or a device is no save's to replace.
    if (const std::string kind = NotAFile(temporary); !kind.empty())
        throw ProjectFileError(SaveError(path, temporary + " is " + kind + ", not a file"));
    // Set up before the file is opened, so that it covers the file from its creation on. It is
    // held in an optional so that it can be ended at a chosen point, after the rename.
    std::optional<SignalCleanup> cleanup(std::in_place, temporary, SignalCleanup::Kind::File);
    int fd = -1;
    // For failures once the lock is held, when the temporary file is this save's to remove. The
    // loop below throws directly instead, because the file it finds there may belong to another
    // save. The reason comes in as a value, so close and unlink cannot overwrite it through errno.
    auto fail = [&](int reason) {
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        throw ProjectFileError(SaveError(path, std::strerror(reason)));
    };
    // Repeats until the locked file is also the one that bears the temporary name.
    for (;;) {
        // There is no O_TRUNC, because another save may be writing this very file; it is emptied
        // only under the lock. O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps a
        // FIFO from holding up the open. A new file is closed to other users until its final mode
        // is set.
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            // A folder that is not there is the project's fault; anything else is the new file's.
            const int error = errno;
            throw ProjectFileError(
                SaveError(path, error == ENOENT || error == ENOTDIR ? std::string(std::strerror(error))
                                : error == ELOOP ? temporary + " is a symbolic link, not a file"
                                                 : temporary + ": " + std::strerror(error)));
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            throw ProjectFileError(SaveError(path, temporary + " is not a file"));
        }
        // LOCK_NB refuses at once instead of waiting for the other save. The lock belongs to the
        // open file and not to its name, so it stays through the rename.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            throw ProjectFileError(SaveError(path, "another save of this project is under way"));
        }
        // The file may have been renamed into place by the save that held it before.
        struct stat locked {
        }, named{};
        // Say save A holds the lock while B opens the same file. A renames it over the project and
        // closes it, and B's lock then succeeds on what is now the project itself. The device and
        // inode no longer match the temporary name, so B closes it and tries again; going on would
        // empty the project just saved.
        if (fstat(fd, &locked) == 0 && stat(temporary.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            break;
        close(fd);
    }
    // An interrupted save may have left a longer text here, whose tail would otherwise remain
    // behind the new one.
    if (ftruncate(fd, 0) != 0) fail(errno);
    // The old file's permissions and owner stay; a new file gets what any new file
    // of this user gets.
    mode_t mode = 0;
    if (exists) {
        mode = old.st_mode & 07777;
        // Done before fchmod, since a change of owner can clear the set-user and set-group bits
        // that the mode then restores. A refusal does not stop the save.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not allowed to give the file away: it stays the user's.
        }
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) fail(errno);
    // The text has to be on disk before the rename; otherwise a power failure could leave the
    // project's name on a file whose contents never arrived.
    if (!tessel::WriteAll(fd, text) || fsync(fd) != 0) fail(errno);
    // Both names lie in the same folder, so this is a plain rename that replaces the old file in
    // one step: a reader finds either the old project or the new one.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
    cleanup.reset();
    // Closing gives up the lock, so it comes after the rename: until then another save is kept
    // from writing to this file.
    close(fd);
    // The rename itself is on disk once the folder is.
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    // For "/a/b.json" the folder is "/a/". Without a slash, rfind gives npos, npos + 1 is 0, and
    // the empty result means the working folder. A folder that cannot be opened is not synced, and
    // the save still counts as done.
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const bool synced = fsync(folderFd) == 0;
        // Kept before close, which may change errno. An error thrown here comes after the new file
        // has taken the project's name.
        const int reason = errno;
        close(folderFd);
        if (!synced) throw ProjectFileError(SaveError(path, std::strerror(reason)));
    }
}

}  // namespace tools::session

namespace tools::session {

// Takes the contents by value because it moves the project out of them. The elements given should
// not already hold a name from the file, since Add refuses a name that is taken.
void OpenProject(host::sim::Host& host, ProjectContents contents, Elements& elements,
                 const std::string& fileName) {
    // The file holds no GUIDs, so each fill and material slot gets a new one from this host before
    // the project is handed over.
    for (auto* slots : {&contents.project.fills, &contents.project.materials})
        for (host::sim::AttributeSlot& slot : *slots) slot.record.header.guid = host.NewGuid();
    // This replaces the host's project, so it has to come before the elements are added: Add makes
    // them in the project the host holds at that time. Only the project is moved out;
    // contents.elements is still read below.
    host.Setup() = std::move(contents.project);
    for (std::size_t i = 0; i < contents.elements.size(); ++i) {
        const ElementEntry& entry = contents.elements[i];
        const std::string place = fileName + ": /elements/" + std::to_string(i) + ": ";
        try {
            // The GUID is copied out of the returned entry, so nothing here depends on a reference
            // into the list, which a later Add may move.
            const API_Guid guid = elements.Add(host, entry.kind, entry.name, entry.geometry).guid;
            // The host appends each new element: no search through those before it.
            host::sim::StoredElement& element = host.Setup().elements.back();
            // Guards the shortcut of taking the last element. A std::logic_error is not caught
            // below, where only its subclass std::invalid_argument is, so it leaves as it is and
            // is not reported as an error in the file.
            if (!(element.record.header.guid == guid))
                throw std::logic_error("the host did not append the element");
            // Comes after Add because the slots exist only once the geometry has made the element.
            // It needs exactly as many materials as the element has slots, in the same groups.
            Elements::SetMaterials(element, entry.materials);
        } catch (const std::invalid_argument& e) {
            // Add and SetMaterials know nothing of the file, so the entry's place is put in front,
            // as in "FILE: /elements/4: ...", counted from 0.
            throw ProjectFileError(place + e.what());
        }
    }
}

}  // namespace tools::session
