/*
 * Copies a surface material between the model and the host record, including its colours and
 * texture. Loading also sends the material's fill to the host, since the record refers to it by
 * index. Storing goes the other way but brings back no fill object. The name travels through the
 * inherited name member, to which the record's header points.
 */
#include "tessel/ac/interop/SurfaceMaterialResource.hpp"

#include "tessel/ac/interop/CopyString.hpp"

namespace tessel::ac::interop {

namespace {

// Braces fill the members by position, so both colour types must keep the order red, green, blue.
API_RGBColor ToHost(const RGBColor& c) { return {c.red, c.green, c.blue}; }
RGBColor ToModel(const API_RGBColor& c) { return {c.f_red, c.f_green, c.f_blue}; }

}  // namespace

void SurfaceMaterialResource::LoadFromModel(const std::shared_ptr<SurfaceMaterialAttribute>& material,
                                            Configuration& configuration) {
    name = GS::UniString(material->name);
    API_MaterialType& r = Record();
    r.mtype = material->materialType;
    r.ambientPc = material->ambient;
    r.diffusePc = material->diffuse;
    r.specularPc = material->specular;
    r.transpPc = material->transparency;
    r.shine = material->shine;
    r.transpAtt = material->transparencyAttenuation;
    r.emissionAtt = material->emissionAttenuation;
    r.surfaceRGB = ToHost(material->surfaceColor);
    r.specularRGB = ToHost(material->specularColor);
    r.emissionRGB = ToHost(material->emissionColor);
    r.fillCol = material->fillColorIndex;
    r.texture.status = material->surfaceTexture.status;
    r.texture.xSize = material->surfaceTexture.sizeX;
    r.texture.ySize = material->surfaceTexture.sizeY;
    r.texture.rotAng = material->surfaceTexture.angle;
    // Throws for a texture name over 256 code units. This comes before the fill is sent, so such a
    // material fails with nothing written for it or its fill.
    CopyString(material->surfaceTexture.name, r.texture.fileName);
    // The fill's index is read only after the fill has been synchronised. Without a fill, ifill
    // keeps what the record held, which is zero in a new resource.
    if (material->fill) {
        configuration.Model2Api(material->fill);
        r.ifill = material->fill->index;
    }
    r.useMaterialSettings = 1;
}

void SurfaceMaterialResource::StoreToModel(SurfaceMaterialAttribute& material) {
    const API_MaterialType& r = Record();
    material.name = name.ToU16();
    material.index = r.head.index;
    // The model's type is 16 bits wide, so the cast makes the conversion explicit.
    material.materialType = static_cast<std::int16_t>(r.mtype);
    material.ambient = r.ambientPc;
    material.diffuse = r.diffusePc;
    material.specular = r.specularPc;
    material.transparency = r.transpPc;
    material.shine = r.shine;
    material.transparencyAttenuation = r.transpAtt;
    material.emissionAttenuation = r.emissionAtt;
    material.surfaceColor = ToModel(r.surfaceRGB);
    material.specularColor = ToModel(r.specularRGB);
    material.emissionColor = ToModel(r.emissionRGB);
    material.fillColorIndex = r.fillCol;
    material.surfaceTexture.status = r.texture.status;
    material.surfaceTexture.sizeX = r.texture.xSize;
    material.surfaceTexture.sizeY = r.texture.ySize;
    material.surfaceTexture.angle = r.texture.rotAng;
    material.surfaceTexture.name = r.texture.fileName;
    // Releases the fill the material held before, so after reading from the host it has none.
    material.fill.reset();
}

}  // namespace tessel::ac::interop
