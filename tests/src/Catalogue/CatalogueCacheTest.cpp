// The catalogue kept between openings: taken again while its file is the one it was
// read from, read again whenever the file changed on disk, never kept when it did not
// load or when its file changed too lately for the file system's clock to tell.

#include "src/Catalogue/CatalogueCache.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <boost/filesystem.hpp>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "tests/support/CatalogueFixture.hpp"

namespace {

using testing_support::loadFailedAlert;
using vinra::CatalogueCache;

// One colour whose name is the text given (four letters, so that the size stays).
std::string Catalogue(const std::string& name) {
    return R"(<Root><Localization><Localization id="1001" no=")" + name +
           R"("/><Localization id="P1" no="Produkt"/></Localization><Textures><Texture id="no" no="Ingen"/>)"
           R"(</Textures><ColorCharts><ColorChart id="C1" no="Kart" type="interior" texture="no"/></ColorCharts>)"
           R"(<Colors><Color id="1001" r="1" g="2" b="3" ncs="S 0500-N" luminance="9"/></Colors>)"
           R"(<Glosses><Gloss id="G5" no="Helmatt"/></Glosses><Products><Product id="P1"/></Products>)"
           R"(<Variations><ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001")"
           R"( produkter="P1"/></Variations></Root>)";
}

class CatalogueCacheTest : public testing_support::HostFixture {
protected:
    CatalogueCacheTest() { CatalogueCache::Drop(); }
    ~CatalogueCacheTest() override { CatalogueCache::Drop(); }

    std::string Path() const { return (folder / file).string(); }
    // The file's modification time set to seconds ago, to the nanosecond given.
    void Modified(long secondsAgo, long nanoseconds = 0) {
        const struct timespec times[2] = {{std::time(nullptr) - secondsAgo, nanoseconds},
                                          {std::time(nullptr) - secondsAgo, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
    }
    std::u16string ColourName() { return std::u16string(CatalogueCache::Open(file)->FindColor(u"1001")->Name()); }

    const std::string file = "vinra_product_db.xml";
};

TEST_F(CatalogueCacheTest, AnUnchangedFileIsNotReadAgain) {
    WriteFile(file, Catalogue("Hvit"));
    Modified(60);
    const auto first = CatalogueCache::Open(file);
    ASSERT_TRUE(first->IsLoaded());
    EXPECT_EQ(CatalogueCache::Open(file), first);
    EXPECT_TRUE(Report().empty());

    CatalogueCache::Drop();
    EXPECT_NE(CatalogueCache::Open(file), first) << "read again after it was dropped";
}

// Each change keeps the file's size, and all but the last its inode.
TEST_F(CatalogueCacheTest, AFileChangedOnDiskIsReadAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool keptAfter;  // whether the catalogue read after the change is kept
    };
    const Case cases[] = {
        {"written over, modified a second later",
         [&] {
             WriteFile(file, Catalogue("Sort"));
             Modified(59);
         },
         true},
        {"written over, modified a nanosecond later",
         [&] {
             WriteFile(file, Catalogue("Sort"));
             Modified(60, 1);
         },
         true},
        {"written over just now",
         [&] { WriteFile(file, Catalogue("Sort")); },
         false},
        {"replaced by another file of the same time",
         [&] {
             WriteFile("new.xml", Catalogue("Sort"));
             const struct timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, (folder / "new.xml").c_str(), times, 0), 0);
             ASSERT_EQ(std::rename((folder / "new.xml").c_str(), Path().c_str()), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueCache::Drop();
        WriteFile(file, Catalogue("Hvit"));
        Modified(60);
        ASSERT_EQ(ColourName(), u"Hvit");
        ASSERT_EQ(ColourName(), u"Hvit");
        c.change();
        EXPECT_EQ(ColourName(), u"Sort");
        const auto read = CatalogueCache::Open(file);
        EXPECT_EQ(CatalogueCache::Open(file) == read, c.keptAfter);
    }
}

// A catalogue that did not load is read, and reported, at every opening.
TEST_F(CatalogueCacheTest, AFailedLoadIsNeverKept) {
    std::string broken = Catalogue("Hvit");  // the product's name missing
    broken.replace(broken.find(R"(<Localization id="P1" no="Produkt"/>)"),
                   std::string(R"(<Localization id="P1" no="Produkt"/>)").size(), "");
    WriteFile(file, broken);
    Modified(60);
    const auto first = CatalogueCache::Open(file);
    ASSERT_FALSE(first->IsLoaded());
    const std::size_t reported = Report().size();
    ASSERT_GE(reported, 2u);
    EXPECT_EQ(Report().back(), std::make_pair(std::string(loadFailedAlert), true));
    const auto second = CatalogueCache::Open(file);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_EQ(Report().size(), 2 * reported) << "reported again";

    EXPECT_THROW(CatalogueCache::Open("missing.xml"), std::exception) << "a file missing fails as a read does";
}

}  // namespace
