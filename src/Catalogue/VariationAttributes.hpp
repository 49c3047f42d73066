#pragma once
// The attributes of a catalogue's variation element, as the loader reads them: the
// first of each name, as an attribute query selects it, found in one pass. The load
// and the catalogue check read them alike, so both find the same values.

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstring>

namespace vinra {

// Whether two attribute names are the same, compared in line: they are short, and a
// call into the C library for each attribute of each element cost more than this.
inline bool SameName(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

// The attributes of one of the catalogue's other record elements (colours, localized
// strings, ...): the first attribute of each of names, as an attribute query selects
// it, found in one pass instead of one query each. Names are distinct; an attribute
// of another name is passed over.
template <std::size_t N>
class RecordAttributes {
public:
    RecordAttributes(pugi::xml_node element, const char* const (&names)[N]) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            for (std::size_t i = 0; i < N; ++i) {
                if (!SameName(name, names[i])) continue;
                if (!found[i]) found[i] = attribute;
                break;
            }
        }
    }
    // The attribute of names[i], or an empty one when the element has none.
    pugi::xml_attribute operator[](std::size_t i) const { return found[i]; }

private:
    std::array<pugi::xml_attribute, N> found{};
};

// Whether name is the literal. The names are short and known, so they are compared
// in line, a character at a time up to the first that differs (never past name's
// end): a call into the C library for each attribute of each element cost more than
// the comparison itself.
template <std::size_t N>
inline bool NameIs(const char* name, const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (name[i] != literal[i]) return false;
    return true;
}

struct VariationAttributes {
    explicit VariationAttributes(pugi::xml_node element) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            pugi::xml_attribute* slot = nullptr;
            switch (name[0]) {
                case 'i': slot = NameIs(name, "id") ? &id : nullptr; break;
                case 'e': slot = NameIs(name, "exclude") ? &exclude : nullptr; break;
                case 'p':
                    slot = NameIs(name, "pos") ? &position : NameIs(name, "produkter") ? &product : nullptr;
                    break;
                case 'c': slot = NameIs(name, "colorchart") ? &chart : nullptr; break;
                case 'b': slot = NameIs(name, "baser") ? &baser : nullptr; break;
                case 'g': slot = NameIs(name, "glansgrader") ? &gloss : nullptr; break;
                case 's': slot = NameIs(name, "std.nr") ? &color : nullptr; break;
                default: break;
            }
            if (slot != nullptr && !*slot) *slot = attribute;
        }
    }
    pugi::xml_attribute id, exclude, position, chart, baser, gloss, color, product;
};

}  // namespace vinra
