#pragma once

#include <boost/container/flat_set.hpp>

#include <memory>

#include "src/Catalogue/Gloss.hpp"
#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

// Colour labels show NCS codes instead of "id name"; false when the add-on loads.
extern bool showNcsCodes;

inline constexpr const char* colorIconPrototype = "color_icon_prototype.png";

class Color : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;
    // The label the colour manager shows for the colour.
    std::u16string GetLabel() const;

    std::u16string ncs;
    double red = 0, green = 0, blue = 0;  // 0 to 1: the file's 0-255 value divided by 255
    double luminance = 0;
    // The glosses the colour is offered in: an ordered set in one array, as a colour
    // has a few and a catalogue thousands of colours, each freed with the catalogue.
    boost::container::flat_set<std::shared_ptr<Gloss>, IdLess> glosses;
};

// A white placeholder colour with empty id, name and NCS code.
std::shared_ptr<Color> MakeBlankColor();

}  // namespace vinra
