// Finding the painter material a 3D material name, cut short by the host, stands for.

#include <gtest/gtest.h>

#include "src/Painting/ClickedSurface.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;
using testing_support::PaintName;

// Builds small material lists and checks which index the lookup returns for a cut name and a
// shine. The lookup compares the name up to and including its third separator, then the shine, and
// takes the first match in list order. The fixture must have loaded the name separator first,
// since the names are split at it.
std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> Material(const std::u16string& name, std::int16_t index,
                                                               std::int16_t shine) {
    auto material = std::make_shared<tessel::ac::SurfaceMaterialAttribute>();
    material->name = name;
    material->index = index;
    material->shine = shine;
    return material;
}

class PaletteIndexTest : public testing_support::ProjectFixture {};

TEST_F(PaletteIndexTest, FirstMaterialOfTheSameProductTextureAndShine) {
    const PaintMaterials materials{
        Material(PaintName({u"P1", u"TFINE", u"1001", u"Hvit", u"", u"Lum1", u"Innevegg", u"G5"}), 3, 500),
        Material(PaintName({u"P1", u"TFIN", u"1001", u"Hvit", u"", u"Lum1", u"Innevegg", u"G5"}), 4, 200),
        Material(PaintName({u"P1", u"TFIN", u"1002", u"Sort", u"", u"Lum1", u"Innevegg", u"G5"}), 7, 500),
        Material(PaintName({u"P1", u"TFIN", u"1001", u"Hvit", u"", u"Lum1", u"Innevegg", u"G5"}), 9, 500),
        Material(PaintName({u"P2", u"TFIN", u"1001", u"Hvit", u"", u"Lum1", u"Tak", u"G5"}), 11, 500),
    };
    // The host's 32-character cut of a name with colour 1001.
    const std::u16string cut = PaintName({u"P1", u"TFIN", u"1001", u"Hvit", u"S 0500-N"}).substr(0, 32);
    // TFINE at index 3 fails because the separator after TFIN is part of the comparison, and index
    // 4 has shine 200. Index 7 then wins over 9, although 9 has the colour asked for.
    EXPECT_EQ(PaletteIndexForMaterialName(cut, 500, materials), 7) << "a colour apart only: the first wins";
    EXPECT_EQ(PaletteIndexForMaterialName(cut, 200, materials), 4);
    EXPECT_EQ(PaletteIndexForMaterialName(cut, 100, materials), -1) << "no material of that shine";
    // The third field may be any text: x stands where a colour would, and product and texture
    // still lead to 11.
    EXPECT_EQ(PaletteIndexForMaterialName(PaintName({u"P2", u"TFIN", u"x"}), 500, materials), 11);
    EXPECT_EQ(PaletteIndexForMaterialName(PaintName({u"P3", u"TFIN", u"x"}), 500, materials), -1);
}

TEST_F(PaletteIndexTest, NamesWithFewerThanThreeSeparators) {
    const PaintMaterials materials{Material(PaintName({u"P1", u"TFIN", u"1001"}), 3, 500)};
    // The last name has ordinary spaces, which do not count as separators.
    for (const std::u16string& name : {std::u16string(u"Vinra\u00A0P1\u00A0TFIN"), std::u16string(u"Vinra"),
                                       std::u16string(), std::u16string(u"Vinra P1 TFIN 1001")})
        EXPECT_EQ(PaletteIndexForMaterialName(name, 500, materials), -1);
    // A third separator at the very end is enough, even with nothing after it.
    EXPECT_EQ(PaletteIndexForMaterialName(u"Vinra\u00A0P1\u00A0TFIN\u00A0", 500, materials), 3);
    EXPECT_EQ(PaletteIndexForMaterialName(u"Vinra\u00A0P1\u00A0TFIN\u00A0", 500, {}), -1);
}

}  // namespace
