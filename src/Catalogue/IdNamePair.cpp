#include "src/Catalogue/IdNamePair.hpp"

#include <utility>

namespace vinra {

void IdNamePair::SetId(std::u16string text) {
    // A name that was the id's text keeps that text.
    if (nameIsId) {
        name = std::move(id);
        nameIsId = false;
    }
    id = std::move(text);
}

void IdNamePair::SetName(std::u16string text) {
    name = std::move(text);
    nameIsId = false;
}

void IdNamePair::SetIdAndName(std::u16string text) {
    id = std::move(text);
    name = std::u16string();
    nameIsId = true;
}

}  // namespace vinra
