// The paint schedule's window as a person reads it: every column head shows whole in
// its column, measured in the font the window pictures draw list rows in.

#include <gtest/gtest.h>

#include <string>

#include "host/sim/DialogManager.hpp"
#include "src/Controllers/PaintScheduleController.hpp"
#include "src/Dialogs/PaintScheduleDialog.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"
#include "tests/support/PictureText.hpp"

namespace {

using Schedule = vinra::dialogs::PaintScheduleDialog;

class PaintScheduleDialogTest : public testing_support::ColorManagerDialogFixture {};

void ExpectHeadsFit(short item) {
    DG::Impl::PanelState& panel = host::sim::DialogManager::Instance().Get(Schedule::resourceId);
    const DG::Impl::ItemState& list = host::sim::DialogManager::GetItem(panel, item);
    ASSERT_FALSE(list.rows.empty());
    const host::sim::RowState& heads = list.rows.front();
    ASSERT_EQ(heads.cells.size(), list.tabFields.size());
    for (std::size_t t = 0; t < heads.cells.size(); ++t) {
        const host::sim::TabFieldState& tab = list.tabFields[t];
        // A cell's text keeps 3 pixels from each edge of its column.
        EXPECT_LE(testing_support::RowTextWidth(heads.cells[t].text), tab.end - tab.begin - 6)
            << "item " << item << " column " << t + 1 << " \"" << tessel::ToUtf8(heads.cells[t].text) << "\"";
    }
}

TEST_F(PaintScheduleDialogTest, EveryColumnHeadShowsWhole) {
    vinra::PaintScheduleController controller("vinra_product_db.xml");
    Schedule dialog(controller);
    ExpectHeadsFit(Schedule::scheduleListItem);
    ExpectHeadsFit(Schedule::othersListItem);
}

}  // namespace
