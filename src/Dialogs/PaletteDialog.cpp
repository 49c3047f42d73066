#include "src/Dialogs/PaletteDialog.hpp"

#include <exception>
#include <map>
#include <set>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"  // the swatches of both palette lists
#include "src/Dialogs/MakerWebPage.hpp"
#include "src/Dialogs/MaterialUsesDialog.hpp"
#include "src/Dialogs/PartChoiceDialog.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Painting/PaintElements.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"

namespace vinra {

bool painterIconMode = false;

}  // namespace vinra

namespace {

// Resource string lists of the palette.
constexpr short paintMethodList = 17778;  // 1 "Bare klikket overflate", 2 "Hele elementet"
constexpr short paintButtonList = 17781;  // 1 "Male", 2 "Avslutt Male"

const char* const paintMethodImage = "brush.png";

// The material list's cell sizes by view mode.
constexpr short listCellWidth = 200, listCellHeight = 48;
// An icon cell holds the swatch and, under it, the text that tells the rows apart.
constexpr short iconCellWidth = 100, iconCellHeight = 72;

// The product names the list's rows show with their ids: those that come with two ids.
std::set<std::u16string> sharedProductNames;
// The controller whose counts of uses the rows show in list mode: the one last shown.
const vinra::PaletteController* rowUses = nullptr;

}  // namespace

namespace tessel::ac::dgx {

std::u16string EntryFunctions<std::shared_ptr<SurfaceMaterialAttribute>>::Text(
    const std::shared_ptr<SurfaceMaterialAttribute>& material) {
    if (material == nullptr) return {};
    std::u16string text = vinra::dialogs::PaletteRowText(material->name, vinra::nameSeparator,
                                                         vinra::painterIconMode, sharedProductNames);
    // As the colour manager's rows show it, on a line of its own that the row's end
    // cannot cut; an icon's one short line has no room for it.
    if (!vinra::painterIconMode && rowUses != nullptr) text += u"\n" + vinra::UsesText(rowUses->UsesOf(*material));
    return text;
}

std::shared_ptr<IIconOwner> EntryFunctions<std::shared_ptr<SurfaceMaterialAttribute>>::Image(
    const std::shared_ptr<SurfaceMaterialAttribute>& material, const EntryContext& context) {
    if (material == nullptr || context.iconProvider == nullptr) return nullptr;
    const double size = vinra::painterIconMode ? vinra::dialogs::paletteIconSwatchSize
                                               : vinra::dialogs::paletteListSwatchSize;
    const RGBColor& color = material->surfaceColor;
    return context.iconProvider->GetRGBRectangleIcon(vinra::dialogs::paletteSwatchPrototype,
                                                     {color.red, color.green, color.blue, size, size});
}

std::u16string EntryFunctions<vinra::PaintMethod>::Text(const vinra::PaintMethod& method) {
    switch (method) {
        case vinra::PaintClickedSurface: return interop::ResourceString(paintMethodList, 1).ToU16();
        case vinra::PaintWholeElement: return interop::ResourceString(paintMethodList, 2).ToU16();
    }
    throw TesselException("Unknown paint method!");
}

std::shared_ptr<IIconOwner> EntryFunctions<vinra::PaintMethod>::Image(const vinra::PaintMethod& method,
                                                                      const EntryContext& context) {
    if (method != vinra::PaintClickedSurface && method != vinra::PaintWholeElement)
        throw TesselException("Unknown paint method!");
    if (context.iconProvider == nullptr) return nullptr;
    return context.iconProvider->GetContentIcon(paintMethodImage,
                                                glm::tvec2<double>(context.itemWidth, context.itemHeight));
}

}  // namespace tessel::ac::dgx

