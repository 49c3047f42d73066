#pragma once
// The attributes of a catalogue's variation element, as the loader reads them: the
// first of each name, as an attribute query selects it, found in one pass. The load
// and the catalogue check read them alike, so both find the same values.

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstring>

namespace vinra {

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
                if (name[0] != names[i][0] || std::strcmp(name, names[i]) != 0) continue;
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

struct VariationAttributes {
    explicit VariationAttributes(pugi::xml_node element) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            pugi::xml_attribute* slot = nullptr;
            switch (name[0]) {
                case 'i': slot = std::strcmp(name, "id") == 0 ? &id : nullptr; break;
                case 'e': slot = std::strcmp(name, "exclude") == 0 ? &exclude : nullptr; break;
                case 'p':
                    slot = std::strcmp(name, "pos") == 0         ? &position
                           : std::strcmp(name, "produkter") == 0 ? &product
                                                                 : nullptr;
                    break;
                case 'c': slot = std::strcmp(name, "colorchart") == 0 ? &chart : nullptr; break;
                case 'b': slot = std::strcmp(name, "baser") == 0 ? &baser : nullptr; break;
                case 'g': slot = std::strcmp(name, "glansgrader") == 0 ? &gloss : nullptr; break;
                case 's': slot = std::strcmp(name, "std.nr") == 0 ? &color : nullptr; break;
                default: break;
            }
            if (slot != nullptr && !*slot) *slot = attribute;
        }
    }
    pugi::xml_attribute id, exclude, position, chart, baser, gloss, color, product;
};

}  // namespace vinra
