#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vinra {

// A record's id and name. Where both are the same text, as a product variation's
// composed id and name are, the text is kept once. The text is the record's own, or
// lies in memory that lives at least as long as the record (the block its load made
// it in); a copy of a record owns its text.
class IdNamePair {
public:
    IdNamePair() = default;
    IdNamePair(const IdNamePair& other);
    IdNamePair& operator=(const IdNamePair& other);
    ~IdNamePair();

    std::u16string_view Id() const { return {text, idLength}; }
    std::u16string_view Name() const { return {text + nameOffset, nameLength}; }

    void SetId(std::u16string_view id);
    void SetName(std::u16string_view name);
    // Id and name both the text, kept once.
    void SetIdAndName(std::u16string_view idAndName);
    // Id and name kept in one text of the record's.
    void SetIdAndName(std::u16string_view id, std::u16string_view name);
    // Id and name both the text, which stays where it is for the life of the record.
    void ShareIdAndName(std::u16string_view idAndName);
    // Id, then name, the first idLength units of text and the rest, which stays where
    // it is for the life of the record.
    void ShareIdAndName(std::u16string_view text, std::size_t idLength);

private:
    void Keep(std::u16string_view id, std::u16string_view name, bool same);
    void Forget();

    // The id, then the name unless it is the id's text. Only the record's own copy
    // (owned) is freed with it: a shared text belongs to the block it lies in. Kept
    // this small because a catalogue holds a hundred thousand variations.
    const char16_t* text = nullptr;
    std::uint32_t idLength = 0, nameOffset = 0, nameLength = 0;
    bool owned = false;
};

}  // namespace vinra
