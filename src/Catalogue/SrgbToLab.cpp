/*
 * Converts sRGB colours to CIELAB under D65 and measures CIEDE2000 differences, both with Little
 * CMS. The constructor builds one sRGB to XYZ transform, which Convert runs for its colour before
 * adapting the D50 result to D65 and taking CIELAB from it. DeltaE2000 needs no transform.
 */
#include "src/Catalogue/SrgbToLab.hpp"

#include <lcms2.h>

#include "tessel/TesselException.hpp"

namespace vinra {

namespace {

// The D65 white as sRGB defines it (x 0.3127, y 0.3290), as the library's own sRGB
// profile takes it.
cmsCIEXYZ D65White() {
    const cmsCIExyY chromaticity{0.3127, 0.3290, 1.0};
    cmsCIEXYZ white;
    cmsxyY2XYZ(&white, &chromaticity);
    return white;
}

}  // namespace

struct SrgbToLab::Transform {
    ~Transform() {
        // When the constructor throws, this member is already built and is destroyed with a null
        // handle, which must be skipped.
        if (handle) cmsDeleteTransform(handle);
    }
    cmsHTRANSFORM handle = nullptr;
    cmsCIEXYZ white = D65White();
};

SrgbToLab::SrgbToLab() : transform(std::make_unique<Transform>()) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    if (srgb && xyz)
        transform->handle = cmsCreateTransform(srgb, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    // The finished transform no longer needs its profiles, so both are closed here, ahead of the
    // throw, whether or not it was made.
    if (srgb) cmsCloseProfile(srgb);
    if (xyz) cmsCloseProfile(xyz);
    if (!transform->handle) throw tessel::TesselException("Cannot make the sRGB to CIELAB transform");
}

SrgbToLab::~SrgbToLab() = default;

CieLab SrgbToLab::Convert(double red, double green, double blue) const {
    const double rgb[3] = {red, green, blue};
    cmsCIEXYZ connection, adapted;
    cmsDoTransform(transform->handle, rgb, &connection, 1);
    cmsAdaptToIlluminant(&adapted, cmsD50_XYZ(), &transform->white, &connection);
    cmsCIELab lab;
    cmsXYZ2Lab(&transform->white, &lab, &adapted);
    return {lab.L, lab.a, lab.b};
}

double DeltaE2000(const CieLab& first, const CieLab& second) {
    const cmsCIELab one{first.l, first.a, first.b};
    const cmsCIELab two{second.l, second.a, second.b};
    return cmsCIE2000DeltaE(&one, &two, 1.0, 1.0, 1.0);
}

}  // namespace vinra
