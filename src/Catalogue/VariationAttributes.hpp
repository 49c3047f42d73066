#pragma once
// The attributes of a catalogue's variation element, as the loader reads them: the
// first of each name, as an attribute query selects it, found in one pass. The load
// and the catalogue check read them alike, so both find the same values.

#include <pugixml.hpp>

#include <cstring>

namespace vinra {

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
