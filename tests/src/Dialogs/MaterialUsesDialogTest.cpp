// The list of the elements that show a material (dialog 32510), on the projects the
// sessions open: an older catalogue's walls, window and curtain wall, and a project of
// every kind of element with openings and a curtain wall. Each row names the element
// by its ID (an element without one by its kind and a short GUID form), its kind and
// how many of its surfaces show the material, sorted by ID; "Lukk" closes the window.

#include "src/Dialogs/MaterialUsesDialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"
#include "tests/support/ProjectFixture.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace {

using host::sim::UserAction;
using vinra::dialogs::MaterialUsesDialog;
using Rows = std::vector<std::vector<std::u16string>>;

Rows CellsOf(const std::vector<vinra::dialogs::ListRow>& rows) {
    Rows cells;
    for (const auto& row : rows) cells.push_back(row.cells);
    return cells;
}

class MaterialUsesDialogTest : public testing_support::ProjectFixture {
protected:
    void Open(const char* name) {
        const std::string path = std::string(VINRA_SOURCE_DIR) + "/tests/e2e/projects/" + name;
        tools::session::OpenProject(host, tools::session::ReadProjectFile(path), elements, path);
    }
    Rows UsesOf(API_AttributeIndex material) {
        return CellsOf(vinra::dialogs::MaterialUseRows(vinra::ElementsUsing(material)));
    }

    tools::session::Elements elements;
};

TEST_F(MaterialUsesDialogTest, AnOlderCataloguesMaterialsListTheirWallsWindowAndCurtainWall) {
    Open("older-catalogue.json");
    struct Case {
        API_AttributeIndex material;
        Rows rows;
    };
    const Case cases[] = {
        // A curtain wall's frames and panels count one by one; its own surfaces, which
        // do not override the material, do not.
        {1, {{u"Fasade", u"Glassfasade", u"17"}, {u"Vegg", u"Vegg", u"2"}, {u"Vindu", u"Vindu", u"2"}}},
        {2, {{u"Vegg2", u"Vegg", u"3"}}},
        {3, {{u"Vegg", u"Vegg", u"1"}}},
        // The slab shows its own material: no material of the project.
        {4, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        EXPECT_EQ(UsesOf(c.material), c.rows);
    }
}

TEST_F(MaterialUsesDialogTest, EveryKindIsNamedAndOpeningsAndACurtainWallCountTheirParts) {
    Open("elements.json");
    const Rows hvit = UsesOf(2);
    // The places that show it, as the project file gives them (a morph by its faces, a
    // library part by its material parameters, a curtain wall by its frames and panels).
    EXPECT_EQ(hvit, (Rows{{u"Bjelke", u"Bjelke", u"1"},
                          {u"Dekke", u"Dekke", u"1"},
                          {u"Dør", u"Dør", u"1"},
                          {u"Fasade", u"Glassfasade", u"9"},
                          {u"Form", u"Form", u"2"},
                          {u"Lampe", u"Lampe", u"1"},
                          {u"Skall", u"Skall", u"1"},
                          {u"Søyle", u"Søyle", u"1"},
                          {u"Tak", u"Tak", u"1"},
                          {u"Takvindu", u"Takvindu", u"1"},
                          {u"Terreng", u"Terreng", u"1"},
                          {u"Vegg", u"Vegg", u"1"},
                          {u"Vindu", u"Vindu", u"1"}}));
    // The list counts what the painter's row counts.
    EXPECT_EQ(hvit.size(), vinra::CountMaterialUses(2).elements);
    std::size_t surfaces = 0;
    for (const auto& row : hvit) surfaces += std::stoul(std::string(row[2].begin(), row[2].end()));
    EXPECT_EQ(surfaces, vinra::CountMaterialUses(2).surfaces);
}

TEST_F(MaterialUsesDialogTest, NumbersInIdsSortByValueAndElementsWithoutAnIdComeLast) {
    const API_AttributeIndex tre = AddMaterial(u"Tre");
    for (const char* id : {"V10", "", "V2", "A", "V1", "V02"}) {
        host::sim::StoredElement wall = testing_support::StraightWall();
        wall.record.wall.surfaces[2] = {tre, 1};
        wall.elementID = id;
        host.AddElement(wall);
    }
    const Rows rows = UsesOf(tre);
    ASSERT_EQ(rows.size(), 6u);
    std::vector<std::u16string> ids;
    for (const auto& row : rows) ids.push_back(row[0]);
    const std::vector<API_Guid> guids = [&] {
        GS::Array<API_Guid> list;
        ACAPI_GetElemList(API_WallID, &list);
        return std::vector<API_Guid>(list.begin(), list.end());
    }();
    ASSERT_EQ(guids.size(), 6u);
    // The nameless wall, the second placed, by its kind and the first hex digits of its GUID.
    char shortGuid[9];
    std::snprintf(shortGuid, sizeof shortGuid, "%08X", static_cast<unsigned>(guids[1].time_low));
    const std::u16string nameless = u"Vegg {" + std::u16string(shortGuid, shortGuid + 8) + u"}";
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"A", u"V1", u"V02", u"V2", u"V10", nameless}));
}

TEST_F(MaterialUsesDialogTest, TheWindowShowsTheHeadingAndTheListAndLukkClosesIt) {
    Open("older-catalogue.json");
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    host::sim::WindowView seen;
    user.SetSupplier([&](DG::Impl::PanelState& panel) {
        if (!seen.items.empty()) return false;
        seen = host::sim::ViewWindow(panel.id);
        user.Perform(UserAction::Click(MaterialUsesDialog::closeItem, panel.id));
        return true;
    });
    vinra::dialogs::ShowMaterialUses(2, u"1385 Dyp honning\nInnevegg Helmatt G60");
    user.SetSupplier({});
    EXPECT_EQ(seen.title, u"Bruk av materialet");
    ASSERT_EQ(seen.items.size(), 3u);
    EXPECT_EQ(seen.items[0].text, u"Lukk");
    EXPECT_EQ(seen.items[1].text, u"1385 Dyp honning \u00B7 Innevegg Helmatt G60: 3 flater i 1 element");
    ASSERT_EQ(seen.items[2].rows.size(), 2u);
    EXPECT_EQ(seen.items[2].rows[0].cells, (std::vector<std::u16string>{u"ID", u"Type", u"Flater"}));
    EXPECT_FALSE(seen.items[2].rows[0].enabled);
    EXPECT_EQ(seen.items[2].rows[1].cells, (std::vector<std::u16string>{u"Vegg2", u"Vegg", u"3"}));
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(MaterialUsesDialog::resourceId), nullptr);
    // Without an element that shows it, the heading says so over an empty list.
    EXPECT_EQ(vinra::dialogs::MaterialUsesHeading(u"1001 Hvit\nTak G5", {}), u"1001 Hvit \u00B7 Tak G5: ikke i bruk");
}

}  // namespace