namespace vinra::dialogs {

namespace {

// Vinra, product id, "T" + texture id, colour code, colour name, NCS code, lightness,
// product name, gloss id: the fields a paint material's name is made of; none for a
// name of fewer fields or another maker.
std::vector<std::u16string> PaintFields(const std::u16string& name, const std::u16string& separator) {
    std::vector<std::u16string> fields =
        separator.empty() ? std::vector<std::u16string>{} : SplitName(name, separator);
    if (fields.size() < 9 || fields[0] != makerWord) return {};
    return fields;
}

}  // namespace

std::set<std::u16string> SharedProductNames(const std::vector<std::u16string>& names,
                                            const std::u16string& separator) {
    std::map<std::u16string, std::u16string> idOfName;
    std::set<std::u16string> shared;
    for (const std::u16string& name : names) {
        const std::vector<std::u16string> fields = PaintFields(name, separator);
        if (fields.empty()) continue;
        const auto [known, added] = idOfName.emplace(fields[fields.size() - 2], fields[1]);
        if (!added && known->second != fields[1]) shared.insert(known->first);
    }
    return shared;
}

std::u16string PaletteRowText(const std::u16string& name, const std::u16string& separator, bool iconMode,
                              const std::set<std::u16string>& productNamesShared) {
    // A colour name may hold the separator itself; it takes the fields between code and NCS.
    const std::vector<std::u16string> fields = PaintFields(name, separator);
    const std::size_t n = fields.size();
    if (n == 0) return iconMode ? std::u16string() : name;
    const std::u16string& product = fields[1];
    const std::u16string texture = fields[2].size() > 1 ? fields[2].substr(1) : std::u16string();
    const std::u16string& code = fields[3];
    std::u16string colour = fields[4];
    for (std::size_t i = 5; i + 4 < n; ++i) colour += u" " + fields[i];
    const std::u16string& productName = fields[n - 2];
    const std::u16string& gloss = fields[n - 1];
    // A texture other than the plain one ("no") is named, as it tells two rows apart too.
    const std::u16string textured = texture.empty() || texture == u"no" ? std::u16string() : u" " + texture;
    if (iconMode) return code + u" " + product + u" " + gloss + textured;
    // A product name that two products of the list carry comes with its id.
    const std::u16string productLabel =
        productNamesShared.count(productName) != 0 ? productName + u" (" + product + u")" : productName;
    return code + u" " + colour + u"\n" + productLabel + u" " + gloss + textured;
}

PaletteDialog::PaletteDialog(PaletteController& controller)
    : DialogX(resourceId, &iconCache),
      controller(&controller),
      listModeIcon(Panel(), listModeItem, &iconCache),
      iconModeIcon(Panel(), iconModeItem, &iconCache),
      materialList(Panel(), materialListItem, &iconCache),
      addColorsButton(Panel(), addColorsItem, &iconCache),
      methodLabel(Panel(), methodLabelItem, &iconCache),
      methodPopUp(Panel(), methodPopUpItem, &iconCache),
      paintButton(Panel(), paintItem, &iconCache),
      logo(Panel(), logoItem, &iconCache),
      usesButton(Panel(), usesItem, &iconCache) {
    controller.view = this;
    try {
        // Emptied, rescanned, the first material current, and the list refilled.
        controller.Refresh();
        Init();
    } catch (...) {
        // A palette that never was completed must not stay the controller's view.
        controller.view = nullptr;
        throw;
    }
    Panel().SetStatus(0);
    Panel().BeginEventProcessing();
}

PaletteDialog::~PaletteDialog() {
    if (controller->view == this) controller->view = nullptr;
    if (rowUses == controller) rowUses = nullptr;
}

void PaletteDialog::Init() {
    methodPopUp.Append(PaintWholeElement, false);
    methodPopUp.Append(PaintClickedSurface, false);
    SetListMode(true);
    controller->SetPaintMethod(PaintClickedSurface);
    methodPopUp.Select(PaintClickedSurface);
    if (controller->currentMaterial != nullptr) materialList.Select(controller->currentMaterial);
    paintingActive = false;
    EnableAfterInput();
    BindHandlers();
}

void PaletteDialog::BindHandlers() {
    listModeIcon.onClick = [this] { AtHostEdge([this] { SetListMode(true); }); };
    iconModeIcon.onClick = [this] { AtHostEdge([this] { SetListMode(false); }); };
    materialList.onChange = [this](const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>& material) {
        AtHostEdge([this, material] {
            controller->SelectMaterial(material);
            ShowInputState();
        });
    };
    addColorsButton.onClick = [this] { AtHostEdge([this] { controller->OpenColorManager(); }); };
    methodPopUp.onChange = [this](const PaintMethod& method) {
        AtHostEdge([this, method] { controller->SetPaintMethod(method); });
    };
    paintButton.onClick = [this] { AtHostEdge([this] { Paint(); }); };
    logo.onClick = [this] { AtHostEdge([] { OpenMakerWebPage(); }); };
    usesButton.onClick = [this] { AtHostEdge([this] { ShowUses(); }); };
    onCloseRequest = [this] { return Hide(); };
}

void PaletteDialog::SetListMode(bool listMode) {
    painterIconMode = !listMode;
    materialList.SetViewMode(listMode ? DG::ListMode : DG::IconMode);
    materialList.SetItemWidth(listMode ? listCellWidth : iconCellWidth);
    materialList.SetItemHeight(listMode ? listCellHeight : iconCellHeight);
    const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> before = materialList.GetSelected();
    controller->Refresh();
    if (before == nullptr) return;
    // The first material of the rescan with the earlier selection's name; without one
    // (renamed or deleted meanwhile) the rescan's own current material stays.
    for (const auto& material : controller->materials) {
        if (material->name != before->name) continue;
        controller->currentMaterial = material;
        materialList.Select(material);
        return;
    }
}

void PaletteDialog::Paint() {
    if (paintingActive) {
        // The paint command waits for a click; the cancelled input ends it.
        ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr);
    } else {
        paintButton.SetText(tessel::ac::interop::ResourceString(paintButtonList, 2).ToU16());
        paintingActive = true;
        ShowInputState();
        PaintElements(*controller, AskWhichPartInDialog);
    }
    EndPainting();
}

