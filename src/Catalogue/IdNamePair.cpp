#include "src/Catalogue/IdNamePair.hpp"

namespace vinra {

IdNamePair::IdNamePair(const IdNamePair& other) { *this = other; }

IdNamePair& IdNamePair::operator=(const IdNamePair& other) {
    if (this != &other)
        Keep(other.Id(), other.Name(), other.nameOffset == 0 && other.nameLength == other.idLength);
    return *this;
}

void IdNamePair::Keep(std::u16string_view id, std::u16string_view name, bool same) {
    std::u16string text;
    text.reserve(id.size() + (same ? 0 : name.size()));
    text.append(id);
    if (!same) text.append(name);
    own = std::move(text);
    shared = nullptr;
    idLength = static_cast<std::uint32_t>(id.size());
    nameOffset = same ? 0 : idLength;
    nameLength = static_cast<std::uint32_t>(name.size());
}

void IdNamePair::SetId(std::u16string_view text) { Keep(text, Name(), false); }

void IdNamePair::SetName(std::u16string_view text) { Keep(Id(), text, false); }

void IdNamePair::SetIdAndName(std::u16string_view text) { Keep(text, text, true); }

void IdNamePair::ShareIdAndName(std::u16string_view text) {
    own = std::u16string();
    shared = text.data();
    idLength = nameLength = static_cast<std::uint32_t>(text.size());
    nameOffset = 0;
}

}  // namespace vinra
