#include "src/Dialogs/ColorManagerDialog.hpp"

#include <algorithm>
#include <limits>

#include "host/api/ACAPinc.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "src/Dialogs/MakerWebPage.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra::dialogs {

namespace {

// Upper-cases the UTF-8 form of text byte by byte as the C locale does: only the
// ASCII letters change, so other letters match only in the same case.
std::string UpperCased(const std::u16string& text) {
    std::string bytes = tessel::ToUtf8Lossy(text);
    for (char& byte : bytes)
        if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
    return bytes;
}

template <typename Record>
std::u16string NameOf(const std::shared_ptr<Record>& record) {
    return record ? std::u16string(record->Name()) : std::u16string();
}

bool HasColors(const ColorChart& chart) { return !chart.Rows().empty() && !chart.Rows().front().empty(); }

}  // namespace

ColorManagerDialog::ColorManagerDialog(ColorManagerController& controller)
    : DialogX(colorManagerDialogId, &iconCache),
      controller(&controller),
      logo(Panel(), 4, &iconCache),
      displayModePopup(Panel(), 5, &iconCache),
      paintTypePopup(Panel(), 6, &iconCache),
      texturePopup(Panel(), 8, &iconCache),
      colorChartPopup(Panel(), 7, &iconCache),
      searchField(Panel(), 10, &iconCache),
      colorGrid(Panel(), 11, &iconCache),
      glossLabel(Panel(), 12, &iconCache),
      productsLabel(Panel(), 13, &iconCache),
      gridScrollBar(Panel(), 14, &iconCache),
      glossList(Panel(), 15, &iconCache),
      productList(Panel(), 16, &iconCache),
      paletteLabel(Panel(), 19, &iconCache),
      listModeIcon(Panel(), 20, &iconCache),
      iconModeIcon(Panel(), 21, &iconCache),
      paletteList(Panel(), 22, &iconCache),
      addToPaletteButton(Panel(), 17, &iconCache),
      closeButton(Panel(), 2, &iconCache),
      createButton(Panel(), 1, &iconCache),
      deleteButton(Panel(), 24, &iconCache),
      goToPaletteButton(Panel(), 25, &iconCache),
      disclaimerText(Panel(), 23, &iconCache),
      searchNote(Panel(), 26, &iconCache),
      nearestSearch(controller.Catalogue()) {
    controller.SetView(this);
    try {
        Init();
    } catch (...) {
        // The controller must not keep a view that is never completed.
        controller.SetView(nullptr);
        throw;
    }
}

ColorManagerDialog::~ColorManagerDialog() { controller->SetView(nullptr); }

void ColorManagerDialog::Init() {
    if (!textureLibraryLoaded) {
        if (LoadTextureLibrary() != NoError) {
            ACAPI_WriteReport(GS::UniString("Failed to load texture library!"), true);
            return;
        }
        textureLibraryLoaded = true;
    }
    ready = true;

    paintTypePopup.Append(Paint_Type::Exterior, false);
    paintTypePopup.Append(Paint_Type::Interior, false);

    // The set-up neither selects a display mode nor resets showNcsCodes: the labels
    // keep the mode of the last opening.
    displayModePopup.Append({tessel::ac::interop::ResourceString(displayModeTextList, 1).ToU16()}, false);
    displayModePopup.Append({tessel::ac::interop::ResourceString(displayModeTextList, 2).ToU16()}, false);

    SetListMode(true);

    // A grid narrower than one cell still shows one column.
    const short cellWidth = colorGrid.GetItemWidth();
    columnsPerPage = cellWidth > 0 ? std::max(1, colorGrid.GetWidth() / cellWidth) : 1;

    paintTypePopup.Select(Paint_Type::Interior);
    controller->SelectPaintType(Paint_Type::Interior, true);

    const short width = glossList.GetItemWidth();
    const short middle = static_cast<short>(width * 0.25);
    glossList.SetTabFieldProperties(1, 0, middle, DG::DefaultJustification, DG::EndTruncate, true, true);
    glossList.SetTabFieldProperties(2, middle, width, DG::DefaultJustification, DG::EndTruncate, true, true);

    BindHandlers();
    DGSetFocus(0, -1);
}

