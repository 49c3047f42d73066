#pragma once

#include <cstdint>
#include <string>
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
    ~IdNamePair() = default;

    std::u16string_view Id() const { return {Text(), idLength}; }
    std::u16string_view Name() const { return {Text() + nameOffset, nameLength}; }

    void SetId(std::u16string_view text);
    void SetName(std::u16string_view text);
    // Id and name both the text, kept once.
    void SetIdAndName(std::u16string_view text);
    // Id and name both the text, which stays where it is for the life of the record.
    void ShareIdAndName(std::u16string_view text);

private:
    const char16_t* Text() const { return shared != nullptr ? shared : own.data(); }
    void Keep(std::u16string_view id, std::u16string_view name, bool same);

    std::u16string own;                // the id, then the name unless it is the id's text
    const char16_t* shared = nullptr;  // the text when it is not the record's own
    std::uint32_t idLength = 0, nameOffset = 0, nameLength = 0;
};

}  // namespace vinra
