#pragma once

#include <array>
#include <cstdint>

#include "tessel/ac/Attribute.hpp"

namespace tessel::ac {

class FillAttribute : public AttributeBase<FillAttribute, 4> {
public:
    std::ostream& Print(std::ostream& out) const override;

    std::array<char, 8> pattern{};  // the fill's bit pattern
    std::int32_t flags = 0;         // the attribute header's flags
    double spacingX = 0;
    double spacingY = 0;
    double angle = 0;
    std::uint64_t hostExtra = 0;  // a further value of the host's fill record, carried unchanged
};

class SolidFillAttribute : public FillAttribute {
public:
    void Accept(PlanObjectVisitor& visitor) override;
    std::string GetTypeName() const override;
};

// Fill kinds the host knows and the visitor names; the add-on makes no objects of them.
class ImageFillAttribute : public FillAttribute {};
class SymbolFillAttribute : public FillAttribute {};
class VectorFillAttribute : public FillAttribute {};

}  // namespace tessel::ac
