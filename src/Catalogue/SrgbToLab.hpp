#pragma once
// Colour science of the nearest-colour search, on Little CMS: sRGB to CIELAB and
// the CIEDE2000 colour difference.
//
// White point and intent: CIELAB under D65, the white sRGB is defined on and the one
// paint makers and colour tools quote CIELAB for, so a difference shown to the user
// is the one the user's own tools show. The sRGB profile's colorimetric transform
// gives XYZ in the ICC connection space (D50, the sRGB white Bradford-adapted to it);
// the library's Bradford adaptation back to D65 undoes that exactly, and the
// library's CIELAB then takes the D65 white as its reference.

#include <memory>

namespace vinra {

struct CieLab {
    double l = 0, a = 0, b = 0;
};

// CIEDE2000 between two CIELAB colours, with kL = kC = kH = 1.
double DeltaE2000(const CieLab& first, const CieLab& second);

class SrgbToLab {
public:
    // Builds the sRGB to XYZ transform; throws TesselException when the library cannot.
    SrgbToLab();
    ~SrgbToLab();
    SrgbToLab(const SrgbToLab&) = delete;
    SrgbToLab& operator=(const SrgbToLab&) = delete;

    // The D65 CIELAB of an sRGB colour whose components run from 0 to 1.
    CieLab Convert(double red, double green, double blue) const;

private:
    struct Transform;
    std::unique_ptr<Transform> transform;
};

}  // namespace vinra
