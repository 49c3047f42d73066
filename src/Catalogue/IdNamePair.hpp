#pragma once

#include <string>

namespace vinra {

// A record's id and name. A product variation's id and name are the same composed
// text, kept once: Name() then answers with the id's text.
class IdNamePair {
public:
    const std::u16string& Id() const { return id; }
    const std::u16string& Name() const { return nameIsId ? id : name; }

    void SetId(std::u16string text);
    void SetName(std::u16string text);
    // Id and name both the text, stored once.
    void SetIdAndName(std::u16string text);

private:
    std::u16string id;
    std::u16string name;  // unused while nameIsId
    bool nameIsId = false;
};

}  // namespace vinra
