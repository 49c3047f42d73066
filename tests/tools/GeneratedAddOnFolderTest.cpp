// The add-on folder catalogue-gen writes: with it as the add-on's folder, the add-on
// finds every image and master script template its catalogue needs.

#include <gtest/gtest.h>

#include "src/Catalogue/Color.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"
#include "src/Materials/MasterScript.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tests/support/CatalogueFixture.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

class GeneratedAddOnFolderTest : public testing_support::HostFixture {};

TEST_F(GeneratedAddOnFolderTest, AGeneratedCatalogueFindsEveryImageAndTemplate) {
    const tools::CatalogueSize size{20, 2, 3, 3, 2, 60};
    tools::WriteAddOnFolder(folder.string(), size);
    const auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    ASSERT_TRUE(db->IsLoaded());
    ASSERT_EQ(db->Variations().size(), tools::ExpectedVariations(size));

    testing_support::CapturedErrors errors;
    tessel::ac::dgx::IconCache icons(folder.string());
    for (const auto& product : db->Products())
        EXPECT_TRUE(icons.GetContentIcon(product->icon)) << product->icon;
    for (const char* prototype : {vinra::colorIconPrototype, vinra::dialogs::paletteSwatchPrototype})
        EXPECT_TRUE(icons.GetRGBRectangleIcon(prototype, {0.2, 0.4, 0.6, 33, 33})) << prototype;
    EXPECT_TRUE(icons.GetContentIcon("brush.png"));

    // A master script for every textured variation, from its template, without a word.
    boost::filesystem::create_directories(folder / "temp");
    std::uint32_t counter = 0;
    std::size_t textured = 0;
    for (const auto& v : db->Variations())
        if (v->texture->Id() != u"no") {
            ++textured;
            EXPECT_TRUE(vinra::WriteMasterScript(*v, (folder / "temp").string(), counter));
        }
    EXPECT_EQ(textured, 60u);  // the first chart's 30 elements, each in both its textures
    EXPECT_EQ(counter, textured);
    EXPECT_EQ(errors.Text(), "");
    EXPECT_TRUE(Report().empty());
}

}  // namespace
