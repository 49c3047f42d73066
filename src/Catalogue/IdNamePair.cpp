/*
 * Keeps a record's id and name as two views into one text, either owned or shared. The setters and
 * copying go through Keep, which allocates a joined copy; the ShareIdAndName forms only point at
 * the caller's text.
 */
#include "src/Catalogue/IdNamePair.hpp"

#include <algorithm>

namespace vinra {

IdNamePair::IdNamePair(const IdNamePair& other) { *this = other; }

// An empty id also puts the name at offset 0, so the lengths are compared too before the two count
// as one text.
IdNamePair& IdNamePair::operator=(const IdNamePair& other) {
    if (this != &other)
        Keep(other.Id(), other.Name(), other.nameOffset == 0 && other.nameLength == other.idLength);
    return *this;
}

IdNamePair::~IdNamePair() { Forget(); }

// Leaves the lengths and offset stale, so each caller but the destructor sets them right after.
void IdNamePair::Forget() {
    if (owned) delete[] text;
    text = nullptr;
    owned = false;
}

void IdNamePair::Keep(std::u16string_view id, std::u16string_view name, bool same) {
    // id and name may view the present text, so it goes only after the copy.
    const std::size_t length = id.size() + (same ? 0 : name.size());
    char16_t* copy = nullptr;
    if (length != 0) {
        copy = new char16_t[length];
        std::copy(id.begin(), id.end(), copy);
        if (!same) std::copy(name.begin(), name.end(), copy + id.size());
    }
    Forget();
    text = copy;
    owned = copy != nullptr;
    idLength = static_cast<std::uint32_t>(id.size());
    nameOffset = same ? 0 : idLength;
    nameLength = static_cast<std::uint32_t>(name.size());
}

// Separates a text kept once: with id and name both "ab", setting the id "c" stores "cab" with the
// name at offset 1.
void IdNamePair::SetId(std::u16string_view id) { Keep(id, Name(), false); }

void IdNamePair::SetName(std::u16string_view name) { Keep(Id(), name, false); }

void IdNamePair::SetIdAndName(std::u16string_view idAndName) { Keep(idAndName, idAndName, true); }

void IdNamePair::SetIdAndName(std::u16string_view id, std::u16string_view name) { Keep(id, name, false); }

void IdNamePair::ShareIdAndName(std::u16string_view idAndName) {
    Forget();
    text = idAndName.data();
    idLength = nameLength = static_cast<std::uint32_t>(idAndName.size());
    nameOffset = 0;
}

void IdNamePair::ShareIdAndName(std::u16string_view idAndName, std::size_t idLength) {
    Forget();
    text = idAndName.data();
    // For "ab12Red" and 4, the name starts at 4 and has 3 units. idLength must not exceed the
    // text's size, or the subtraction below wraps.
    this->idLength = nameOffset = static_cast<std::uint32_t>(idLength);
    nameLength = static_cast<std::uint32_t>(idAndName.size() - idLength);
}

}  // namespace vinra