void ColorManagerDialog::BindHandlers() {
    logo.onClick = [] { OpenMakerWebPage(); };
    displayModePopup.onChange = [this](const ColorDisplayMode& mode) { OnDisplayModeChanged(mode); };
    paintTypePopup.onChange = [this](Paint_Type type) { controller->SelectPaintType(type, true); };
    colorChartPopup.onChange = [this](const std::shared_ptr<ColorChart>& chart) {
        controller->SelectColorChart(chart, true, true);
    };
    texturePopup.onChange = [this](const std::shared_ptr<Texture>& texture) {
        controller->SelectTexture(texture);
    };
    searchField.onChange = [this](const std::u16string& text) { OnSearchTextChanged(text); };
    colorGrid.onChange = [this](const std::shared_ptr<Color>& color) {
        controller->SelectColor(color, true);
    };
    colorGrid.onWheelEntered = [this] { OnWheelStarted(); };
    colorGrid.onWheelTracked = [this](short x, short y) { OnWheelTracked(x, y); };
    colorGrid.onWheelExited = [this] { OnWheelFinished(); };
    gridScrollBar.onChange = [this](Int32 previous, Int32 value) { OnScrollBarChanged(previous, value); };
    glossList.onChange = [this](const std::shared_ptr<Gloss>& gloss) {
        controller->SelectGloss(gloss, true);
    };
    productList.onChange = [this](const std::shared_ptr<Product>& product) {
        controller->SelectProduct(product);
    };
    addToPaletteButton.onClick = [this] { OnAddToPalette(); };
    listModeIcon.onClick = [this] { SetListMode(true); };
    iconModeIcon.onClick = [this] { SetListMode(false); };
    deleteButton.onClick = [this] { OnDeleteFromPalette(); };
    createButton.onClick = [this] { controller->CreateMaterials(); };
    closeButton.onClick = [this] { Close(false); };
    goToPaletteButton.onClick = [this] { Close(true); };
}

// ---- the view ------------------------------------------------------------------

void ColorManagerDialog::Close(bool accepted) {
    Panel().PostCloseRequest(accepted ? DG::Accept : DG::Cancel);
}

void ColorManagerDialog::FailSelection(const char* message, const std::u16string& name) {
    Close(false);
    throw tessel::TesselException(message + tessel::ToUtf8Lossy(name));
}

void ColorManagerDialog::SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) {
    tessel::ac::dgx::Refill(colorChartPopup, charts, false);
}

void ColorManagerDialog::SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) {
    tessel::ac::dgx::Refill(texturePopup, textures, false);
    if (!textures.empty()) texturePopup.Select(*textures.begin());

    gridPosition = 1;
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    gridScrollBar.SetMax(!chart ? 1 : HasColors(*chart) ? LastGridPosition() : 0);
    gridScrollBar.SetValue(1);

    if (!colorChartPopup.Select(chart)) FailSelection("Unable to select color chart: ", NameOf(chart));
    RefillColorGrid();
}

void ColorManagerDialog::SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) {
    tessel::ac::dgx::Refill(glossList, glosses, false);
    const std::shared_ptr<Color>& color = controller->color;
    if (!colorGrid.Select(color))
        FailSelection("Unable to select color: ", color ? color->GetLabel() : std::u16string());
}

void ColorManagerDialog::SetSelectedTexture(const std::shared_ptr<Texture>& texture) {
    if (!texturePopup.Select(texture)) FailSelection("Unable to select texture: ", NameOf(texture));
}

void ColorManagerDialog::SetProducts(const std::vector<std::shared_ptr<Product>>& products) {
    tessel::ac::dgx::Refill(productList, products, false);
    if (products.empty()) return;
    const std::shared_ptr<Gloss>& gloss = controller->gloss;
    if (!glossList.Select(gloss))
        FailSelection("Unable to select shininess value: ",
                      gloss ? std::u16string(gloss->Id()) : std::u16string());
}

void ColorManagerDialog::SetSelectedProduct(const std::shared_ptr<Product>& product) {
    if (!productList.Select(product)) FailSelection("Unable to select product: ", NameOf(product));
}

void ColorManagerDialog::SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) {
    tessel::ac::dgx::Refill(paletteList, palette, false);
}

// ---- the colour grid -----------------------------------------------------------

std::int32_t ColorManagerDialog::LastGridPosition() const {
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    if (!chart || !HasColors(*chart)) return 1;
    const std::size_t length = chart->Rows().front().size();
    const std::size_t columns = static_cast<std::size_t>(columnsPerPage);
    return length > columns ? static_cast<std::int32_t>(length - columns + 1) : 1;
}

