/*
 * Holds the data of one surface material as plain public fields, zero or empty until filled in,
 * with the colours and the texture as nested values and the fill as a shared object.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "tessel/ac/FillAttribute.hpp"

namespace tessel::ac {

// Components are stored and printed as they are, with no range enforced; the default is all zero.
struct RGBColor {
    double red = 0, green = 0, blue = 0;
};

struct SurfaceTexture {
    std::int16_t status = 0;
    double sizeX = 0, sizeY = 0;
    double angle = 0;
    std::u16string name;
};

class SurfaceMaterialAttribute : public AttributeBase<SurfaceMaterialAttribute, 6> {
public:
    void Accept(PlanObjectVisitor& visitor) override;
    std::string GetTypeName() const override;
    std::ostream& Print(std::ostream& out) const override;

    std::int16_t materialType = 0;
    std::int16_t ambient = 0;
    std::int16_t diffuse = 0;
    std::int16_t specular = 0;
    std::int16_t transparency = 0;
    std::int16_t shine = 0;
    std::int16_t transparencyAttenuation = 0;
    std::int16_t emissionAttenuation = 0;
    RGBColor surfaceColor;
    RGBColor specularColor;
    RGBColor emissionColor;
    // Test before use, as Print does; a change made through one material shows in the others
    // sharing it.
    std::shared_ptr<FillAttribute> fill;  // shared with the other materials of a run; may be empty
    std::int16_t fillColorIndex = 0;
    SurfaceTexture surfaceTexture;
};

}  // namespace tessel::ac
