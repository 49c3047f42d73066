#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tessel/ac/PlanObject.hpp"

namespace tessel::ac {

// A GUID in the byte order of its usual text form.
using Guid = std::array<std::uint8_t, 16>;

// The 36-character text form: lower-case hexadecimal, "-" after bytes 4, 6, 8 and 10.
std::string GuidText(const Guid& guid);

class Attribute : public PlanObject {
public:
    std::ostream& Print(std::ostream& out) const override;
    // The host's number for this attribute type.
    virtual std::int32_t GetAttributeTypeId() const = 0;

    Guid guid{};
    std::u16string name;
    // The host's attribute index, at the host's full 32-bit width (projects hold more
    // than 65 535 attributes); 0 until read from the host.
    std::int32_t index = 0;
};

// An attribute family T whose host attribute type is N.
template <typename T, std::int32_t N>
class AttributeBase : public Attribute {
public:
    static constexpr std::int32_t typeId = N;
    std::int32_t GetAttributeTypeId() const override { return N; }
};

}  // namespace tessel::ac
