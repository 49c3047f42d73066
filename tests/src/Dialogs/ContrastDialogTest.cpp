// The contrast window as a person reads it, on the installed add-on and its catalogue:
// each suggestion shows whole, the product and gloss that "Legg til paletten" takes
// included.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/sim/DialogManager.hpp"
#include "src/Contrast/ContrastCheck.hpp"
#include "src/Controllers/ContrastController.hpp"
#include "src/Controllers/PaletteAdditions.hpp"
#include "src/Dialogs/ContrastDialog.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ContrastScene.hpp"
#include "tests/support/PictureText.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using testing_support::PaintName;

class ContrastDialogTest : public testing_support::ProjectFixture {
protected:
    ContrastDialogTest() {
        host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
        vinra::ForgetContrastVerdicts();
    }
    ~ContrastDialogTest() override { vinra::TakePaletteAdditions(); }

    API_AttributeIndex Paint(std::initializer_list<std::u16string> fields, int r, int g, int b) {
        const API_AttributeIndex index = AddMaterial(PaintName(fields));
        host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = {
            r / 255.0, g / 255.0, b / 255.0};
        return index;
    }
};

TEST_F(ContrastDialogTest, EverySuggestionShowsWhole) {
    // The demo's failing pair: a 1385 Dyp honning door in a 1035 Mose wall.
    const API_AttributeIndex mose =
        Paint({u"P110", u"Tno", u"1035", u"Mose", u"S 4418-G60Y", u"Lum28.62", u"Innevegg Helmatt", u"G05"}, 129,
              155, 75);
    const API_AttributeIndex honning = Paint(
        {u"P110", u"Tno", u"1385", u"Dyp honning", u"S 3435-Y20R", u"Lum44.71", u"Innevegg Helmatt", u"G10"}, 222,
        170, 69);
    testing_support::WallWithDoor(host, mose, honning);

    vinra::ContrastController controller("vinra_product_db.xml");
    vinra::dialogs::ContrastDialog dialog(controller);
    ASSERT_EQ(controller.Suggestions().size(), 3u);
    DG::Impl::PanelState& panel = host::sim::DialogManager::Instance().Get(vinra::dialogs::contrastDialogId);
    const DG::Impl::ItemState& list =
        host::sim::DialogManager::GetItem(panel, vinra::dialogs::ContrastDialog::suggestionListItem);
    ASSERT_EQ(list.rows.size(), 3u);
    ASSERT_LE(static_cast<int>(list.rows.size()) * list.cellHeight, list.rect.height - 2) << "no scroll bar";
    // A row of a list view in list mode: its swatch (as high as the row), then its text,
    // one line for each line break.
    const double textWidth = list.rect.width - 2 - (2 + list.cellHeight - 2 + 6) - 2;
    for (const host::sim::RowState& row : list.rows) {
        EXPECT_NE(row.text.find(u"Innevegg Helmatt"), std::u16string::npos) << tessel::ToUtf8(row.text);
        for (std::size_t begin = 0;;) {
            const std::size_t end = row.text.find(u'\n', begin);
            const std::u16string line = row.text.substr(begin, end == std::u16string::npos ? end : end - begin);
            EXPECT_LE(testing_support::RowTextWidth(line), textWidth) << tessel::ToUtf8(line);
            if (end == std::u16string::npos) break;
            begin = end + 1;
        }
    }
}

}  // namespace