void ColorManagerDialog::RefillColorGrid() {
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    if (!chart) {
        colorGrid.Clear();
        productList.Clear();
        glossList.Clear();
        return;
    }
    const std::vector<std::shared_ptr<Color>> entries =
        chart->GetColorWindow(static_cast<unsigned long>(std::max<std::int32_t>(gridPosition, 1)),
                              static_cast<unsigned long>(columnsPerPage));
    tessel::ac::dgx::Refill(colorGrid, entries, true);

    const std::string search = UpperCased(searchField.GetText());
    // A search for a colour greys the colours far from it instead of those whose label lacks the text.
    const auto greyed = nearestSearch.Greyed(searchField.GetText(), entries);
    DG::SingleSelListView& grid = colorGrid.Control();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string label = UpperCased(entries[i]->GetLabel());
        const bool enabled =
            !label.empty() && (greyed ? !greyed->count(entries[i].get())
                                      : search.empty() || label.find(search) != std::string::npos);
        grid.SetItemStatus(static_cast<short>(i + 1), enabled);
    }
}

void ColorManagerDialog::OnDisplayModeChanged(const ColorDisplayMode& mode) {
    showNcsCodes = mode.text != tessel::ac::interop::ResourceString(displayModeTextList, 1).ToU16();
    RefillColorGrid();
}

void ColorManagerDialog::OnSearchTextChanged(const std::u16string& text) {
    const NearestColorSearch::Result nearest = nearestSearch.Search(text, controller->paintType);
    searchNote.SetText(nearest.note);
    if (nearest.kind == NearestColorSearch::Kind::Color) {
        ShowNearestColor(nearest);
        return;
    }
    if (text.empty()) {
        gridPosition = 1;
    } else if (const std::shared_ptr<ColorChart>& chart = controller->colorChart) {
        const std::string search = UpperCased(text);
        bool found = false;
        for (const ColorRow& row : chart->Rows()) {
            for (std::size_t column = 0; column < row.size() && !found; ++column)
                if (row[column] && UpperCased(row[column]->GetLabel()).find(search) != std::string::npos) {
                    // A match near the end of the row shows the last window, which holds
                    // it; the position stays within the range the wheel pages through.
                    gridPosition = std::min(static_cast<std::int32_t>(column + 1), LastGridPosition());
                    found = true;
                }
            if (found) break;
        }
    }
    gridScrollBar.SetValue(gridPosition);
    RefillColorGrid();
}

void ColorManagerDialog::ShowNearestColor(const NearestColorSearch::Result& found) {
    controller->SelectColorChart(found.chart, true, true);
    // The grid shows the colour before it is selected in it.
    gridPosition = std::min(static_cast<std::int32_t>(found.column + 1), LastGridPosition());
    gridScrollBar.SetValue(gridPosition);
    RefillColorGrid();
    // Selected afresh even when it is the current colour (the same colour may have come
    // from another chart, or the chart's first colour), so that its glosses and products
    // are this chart's.
    controller->color.reset();
    controller->SelectColor(found.color, true);
}

void ColorManagerDialog::OnScrollBarChanged(Int32 /*previous*/, Int32 value) {
    gridPosition = value;
    RefillColorGrid();
}

void ColorManagerDialog::OnWheelStarted() { wheelSum = 0; }

void ColorManagerDialog::OnWheelTracked(short /*x*/, short y) {
    // A long gesture saturates rather than wrap round to the other direction.
    const int sum = wheelSum + y;
    wheelSum = static_cast<std::int16_t>(std::clamp<int>(sum, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

void ColorManagerDialog::OnWheelFinished() {
    const std::int32_t last = LastGridPosition();
    if (wheelSum > 0)
        gridPosition = gridPosition >= last ? 1 : gridPosition + 1;
    else
        gridPosition = gridPosition <= 1 ? last : gridPosition - 1;
    gridScrollBar.SetValue(gridPosition);
    RefillColorGrid();
}

// ---- the palette list ----------------------------------------------------------

void ColorManagerDialog::OnAddToPalette() {
    if (!productList.Entities().empty()) controller->AddToPalette();
}

void ColorManagerDialog::OnDeleteFromPalette() {
    const std::vector<std::shared_ptr<ProductVariation>> selection = paletteList.GetSelection();
    if (!selection.empty() && selection.front()) controller->RemoveFromPalette(selection.front());
}

void ColorManagerDialog::SetListMode(bool listMode) {
    colorManagerIconMode = !listMode;
    if (listMode) {
        paletteList.SetViewMode(DG::ListMode);
        paletteList.SetItemSize(200, 40);
    } else {
        paletteList.SetViewMode(DG::IconMode);
        paletteList.SetItemSize(50, 50);
    }
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    tessel::ac::dgx::Refill(paletteList, controller->palette, false);
    if (selected) paletteList.Select(selected);
}

}  // namespace vinra::dialogs
