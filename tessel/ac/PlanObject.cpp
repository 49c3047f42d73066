/*
 * Implements how plan objects print themselves, name their class and hand themselves to a visitor.
 * The attribute printers build on each other: a derived Print first calls Attribute::Print, so the
 * name and GUID lead, then adds its own lines and returns the stream for chaining. Accept works in
 * the concrete classes only, by turning the object into a shared pointer of its own class.
 */
#include "tessel/ac/PlanObject.hpp"

#include <iomanip>

#include "tessel/TextConversion.hpp"
#include "tessel/ac/PlanObjectVisitor.hpp"

namespace tessel::ac {

// Does nothing, so an object whose class does not override this reaches no Visit of the visitor.
void PlanObject::Accept(PlanObjectVisitor&) {}

std::string PlanObject::GetTypeName() const { return "ACPlanObject"; }

std::ostream& PlanObject::Print(std::ostream& out) const { return out; }

std::string GuidText(const Guid& guid) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // High half of the byte first: 0x3F gives "3f".
        text += digits[guid[i] >> 4];
        text += digits[guid[i] & 0xF];
    }
    return text;
}

std::ostream& Attribute::Print(std::ostream& out) const {
    // The lossy conversion keeps an unpaired surrogate in a name from throwing partway through the
    // output.
    out << "Name: " << ToUtf8Lossy(name) << std::endl;
    out << "Guid: " << GuidText(guid) << std::endl;
    return out;
}

std::ostream& FillAttribute::Print(std::ostream& out) const {
    Attribute::Print(out);
    // The pattern has no terminator when all 8 characters are used, so the scan stops at the
    // array's size as well as at a zero.
    std::size_t length = 0;
    while (length < pattern.size() && pattern[length] != 0) ++length;
    out << "Pattern: " << std::string(pattern.data(), length) << std::endl;
    out << "Spacing X: " << spacingX << std::endl;
    out << "Spacing Y: " << spacingY << std::endl;
    out << "Angle: " << angle << std::endl;
    return out;
}

// The pointer's static type selects the solid fill overload. A shared pointer must already own the
// object, else SharedFromThis throws std::bad_weak_ptr.
void SolidFillAttribute::Accept(PlanObjectVisitor& visitor) {
    visitor.Visit(SharedFromThis<SolidFillAttribute>());
}

std::string SolidFillAttribute::GetTypeName() const { return "SolidFillAttribute"; }

// Visits the material alone; the fill it refers to is not passed on.
void SurfaceMaterialAttribute::Accept(PlanObjectVisitor& visitor) {
    visitor.Visit(SharedFromThis<SurfaceMaterialAttribute>());
}

std::string SurfaceMaterialAttribute::GetTypeName() const { return "SurfaceMaterialAttribute"; }

namespace {
void PrintColor(std::ostream& out, const RGBColor& c) {
    out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}
}  // namespace

std::ostream& SurfaceMaterialAttribute::Print(std::ostream& out) const {
    Attribute::Print(out);
    out << "SurfaceColor RGB: ";
    PrintColor(out, surfaceColor);
    out << std::endl << "EmissionColor RGB: ";
    PrintColor(out, emissionColor);
    out << std::endl << "SpecularColor RGB: ";
    PrintColor(out, specularColor);
    out << std::endl;
    out << "Reflections (ambient, diffuse, specular): [" << ambient << "," << diffuse << "," << specular
        << "]" << std::endl;
    out << "Transparency: " << transparency << std::endl;
    out << "Shine: " << shine << std::endl;
    out << "Attenuations (transparency, emission): [" << transparencyAttenuation << "," << emissionAttenuation
        << "]" << std::endl;
    // A material without a fill leaves this line out.
    if (fill) out << "Fillname: " << ToUtf8Lossy(fill->name) << std::endl;
    out << "FillColorIndex: " << fillColorIndex << std::endl;
    out << "Texture data below:" << std::endl;
    out << "[name=" << ToUtf8Lossy(surfaceTexture.name) << ", status=" << surfaceTexture.status
        << ", sizeXY=(" << surfaceTexture.sizeX << "," << surfaceTexture.sizeY
        << "), angle=" << surfaceTexture.angle << "]" << std::endl;
    return out;
}

}  // namespace tessel::ac
