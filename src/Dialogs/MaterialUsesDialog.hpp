#pragma once
// The list of the elements that show one palette entry's material (dialog 32510),
// opened by "Vis bruk" in the colour manager and in the painter palette: each
// element's ID (or, without one, its kind and a short form of its GUID), its kind and
// how many of its surfaces show the material, sorted by ID. "Lukk" closes it.

#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Dialogs/ListRow.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/SingleSelListBoxX.hpp"

namespace vinra::dialogs {

// The list's rows under its heads: ID, kind, surfaces.
std::vector<ListRow> MaterialUseRows(const std::vector<ElementUse>& users);

// The heading over the list: the entry's row on one line, then how much of the
// project shows it ("...: 7 flater i 3 elementer"; "...: ikke i bruk" for none).
std::u16string MaterialUsesHeading(const std::u16string& entry, const std::vector<ElementUse>& users);

class MaterialUsesDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog> {
public:
    static constexpr short resourceId = 32510;

    enum Item : short { closeItem = 1, headingItem = 2, listItem = 3 };

    // The window on the elements found for the entry whose row reads entry.
    MaterialUsesDialog(const std::u16string& entry, std::vector<ElementUse> users);

    void Init() override;
    // Runs the window until it is closed.
    void Run() { Panel().Invoke(); }

private:
    tessel::ac::dgx::IconCache iconCache;
    std::u16string entry;
    std::vector<ElementUse> users;
    tessel::ac::dgx::ButtonX closeButton;
    tessel::ac::dgx::LeftTextX heading;
    tessel::ac::dgx::SingleSelListBoxX<ListRow, 3> list;
};

// Finds the elements that show the material (a walk of the project) and shows them
// in the window; the entry's row text heads it. A host error throws TesselException
// before the window opens.
void ShowMaterialUses(API_AttributeIndex material, const std::u16string& entry);

}  // namespace vinra::dialogs