void PaletteDialog::EndPainting() {
    paintingActive = false;
    // The paint command has returned: the point input it asked for is over.
    waitingForInput = false;
    paintButton.SetText(tessel::ac::interop::ResourceString(paintButtonList, 1).ToU16());
    ShowInputState();
}

void PaletteDialog::AtHostEdge(const std::function<void()>& handler) {
    if (tessel::ac::interop::RunAtHandlerEdge(handler)) return;
    // Any undoable step the failure cut short has been rolled back by the host.
    try {
        EndPainting();
    } catch (...) {
        // Without its resource strings the button keeps its text; painting is off.
        paintingActive = false;
    }
}

void PaletteDialog::DisableForInput() {
    waitingForInput = true;
    ShowInputState();
}

void PaletteDialog::EnableAfterInput() {
    waitingForInput = false;
    ShowInputState();
}

void PaletteDialog::ShowInputState() {
    const bool hasMaterials = !controller->materials.empty();
    if (waitingForInput || paintingActive) {
        DisableItems();
        logo.Enable();
        // While painting the button stops it; otherwise it can start painting only
        // with a material to paint with.
        paintButton.SetEnabled(paintingActive || hasMaterials);
        return;
    }
    EnableItems();
    methodPopUp.SetEnabled(hasMaterials);
    paintButton.SetEnabled(hasMaterials);
    const auto& current = controller->currentMaterial;
    usesButton.SetEnabled(hasMaterials && current != nullptr && controller->UsesOf(*current).elements > 0);
}

void PaletteDialog::ShowUses() {
    const auto current = controller->currentMaterial;
    if (current == nullptr) return;
    ShowMaterialUses(current->index, PaletteRowText(current->name, nameSeparator, false, sharedProductNames));
}

void PaletteDialog::ShowPalette() {
    Panel().Activate();
    Panel().Show(DG::DefaultPosition);
    Panel().BringToFront();
}

void PaletteDialog::ShowWindow() { Panel().Show(DG::DefaultPosition); }

void PaletteDialog::HideWindow() { Panel().Hide(); }

bool PaletteDialog::IsVisible() const { return Panel().IsVisible(); }

void PaletteDialog::RequestClose() { Panel().SendCloseRequest(); }

void PaletteDialog::SetZPosition() { DGSetDialogZPosition(resourceId, DG::TopMostPosition); }

bool PaletteDialog::Hide() {
    // No painting goes on behind a closed palette, whose button could not stop it: the
    // input ends as after Esc, and the paint command returns.
    if (paintingActive) {
        paintingActive = false;
        ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr);
    }
    Panel().Hide();
    return true;
}

void PaletteDialog::Update(PaletteController& source) {
    std::vector<std::u16string> names;
    for (const auto& material : source.materials) names.push_back(material->name);
    sharedProductNames = SharedProductNames(names, nameSeparator);
    rowUses = &source;
    rowsOfMaterial.clear();
    for (const auto& material : source.materials) rowsOfMaterial.emplace(material->index, material);
    tessel::ac::dgx::Refill(materialList, source.materials, false);
    if (source.currentMaterial != nullptr) materialList.Select(source.currentMaterial);
    // A refill while the host waits for a click keeps the palette as it was for it.
    ShowInputState();
}

void PaletteDialog::UsesMoved(PaletteController& source, const std::set<API_AttributeIndex>& moved) {
    rowUses = &source;
    // Under an icon no count shows: the rows stay as they are.
    if (!painterIconMode)
        for (const API_AttributeIndex index : moved)
            for (auto [row, end] = rowsOfMaterial.equal_range(index); row != end; ++row)
                materialList.Retext(row->second);
    ShowInputState();
}

}  // namespace vinra::dialogs
