// Random walks through the colour manager as a person clicks, types and pages in it:
// after every step the add button acts only on the one colour the grid shows
// selected, ungreyed and with a label, with a gloss and a product selected; an add
// puts that colour's variation into the palette list; a search that chose nothing
// says why under the field; and no handler fails.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tessel/TextConversion.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"

namespace {

using host::sim::UserAction;

using namespace testing_support::colorManagerItems;

// Names, numbers, NCS codes in their forms, texts that match nothing, typed colours
// near and far from every colour, and the empty text.
const std::vector<std::u16string> searchTexts = {
    u"",
    u"mose",
    u"MOSE",
    u"zzz",
    u"hvit",
    u"1007",
    u"grå",
    u"S 0500-N",
    u"NCS S 4426-Y80R",
    u"ncs s4426-y80r",
    u"S 4426-Y80R",
    u"S 1050-Y90R",
    u"s 0502",
    u"#B5533A",
    u"#F80",
    u"20 20 20",
    u"rgb(255, 255, 255)",
    u"#1E5A8C",
};

struct WalkCase {
    const char* name;
    bool shipped;  // the shipped catalogue, else the fixture's small one
    unsigned seed;
};

class ColorManagerWalkTest : public testing_support::ColorManagerDialogFixture,
                             public ::testing::WithParamInterface<WalkCase> {
protected:
    std::mt19937 random{GetParam().seed};

    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    // A row of the item a person can choose (enabled, and in the grid one with a label), or 0.
    short AnyRow(short item, bool labelled = false) {
        std::vector<short> rows;
        const auto view = View(item);
        for (std::size_t i = 0; i < view.rows.size(); ++i)
            if (view.rows[i].enabled && (!labelled || !view.rows[i].text.empty()))
                rows.push_back(static_cast<short>(i + 1));
        return rows.empty() ? 0 : rows[Below(rows.size())];
    }

    // One step; a description of it for the trace, empty when the step could not be done.
    std::string Step() {
        auto choose = [&](short item, bool labelled = false) -> std::string {
            const short row = AnyRow(item, labelled);
            if (row == 0 || !Item(item).enabled) return {};
            Run({UserAction::ChooseRow(item, row)});
            return "choose " + std::to_string(item) + " #" + std::to_string(row);
        };
        switch (Below(12)) {
            case 0: return choose(paintTypeItem);
            case 1: return choose(chartItem);
            case 2: return choose(textureItem);
            case 3:
            case 4: return choose(gridItem, true);
            case 5: return choose(glossItem);
            case 6: return choose(productItem);
            case 7:
            case 8: {
                const std::u16string& text = searchTexts[Below(searchTexts.size())];
                Run({UserAction::Type(searchItem, text)});
                return "type 10 \"" + tessel::ToUtf8(text) + "\"";
            }
            case 9: return choose(displayModeItem);
            case 10: {
                const Int32 maximum = Item(scrollBarItem).maximum;
                if (maximum < 1) return {};
                const Int32 value = 1 + static_cast<Int32>(Below(static_cast<std::size_t>(maximum)));
                Run({UserAction::Scroll(scrollBarItem, value)});
                return "scroll 14 " + std::to_string(value);
            }
            default: {
                if (!Item(addItem).enabled) return {};
                const std::u16string chosen = SelectedText(gridItem);
                const std::size_t before = controller->palette.size();
                Run({UserAction::Click(addItem),
                     UserAction::Click(Below(2) == 0 ? listModeItem : iconModeItem)});
                // The variation added, or one already listed, is of the colour selected.
                if (controller->palette.size() == before + 1) {
                    EXPECT_EQ(controller->palette.back()->color->GetLabel(), chosen);
                } else {
                    EXPECT_EQ(controller->palette.size(), before);
                }
                return "click 17";
            }
        }
    }

    void CheckWindow(const std::string& trace) {
        SCOPED_TRACE(trace);
        if (Item(addItem).enabled) {
            std::size_t selected = 0;
            for (const auto& row : View(gridItem).rows)
                if (row.selected) {
                    ++selected;
                    EXPECT_TRUE(row.enabled) << "add enabled on a greyed colour";
                    EXPECT_FALSE(row.text.empty()) << "add enabled on a blank cell";
                }
            EXPECT_EQ(selected, 1u) << "add enabled with no colour selected in the grid";
            EXPECT_NE(SelectedText(glossItem), u"(none)");
            EXPECT_NE(SelectedText(productItem), u"(none)");
            // The lists are the selected colour's.
            ASSERT_TRUE(controller->color);
            EXPECT_EQ(controller->color->GetLabel(), SelectedText(gridItem));
        }
        // A search that chose nothing on a chart with colours says what happened.
        const bool chartHasColours = controller->colorChart && !controller->colorChart->Rows().empty() &&
                                     !controller->colorChart->Rows().front().empty();
        if (!View(searchItem).text.empty() && !controller->color && chartHasColours) {
            EXPECT_FALSE(View(noteItem).text.empty())
                << "a search without a choice and without a note: " << tessel::ToUtf8(View(searchItem).text);
        }
    }
};

TEST_P(ColorManagerWalkTest, AddActsOnlyOnTheOneSelectedVisibleUngreyedColour) {
    if (GetParam().shipped) {
        std::ifstream in(std::string(VINRA_SOURCE_DIR) + "/data/vinra_product_db.xml", std::ios::binary);
        ASSERT_TRUE(in.is_open());
        WriteFile("vinra_product_db.xml",
                  std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    Open();
    ASSERT_TRUE(dialog->IsReady());
    const std::size_t reportBefore = host.SessionReport().size();
    std::string trace;
    CheckWindow(trace);
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        const std::string done = Step();
        if (done.empty()) continue;
        trace += done + "\n";
        CheckWindow(trace);
        // A failure in a handler is reported as the command guard reports it.
        ASSERT_EQ(host.SessionReport().size(), reportBefore) << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, ColorManagerWalkTest,
                         ::testing::Values(WalkCase{"SmallCatalogue1", false, 1},
                                           WalkCase{"SmallCatalogue2", false, 2},
                                           WalkCase{"ShippedCatalogue1", true, 11},
                                           WalkCase{"ShippedCatalogue2", true, 12}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

}  // namespace
