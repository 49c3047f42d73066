// The pictures that ship with the add-on: every image file the shipped catalogue
// names lies in data/Icons and decodes, and the dialog images have the sizes of
// their dialog items.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/Color.hpp"
#include "tessel/Files.hpp"
#include "tessel/ac/dgx/IconCache.hpp"

namespace {

const std::string dataFolder = VINRA_SOURCE_DIR "/data";

// The image names of the shipped catalogue: those of the records the add-on loads,
// and every "@icon" the file states (of withheld records too).
std::set<std::string> CatalogueImageNames() {
    host::sim::Host host;
    host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
    host.SetOwnLocation(host::sim::AddOnFileIn(dataFolder));
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    EXPECT_TRUE(db->IsLoaded());
    std::set<std::string> names;
    auto add = [&](const auto& records) {
        for (const auto& record : records)
            if (record && !record->icon.empty()) names.insert(record->icon);
    };
    add(db->Products());
    add(db->ColorCharts());
    add(db->Textures());
    add(db->Colors());
    for (const auto& chart : db->ColorCharts())
        for (const vinra::ColorRow& row : chart->Rows()) add(row);  // withheld colours' blanks as well

    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((dataFolder + "/vinra_product_db.xml").c_str()));
    for (const pugi::xpath_node& found : document.select_nodes("//@icon"))
        names.insert(found.attribute().value());
    return names;
}

TEST(IconFilesTest, EveryImageTheShippedCatalogueNamesIsThere) {
    std::set<std::string> names = CatalogueImageNames();
    EXPECT_GE(names.size(), 8u);
    EXPECT_EQ(names.count(vinra::colorIconPrototype), 1u);
    names.insert("brush.png");
    names.insert("color_icon_prototype_small.png");

    tessel::ac::dgx::IconCache cache(dataFolder);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto icon = cache.GetContentIcon(name);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->GetIcon().GetImage(), nullptr);
        EXPECT_FALSE(icon->GetIcon().GetImage()->IsEmpty()) << "does not decode";
    }
}

TEST(IconFilesTest, DialogImagesHaveTheSizesOfTheirItems) {
    struct Case {
        int number, width, height;
    };
    const Case cases[] = {{500, 22, 22}, {501, 896, 65}, {502, 130, 90}, {503, 21, 21},
                          {504, 21, 21}, {505, 86, 65},  {506, 224, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::unique_ptr<std::byte[]> bytes;
        std::size_t length = 0;
        tessel::ReadWholeFile(VINRA_SOURCE_DIR "/resources/Images/" + std::to_string(c.number) + ".png",
                              bytes, length);
        GX::Image image(bytes.get(), length, GX::pngEncoding);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

}  // namespace
