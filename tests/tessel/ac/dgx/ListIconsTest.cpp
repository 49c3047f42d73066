// The toolkit's lists with the icons of a real icon cache on the installed add-on's
// image files: rows carry the cached icons, and refills of cached icons do no image work.

#include <gtest/gtest.h>

#include "host/sim/Host.hpp"  // InstalledAddOnFolder
#include "host/sim/ImageLibrary.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"
#include "tests/support/DialogFixture.hpp"

namespace {

// An empty picture sends a Paint down the swatch path of EntryFunctions::Image, and a file name
// sends it down the picture path, so one type serves both the list test and the popup test.
struct Paint {
    std::u16string name;
    tessel::ac::dgx::RGBRectangleData swatch;
    std::string picture;  // shown by popups, fitted into the item
};
using PaintRef = std::shared_ptr<Paint>;

}  // namespace

namespace tessel::ac::dgx {

// The toolkit's list and popup templates get a row's text and icon through this specialization, so
// it has to stand before the tests that instantiate them with PaintRef.
template <>
struct EntryFunctions<PaintRef> {
    static std::u16string Text(const PaintRef& paint) { return paint->name; }
    static std::shared_ptr<IIconOwner> Image(const PaintRef& paint, const EntryContext& context) {
        // The item's own size is passed as the box to fit into, so the same file can give
        // different icons for items of different sizes.
        if (!paint->picture.empty())
            return context.iconProvider->GetContentIcon(
                paint->picture, glm::tvec2<double>(context.itemWidth, context.itemHeight));
        return context.iconProvider->GetRGBRectangleIcon("color_icon_prototype_small.png", paint->swatch);
    }
};

}  // namespace tessel::ac::dgx

namespace {

class ListIconsTest : public testing_support::DialogFixture {
protected:
    // The first colour component runs 0, 0.25, 0.5, 0.75, 1, so the five rows need five different
    // 33 x 33 swatches although they share one name.
    ListIconsTest() {
        for (int i = 0; i < 5; ++i)
            paints.push_back(std::make_shared<Paint>(Paint{u"Farge", {i / 4.0, 0.5, 0.25, 33, 33}, ""}));
    }

    tessel::ac::dgx::IconCache cache{host::sim::InstalledAddOnFolder()};
    DG::ModalDialog dialog{1, 100, 1};
    std::vector<PaintRef> paints;
};

TEST_F(ListIconsTest, RefillsOfCachedIconsDoNoImageWork) {
    tessel::ac::dgx::SingleSelListViewX<PaintRef> list(dialog, 3, &cache);
    tessel::ac::dgx::Refill(list, paints, false);
    // This is a reference into the dialog's state, so it shows the rows after later refills too;
    // item 3 sits at index 2.
    const auto& rows = dialog.State().items[2].rows;
    ASSERT_EQ(rows.size(), 5u);
    // The icons are copied out because the refills below replace what the rows reference shows.
    std::vector<DG::Icon> first;
    for (const auto& row : rows) first.push_back(row.icon);
    ASSERT_NE(first[0].GetImage(), nullptr);
    EXPECT_EQ(first[0].GetImage()->GetWidth(), 33);
    EXPECT_NE(first[0], first[1]);

    // The first fill had to make the images, so the counters start again here and cover the two
    // refills alone.
    host::sim::ImageLibrary::ResetCounters();
    tessel::ac::dgx::Refill(list, paints, false);
    tessel::ac::dgx::Refill(list, paints, false);
    const host::sim::ImageCounters& counters = host::sim::ImageLibrary::Counters();
    EXPECT_EQ(counters.decodes, 0u);
    EXPECT_EQ(counters.imagesMade, 0u);
    EXPECT_EQ(counters.drawings, 0u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].icon, first[i]) << i;  // the same images
}

TEST_F(ListIconsTest, PopUpImagesAreFittedIntoTheItem) {
    tessel::ac::dgx::PopUpX<PaintRef> popUp(dialog, 2, &cache);                          // 150 x 23
    popUp.Append(std::make_shared<Paint>(Paint{u"Tak", {}, "tak_og_vegg.png"}), false);  // 80 x 80
    popUp.Append(std::make_shared<Paint>(Paint{u"Pensel", {}, "brush.png"}), false);     // 24 x 24
    const auto& rows = dialog.State().items[1].rows;
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_NE(rows[0].icon.GetImage(), nullptr);
    // The item's height is the limit: 80 x 80 shrinks by 23/80 to 23 x 23, where the width alone
    // would have allowed 150.
    EXPECT_EQ(rows[0].icon.GetImage()->GetWidth(), 23);
    EXPECT_EQ(rows[0].icon.GetImage()->GetHeight(), 23);
    // The 24 x 24 image shrinks by 23/24, so even one pixel too many is fitted.
    EXPECT_EQ(rows[1].icon.GetImage()->GetHeight(), 23);
    EXPECT_EQ(rows[1].icon.GetImage()->GetWidth(), 23);
}

}  // namespace
