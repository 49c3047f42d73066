/*
 * Shows in a modal window which elements use one material and on how many surfaces.
 * ShowMaterialUses gathers the uses first, then builds the dialog, whose constructor runs Init to
 * fill the heading and list from them; Run then holds until the window closes. The row and heading
 * functions need no window.
 */
#include "src/Dialogs/MaterialUsesDialog.hpp"

#include <array>
#include <utility>

#include "tessel/ac/interop/CommandGuard.hpp"

namespace vinra::dialogs {

namespace {

// The columns' widths, from the left: ID, kind, surfaces.
constexpr std::array<short, 3> columns{260, 150, 88};

std::u16string Number(std::size_t n) {
    // Decimal digits are all ASCII, so widening each char to char16_t keeps the text.
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::vector<ListRow> MaterialUseRows(const std::vector<ElementUse>& users) {
    std::vector<ListRow> rows;
    rows.reserve(users.size());
    for (const ElementUse& use : users)
        rows.push_back({{ElementLabel(use), ElementKindWord(use.type), Number(use.surfaces)}});
    return rows;
}

std::u16string MaterialUsesHeading(const std::u16string& entry, const std::vector<ElementUse>& users) {
    MaterialUse total;
    total.elements = users.size();
    for (const ElementUse& use : users) total.surfaces += use.surfaces;
    std::u16string line = entry;
    // Each search resumes where the last break stood; the inserted text holds no line break, so
    // the loop ends. "A\nB" becomes "A · B".
    for (std::size_t at = line.find(u'\n'); at != std::u16string::npos; at = line.find(u'\n', at))
        line.replace(at, 1, u" \u00B7 ");
    return line + u": " + (users.empty() ? UsesText(total) : PlacesText(total));
}

MaterialUsesDialog::MaterialUsesDialog(const std::u16string& entry, std::vector<ElementUse> users)
    : DialogX(resourceId, &iconCache),
      entry(entry),
      users(std::move(users)),
      closeButton(Panel(), closeItem, &iconCache),
      heading(Panel(), headingItem, &iconCache),
      list(Panel(), listItem, &iconCache) {
    // Called in the body, once the controls that Init fills are constructed.
    Init();
}

void MaterialUsesDialog::Init() {
    SetColumns(list, columns);
    heading.SetText(MaterialUsesHeading(entry, users));
    AppendHeads(list, {u"ID", u"Type", u"Flater"});
    for (ListRow& row : MaterialUseRows(users)) list.Append(std::move(row), true);
    closeButton.onClick = [this] {
        tessel::ac::interop::RunAtHandlerEdge([this] { Panel().PostCloseRequest(DG::Accept); });
    };
}

void ShowMaterialUses(API_AttributeIndex material, const std::u16string& entry) {
    MaterialUsesDialog dialog(entry, ElementsUsing(material));
    dialog.Run();
}

}  // namespace vinra::dialogs
