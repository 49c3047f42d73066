#pragma once
// A stand-in host with the add-on's resources, a small catalogue in the add-on
// folder, and helpers to lay surface materials into the project as a saved
// project would hold them.

#include "src/Materials/MaterialName.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace testing_support {

// Colours 1001 (Hvit), 1002 (Sort, no NCS code), 1003 (a name with a no-break
// space); products P1, P2; glosses G5, G10; chart C1 untextured, chart C2 with the
// textures FIN and GROV.
inline const char* const smallCatalogue = R"(<Root>
  <Localization>
    <Localization id="1001" no="Hvit"/><Localization id="1002" no="Sort"/>
    <Localization id="1003" no="Grå&#xA0;dis"/><Localization id="1004" no="Blå"/>
    <Localization id="P1" no="Innevegg"/><Localization id="P2" no="Tak"/>
  </Localization>
  <Textures>
    <Texture id="no" no="Ingen"/>
    <Texture id="FIN" no="Fin" gsm="vinra_struktur_fin.gsm"/>
    <Texture id="GROV" no="Grov" gsm="vinra.struktur.grov.gsm"/>
  </Textures>
  <ColorCharts>
    <ColorChart id="C1" no="Kart" type="interior" texture="no"/>
    <ColorChart id="C2" no="Struktur" type="interior" texture="FIN GROV"/>
  </ColorCharts>
  <Colors>
    <Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>
    <Color id="1002" r="51" g="102" b="153" ncs="" luminance="100"/>
    <Color id="1003" r="128" g="128" b="128" ncs="S 5000-N" luminance="12.345678"/>
    <Color id="1004" r="0" g="0" b="200" ncs="S 3050-B" luminance="20"/>
  </Colors>
  <Glosses><Gloss id="G5" no="Helmatt"/><Gloss id="G25" no="Halvmatt"/></Glosses>
  <Products><Product id="P1" icon="p1.png"/><Product id="P2" icon="p2.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="2.1" colorchart="C1" baser="A" glansgrader="G25" std.nr="1002" produkter="P1"/>
    <ProductVariation pos="3.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1003" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C2" baser="B" glansgrader="G25" std.nr="1004" produkter="P2"/>
  </Variations>
</Root>)";

// The material name of a variation given by its fields after "Vinra".
inline std::u16string PaintName(std::initializer_list<std::u16string> fields) {
    std::u16string name = u"Vinra";
    for (const auto& field : fields) name += u"\u00A0" + field;
    return name;
}

class ProjectFixture : public HostFixture {
protected:
    ProjectFixture() {
        vinra::LoadNameSeparator();
        WriteFile("vinra_product_db.xml", smallCatalogue);
    }
    ~ProjectFixture() override { vinra::nameSeparator.clear(); }

    // Appends a material slot to the project; returns its index.
    API_AttributeIndex AddMaterial(const std::u16string& name, API_AttributeIndex fill = 0,
                                   bool deleted = false) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        auto& materials = host.Setup().materials;
        slot.record.header.typeID = API_MaterialID;
        slot.record.header.index = static_cast<API_AttributeIndex>(materials.size() + 1);
        slot.record.header.guid.time_low = 0xC0DE0000u + static_cast<std::uint32_t>(materials.size());
        slot.record.material.ifill = fill;
        slot.record.material.shine = 500;
        slot.name = GS::UniString(name);
        slot.deleted = deleted;
        materials.push_back(slot);
        return slot.record.header.index;
    }
};

}  // namespace testing_support
