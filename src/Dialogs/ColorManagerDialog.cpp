#include "src/Dialogs/ColorManagerDialog.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "host/api/ACAPinc.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "src/Dialogs/MakerWebPage.hpp"
#include "src/Dialogs/MaterialUsesDialog.hpp"
#include "src/Dialogs/ReplaceMaterialDialog.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"

namespace vinra::dialogs {

namespace {

// Gives an empty name for a null record, so that a failure message can be built for a missing
// choice too.
template <typename Record>
std::u16string NameOf(const std::shared_ptr<Record>& record) {
    return record ? std::u16string(record->Name()) : std::u16string();
}

// Judges the chart by its first row, as LastGridPosition does; the first test keeps front() from
// being called on a chart without rows.
bool HasColors(const ColorChart& chart) { return !chart.Rows().empty() && !chart.Rows().front().empty(); }

// The unsaved-changes question and its answers, in the order of the alert's buttons.
constexpr const char16_t* unsavedTitle = u"Vinra Tintra Palette";
constexpr const char16_t* unsavedMessage = u"Fargepaletten har endringer som ikke er laget til materialer.";
constexpr const char16_t* unsavedExplanation =
    u"Vil du lage materialene nå? Uten det går endringene tapt når vinduet lukkes.";
constexpr const char16_t* makeAnswer = u"Lag materialer";
constexpr const char16_t* discardAnswer = u"Forkast endringer";
constexpr const char16_t* goBackAnswer = u"Gå tilbake";
enum UnsavedAnswer : short { makeMaterials = 1, discardChanges = 2, goBack = 3 };

// The search note when the current chart has no match but others of the paint type do.
std::u16string OtherChartsNote(const std::vector<std::u16string>& charts) {
    std::u16string note = u"Ingen treff i dette fargekartet. Treff i ";
    // The last name is joined by "og" and the earlier ones by commas: three charts read «A», «B»
    // og «C», and a single chart gets no separator. The caller passes at least one name.
    for (std::size_t i = 0; i < charts.size(); ++i) {
        if (i > 0) note += i + 1 == charts.size() ? u" og " : u", ";
        note += u"«" + charts[i] + u"»";
    }
    return note + u".";
}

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
      replaceButton(Panel(), 27, &iconCache),
      usesButton(Panel(), 28, &iconCache),
      nearestSearch(controller.Catalogue()) {
    controller.SetView(this);
    paletteRowUses = &controller;
    try {
        Init();
    } catch (...) {
        // The controller must not keep a view that is never completed.
        controller.SetView(nullptr);
        paletteRowUses = nullptr;
        throw;
    }
}

ColorManagerDialog::~ColorManagerDialog() {
    controller->SetView(nullptr);
    paletteRowUses = nullptr;
}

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
    // The popup shows the mode the labels keep from the last opening.
    displayModePopup.Control().SelectItem(showNcsCodes ? 2 : 1);

    SetListMode(true);

    // A grid narrower than one cell still shows one column.
    const short cellWidth = colorGrid.GetItemWidth();
    columnsPerPage = cellWidth > 0 ? std::max(1, colorGrid.GetWidth() / cellWidth) : 1;
    // The rows the grid's height shows, the last perhaps cut off, and the one a scroll
    // brings into view; a grid of no cell height is filled whole.
    const short cellHeight = colorGrid.GetItemHeight();
    cellsShown = cellHeight > 0
                     ? static_cast<std::size_t>((colorGrid.GetHeight() + cellHeight - 1) / cellHeight + 1) *
                           static_cast<std::size_t>(columnsPerPage)
                     : ColorGridPage::maxCells;
    controller->SetColumnsShown(static_cast<std::size_t>(columnsPerPage));
    ShowSearchNote(u"");

    paintTypePopup.Select(Paint_Type::Interior);
    controller->SelectPaintType(Paint_Type::Interior, true);

    const short width = glossList.GetItemWidth();
    // A quarter of the width, and never narrower than a key such as "20-40" needs.
    const short middle = std::min(width, std::max(static_cast<short>(width * 0.25), glossKeyColumnWidth));
    glossList.SetTabFieldProperties(1, 0, middle, DG::DefaultJustification, DG::EndTruncate, true, true);
    glossList.SetTabFieldProperties(2, middle, width, DG::DefaultJustification, DG::EndTruncate, true, true);

    BindHandlers();
    DGSetFocus(0, -1);
}

void ColorManagerDialog::BindHandlers() {
    logo.onClick = [this] { AtHostEdge([] { OpenMakerWebPage(); }); };
    displayModePopup.onChange = [this](const ColorDisplayMode& mode) {
        AtHostEdge([this, mode] { OnDisplayModeChanged(mode); });
    };
    paintTypePopup.onChange = [this](Paint_Type type) {
        AtHostEdge([this, type] { OnPaintTypeChanged(type); });
    };
    colorChartPopup.onChange = [this](const std::shared_ptr<ColorChart>& chart) {
        AtHostEdge([this, chart] { controller->SelectColorChart(chart, true, true); });
    };
    texturePopup.onChange = [this](const std::shared_ptr<Texture>& texture) {
        AtHostEdge([this, texture] { controller->SelectTexture(texture); });
    };
    searchField.onChange = [this](const std::u16string& text) {
        AtHostEdge([this, text] { OnSearchTextChanged(text); });
    };
    colorGrid.onChange = [this](const std::shared_ptr<Color>& color) {
        AtHostEdge([this, color] {
            // A greyed cell is not chosen, as a blank one is not.
            if (Offers(color)) controller->SelectColor(color, true);
            // A cell that cannot be chosen leaves the current colour marked.
            MarkCurrentColor();
        });
    };
    colorGrid.onWheelEntered = [this] { AtHostEdge([this] { OnWheelStarted(); }); };
    colorGrid.onWheelTracked = [this](short x, short y) {
        AtHostEdge([this, x, y] { OnWheelTracked(x, y); });
    };
    colorGrid.onWheelExited = [this] { AtHostEdge([this] { OnWheelFinished(); }); };
    colorGrid.onRowsNeeded = [this] { AtHostEdge([this] { FillColorGrid(gridPage.Size()); }); };
    gridScrollBar.onChange = [this](Int32 previous, Int32 value) {
        AtHostEdge([this, previous, value] { OnScrollBarChanged(previous, value); });
    };
    glossList.onChange = [this](const std::shared_ptr<Gloss>& gloss) {
        AtHostEdge([this, gloss] { controller->SelectGloss(gloss, true); });
    };
    productList.onChange = [this](const std::shared_ptr<Product>& product) {
        AtHostEdge([this, product] { controller->SelectProduct(product); });
    };
    paletteList.onChange = [this](const std::shared_ptr<ProductVariation>&) {
        AtHostEdge([this] { UpdateCommands(); });
    };
    addToPaletteButton.onClick = [this] { AtHostEdge([this] { OnAddToPalette(); }); };
    listModeIcon.onClick = [this] { AtHostEdge([this] { SetListMode(true); }); };
    iconModeIcon.onClick = [this] { AtHostEdge([this] { SetListMode(false); }); };
    deleteButton.onClick = [this] { AtHostEdge([this] { OnDeleteFromPalette(); }); };
    replaceButton.onClick = [this] { AtHostEdge([this] { OnReplaceEverywhere(); }); };
    usesButton.onClick = [this] { AtHostEdge([this] { OnShowUses(); }); };
    createButton.onClick = [this] { AtHostEdge([this] { controller->CreateMaterials(); }); };
    closeButton.onClick = [this] { AtHostEdge([this] { RequestClose(false); }); };
    goToPaletteButton.onClick = [this] { AtHostEdge([this] { RequestClose(true); }); };
    onCloseRequest = [this] {
        bool mayClose = false;
        AtHostEdge([this, &mayClose] { mayClose = MayClose(); });
        return mayClose;
    };
}

// Runs an action and, if it fails, puts back the chain and the grid position noted beforehand. The
// palette list is not part of that snapshot. The restoring runs behind an edge of its own, since
// it calls the same view methods that may have failed.
void ColorManagerDialog::AtHostEdge(const std::function<void()>& handler) {
    const ColorManagerController::Choice before = controller->SaveChoice();
    const std::int32_t position = gridPosition;
    if (tessel::ac::interop::RunAtHandlerEdge(handler)) return;
    // The failed action may have left the chain half shown: it is shown again as it
    // was before, from the paint type down, at the grid position it had.
    tessel::ac::interop::RunAtHandlerEdge([&] {
        // The view interface has no call for the paint type, so its popup is set here and not by
        // the controller.
        paintTypePopup.Select(before.paintType);
        controller->RestoreChoice(before);
        // Set after RestoreChoice, because showing the textures puts the grid back to column 1 and
        // a search text may page it elsewhere. The clamp uses the restored chart's range.
        gridPosition = std::clamp(position, 1, LastGridPosition());
        gridScrollBar.SetValue(gridPosition);
        RefillColorGrid();
        UpdateCommands();
    });
}

bool ColorManagerDialog::MayClose() {
    // The exchange comes first so that the flag is used up by one request: a close already agreed
    // to in RequestClose is let through without a second question, and a later one asks again.
    if (std::exchange(closeAsked, false) || !controller->HasUnsavedChanges()) return true;
    const short answer = DGAlert(DG::WarningAlert, GS::UniString(unsavedTitle), GS::UniString(unsavedMessage),
                                 GS::UniString(unsavedExplanation), GS::UniString(makeAnswer),
                                 GS::UniString(discardAnswer), GS::UniString(goBackAnswer));
    if (answer == makeMaterials) {
        // An exception here skips the return, so the window does not close on materials that were
        // not made.
        controller->CreateMaterials();
        return true;
    }
    // Going back, or any answer other than the two above, keeps the window open.
    return answer == discardChanges;
}

void ColorManagerDialog::RequestClose(bool accepted) {
    if (!MayClose()) return;
    // Set before the request is posted, so that the close handler it leads to finds the question
    // already answered.
    closeAsked = true;
    Close(accepted);
}

// ---- the view ------------------------------------------------------------------

void ColorManagerDialog::Close(bool accepted) {
    Panel().PostCloseRequest(accepted ? DG::Accept : DG::Cancel);
}

// Called when the controller's choice is missing from the list just shown. The exception ends the
// running action; AtHostEdge then restores the earlier choice, or during set-up the constructor
// detaches the view and passes it on.
void ColorManagerDialog::FailSelection(const char* message, const std::u16string& name) {
    throw tessel::TesselException(message + tessel::ToUtf8Lossy(name));
}

void ColorManagerDialog::SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) {
    // Only fills the popup. The chart is marked in SetTextures, once the controller has settled
    // which one is current.
    tessel::ac::dgx::Refill(colorChartPopup, charts, false);
}

void ColorManagerDialog::SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) {
    tessel::ac::dgx::Refill(texturePopup, textures, false);
    // An untextured chart's "no" texture is not in the popup: nothing is marked.
    if (!texturePopup.Select(controller->texture)) texturePopup.Control().SelectItem(0);

    gridPosition = 1;
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    // The bar's end is the last window's first column: a chart of 30 columns with 10 shown gives
    // 21. Without a chart the end is 1, and for a chart without colours it is 0.
    gridScrollBar.SetMax(!chart ? 1 : HasColors(*chart) ? LastGridPosition() : 0);
    gridScrollBar.SetValue(1);

    if (!chart)
        colorChartPopup.Control().SelectItem(0);
    else if (!colorChartPopup.Select(chart))
        FailSelection("Unable to select color chart: ", NameOf(chart));
    // Comes last because it reads the new chart and starts from position 1. It also refills the
    // grid, so a text typed earlier pages and greys the new chart at once.
    ApplySearch();
}

void ColorManagerDialog::SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) {
    tessel::ac::dgx::Refill(glossList, glosses, false);
    const std::shared_ptr<Gloss>& gloss = controller->gloss;
    // No gloss is a valid state and leaves the list unmarked; a gloss that the list lacks is a
    // failure.
    if (gloss && !glossList.Select(gloss))
        FailSelection("Unable to select shininess value: ", std::u16string(gloss->Id()));
    MarkCurrentColor();
}

void ColorManagerDialog::SetSelectedTexture(const std::shared_ptr<Texture>& texture) {
    // Here a texture missing from the popup is a failure, whereas SetTextures accepts it as the
    // mark of an untextured chart.
    if (!texturePopup.Select(texture)) FailSelection("Unable to select texture: ", NameOf(texture));
}

void ColorManagerDialog::SetProducts(const std::vector<std::shared_ptr<Product>>& products) {
    tessel::ac::dgx::Refill(productList, products, false);
    const std::shared_ptr<Product>& product = controller->product;
    if (product && !productList.Select(product)) FailSelection("Unable to select product: ", NameOf(product));
}

void ColorManagerDialog::SetSelectedProduct(const std::shared_ptr<Product>& product) {
    if (!productList.Select(product)) FailSelection("Unable to select product: ", NameOf(product));
}

void ColorManagerDialog::SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) {
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    tessel::ac::dgx::Refill(paletteList, palette, false);
    if (selected) paletteList.Select(selected);
}

void ColorManagerDialog::PaletteAppended(const std::shared_ptr<ProductVariation>& variation) {
    paletteList.Append(variation, false);
    paletteList.Redraw();
}

void ColorManagerDialog::PaletteRemoved(std::size_t index) {
    // Looks the entry up in the controller's palette, so this must be called before the entry is
    // erased there. Afterwards the index would name the following entry or, at the end of the
    // list, make at() throw.
    paletteList.Remove(controller->palette.at(index));
    paletteList.Redraw();
}

void ColorManagerDialog::UpdateCommands() {
    addToPaletteButton.SetEnabled(controller->CanAdd());
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    deleteButton.SetEnabled(selected != nullptr);
    replaceButton.SetEnabled(selected != nullptr && controller->CanReplace(*selected));
    // The counts the rows show say already whether there is anything to list.
    const MaterialUse* uses = selected != nullptr ? controller->RowUses(*selected) : nullptr;
    usesButton.SetEnabled(uses != nullptr && uses->elements > 0);
    createButton.SetEnabled(controller->HasUnsavedChanges());
}

void ColorManagerDialog::ShowSearchNote(const std::u16string& text) { searchNote.SetText(text); }

// ---- the colour grid -----------------------------------------------------------

std::int32_t ColorManagerDialog::LastGridPosition() const {
    // The last position still fills the window: 30 colours with 10 columns give 21, showing
    // columns 21 to 30. A row that fits entirely gives 1, and testing the length first keeps the
    // unsigned subtraction from wrapping round.
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    if (!chart || !HasColors(*chart)) return 1;
    const std::size_t length = chart->Rows().front().size();
    const std::size_t columns = static_cast<std::size_t>(columnsPerPage);
    return length > columns ? static_cast<std::int32_t>(length - columns + 1) : 1;
}

void ColorManagerDialog::RefillColorGrid() {
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    gridPage.Show(chart, static_cast<unsigned long>(std::max<std::int32_t>(gridPosition, 1)),
                  static_cast<std::size_t>(columnsPerPage));
    if (!chart) {
        colorGrid.Clear();
        return;
    }
    // A search for a colour greys the colours far from it instead of those whose label
    // lacks the text; the colour it chose is never greyed, however far.
    const std::u16string text = searchField.GetText();
    pageQuery = SearchQuery(nearestSearch.Search(text, controller->paintType));
    pageGreyTest = nearestSearch.GreyTestFor(text);
    pageChoice = searchChoice ? *searchChoice : nullptr;
    DGEnableToolTips();
    colorGrid.Clear();
    FillColorGrid(cellsShown);
    MarkCurrentColor();
    // A colour paged off the grid, or greyed, cannot be added.
    UpdateCommands();
}

void ColorManagerDialog::FillColorGrid(std::size_t cells) {
    const std::size_t end = std::min(cells, gridPage.Size());
    std::size_t filled = colorGrid.Entities().size();
    if (filled >= end) return;
    colorGrid.DisableDraw();
    for (; filled < end; ++filled) {
        const std::shared_ptr<Color>& cell = gridPage.At(filled);
        colorGrid.Append(cell, true);
        colorGrid.Control().SetItemStatus(static_cast<short>(filled + 1), OffersCell(*cell));
    }
    colorGrid.EnableDraw();
    colorGrid.Redraw();
}

bool ColorManagerDialog::OffersCell(const Color& cell) const {
    return !cell.GetLabel().empty() &&
           (&cell == pageChoice.get() ||
            (pageGreyTest ? !pageGreyTest->Greys(cell) : search.Matches(cell, pageQuery)));
}

std::optional<std::shared_ptr<Color>> ColorManagerDialog::FirstColorOffered() const {
    // A search chooses its own colour, or none.
    if (searchChoice) return *searchChoice;
    if (controller->color && Offers(controller->color)) return controller->color;
    // The cells in the order shown, those the grid has not appended yet too.
    for (std::size_t i = 0; i < gridPage.Size(); ++i)
        if (OffersCell(*gridPage.At(i))) return gridPage.At(i);
    return std::shared_ptr<Color>();
}

bool ColorManagerDialog::Offers(const std::shared_ptr<Color>& color) const {
    if (!color || color->GetLabel().empty()) return false;
    return gridPage.CellOf(color) && OffersCell(*color);
}

void ColorManagerDialog::MarkCurrentColor() {
    const std::optional<std::size_t> cell = gridPage.CellOf(controller->color);
    if (!cell) {
        colorGrid.Control().SelectItem(0);
        return;
    }
    // The cell is appended to be marked, with those before it.
    FillColorGrid(*cell + 1);
    colorGrid.Control().SelectItem(static_cast<short>(*cell + 1));
}

void ColorManagerDialog::OnDisplayModeChanged(const ColorDisplayMode& mode) {
    showNcsCodes = mode.text != tessel::ac::interop::ResourceString(displayModeTextList, 1).ToU16();
    // Labels change, and with them the colours a typed colour can be near: it goes to
    // the chart of its nearest colour as typing it now would.
    if (ToChartOfTypedColor(controller->paintType)) return;
    // Labels change, and with them what a search can choose: it chooses again (on the
    // grid's page, so a search that names no colour leaves the page where it was).
    if (searchField.GetText().empty())
        RefillColorGrid();
    else
        ApplySearch();
    controller->ChooseOfferedColor();
}

void ColorManagerDialog::OnPaintTypeChanged(Paint_Type type) {
    controller->SelectPaintType(type, true);
    // A typed colour goes to the chart of its nearest colour under the new paint type,
    // as typing it there would.
    ToChartOfTypedColor(type);
}

bool ColorManagerDialog::ToChartOfTypedColor(Paint_Type type) {
    const NearestColorSearch::Result nearest = nearestSearch.Search(searchField.GetText(), type);
    if (nearest.kind != NearestColorSearch::Kind::Color || nearest.chart == controller->colorChart) return false;
    controller->SelectColorChart(nearest.chart, true, true);
    return true;
}

void ColorManagerDialog::OnSearchTextChanged(const std::u16string& text) {
    const NearestColorSearch::Result nearest = nearestSearch.Search(text, controller->paintType);
    if (nearest.kind == NearestColorSearch::Kind::Color) {
        // The chart of the nearest colour; the search within it pages to the colour
        // and chooses it.
        controller->SelectColorChart(nearest.chart, true, true);
        return;
    }
    ApplySearch();
    controller->ChooseOfferedColor();
}

void ColorManagerDialog::ApplySearch() {
    const std::u16string text = searchField.GetText();
    const std::shared_ptr<ColorChart>& chart = controller->colorChart;
    searchChoice.reset();
    if (text.empty()) {
        gridPosition = 1;
        ShowSearchNote(u"");
        gridScrollBar.SetValue(gridPosition);
        RefillColorGrid();
        return;
    }
    // Whatever the search finds, it chooses that colour or none: never one it greys.
    searchChoice = std::shared_ptr<Color>();
    const NearestColorSearch::Result nearest = nearestSearch.Search(text, controller->paintType);
    std::u16string note;
    if (nearest.kind == NearestColorSearch::Kind::Color) {
        // A typed colour: the nearest this chart shows, paged to and chosen.
        const NearestColorSearch::Result inChart = nearestSearch.SearchIn(text, chart);
        if (inChart.kind == NearestColorSearch::Kind::Color) {
            gridPosition = std::min(static_cast<std::int32_t>(inChart.column + 1), LastGridPosition());
            searchChoice = inChart.color;
            note = inChart.note;
        } else {
            note = tessel::ac::interop::ResourceString(searchNoteList, noMatchNote).ToU16();
        }
    } else if (chart) {
        const std::u16string query = SearchQuery(nearest);
        // An NCS code that no colour carries is searched as text; its note says so.
        note = nearest.note;
        bool found = false;
        for (const ColorRow& row : chart->Rows()) {
            for (std::size_t column = 0; column < row.size() && !found; ++column)
                if (row[column] && !row[column]->GetLabel().empty() && search.Matches(*row[column], query)) {
                    // A match near the end of the row shows the last window, which holds
                    // it; the position stays within the range the wheel pages through.
                    gridPosition = std::min(static_cast<std::int32_t>(column + 1), LastGridPosition());
                    searchChoice = row[column];
                    found = true;
                }
            if (found) break;
        }
        if (found && showNcsCodes && note.empty() && !ColorSearch::Fold((*searchChoice)->ncs).empty() &&
            ColorSearch::Fold((*searchChoice)->ncs).find(query) == std::u16string::npos)
            // The cells show NCS codes, the text was found in a number or name.
            note = tessel::ac::interop::ResourceString(searchNoteList, byNameNote).ToU16();
        if (!found) {
            std::vector<std::u16string> others;
            for (const auto& other : controller->ChartsOf(controller->paintType))
                if (other != chart && search.ChartMatches(*other, query))
                    others.push_back(
                        tessel::ac::dgx::EntryFunctions<std::shared_ptr<ColorChart>>::Text(other));
            if (!others.empty())
                note = OtherChartsNote(others);
            else if (note.empty())
                note = tessel::ac::interop::ResourceString(searchNoteList, noMatchNote).ToU16();
        }
    }
    ShowSearchNote(note);
    // The scroll bar shows where the search paged the grid, on a chart just chosen too.
    gridScrollBar.SetValue(gridPosition);
    RefillColorGrid();
}

std::u16string ColorManagerDialog::SearchQuery(const NearestColorSearch::Result& nearest) const {
    return ColorSearch::Fold(nearest.ncs.empty() ? searchField.GetText() : nearest.ncs);
}

void ColorManagerDialog::OnScrollBarChanged(Int32 /*previous*/, Int32 value) {
    // The bar's value is itself the position, so no conversion is needed; RefillColorGrid raises a
    // value below 1.
    gridPosition = value;
    RefillColorGrid();
}

// Movement is summed from here until the gesture ends, and OnWheelFinished then moves the grid by
// one column however long the gesture was.
void ColorManagerDialog::OnWheelStarted() { wheelSum = 0; }

void ColorManagerDialog::OnWheelTracked(short /*x*/, short y) {
    // A long gesture saturates rather than wrap round to the other direction.
    const int sum = wheelSum + y;
    wheelSum = static_cast<std::int16_t>(std::clamp<int>(sum, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

void ColorManagerDialog::OnWheelFinished() {
    const std::int32_t last = LastGridPosition();
    // The direction is the sign of the sum, and paging goes round at both ends: with a last
    // position of 21, forward from 21 gives 1 and back from 1 gives 21. When everything fits, the
    // position stays 1.
    if (wheelSum > 0)
        gridPosition = gridPosition >= last ? 1 : gridPosition + 1;
    else
        gridPosition = gridPosition <= 1 ? last : gridPosition - 1;
    gridScrollBar.SetValue(gridPosition);
    RefillColorGrid();
}

// ---- the palette list ----------------------------------------------------------

void ColorManagerDialog::OnAddToPalette() { controller->AddToPalette(); }

void ColorManagerDialog::OnDeleteFromPalette() {
    const std::vector<std::shared_ptr<ProductVariation>> selection = paletteList.GetSelection();
    if (selection.empty() || !selection.front()) return UpdateCommands();
    const std::shared_ptr<ProductVariation> selected = selection.front();
    const MaterialUse use = controller->UsesOnDeletion(*selected);
    std::shared_ptr<ProductVariation> replacement;
    if (use.surfaces > 0) {
        std::vector<std::shared_ptr<ProductVariation>> others;
        for (const auto& entry : controller->palette)
            if (entry != selected) others.push_back(entry);
        const std::shared_ptr<ProductVariation> offer = WithOffer(*selected, others);
        ReplaceMaterialDialog question(ReplaceMaterialDialog::Purpose::Delete, selected, use, others, offer);
        const ReplaceMaterialDialog::Answer answer = question.Ask();
        if (answer == ReplaceMaterialDialog::Answer::Keep) return UpdateCommands();
        // The offer chosen joins the list, unsaved, as the replacement.
        if (answer == ReplaceMaterialDialog::Answer::Replace && question.Replacement())
            replacement = controller->TakeOnPalette(question.Replacement());
    }
    controller->RemoveFromPalette(selected, replacement);
    UpdateCommands();
}

std::shared_ptr<ProductVariation> ColorManagerDialog::WithOffer(
    const ProductVariation& entry, std::vector<std::shared_ptr<ProductVariation>>& candidates) const {
    const std::shared_ptr<ProductVariation> offer = controller->ListedOffer(entry);
    if (offer && std::find(candidates.begin(), candidates.end(), offer) == candidates.end())
        candidates.push_back(offer);
    return offer;
}

void ColorManagerDialog::OnReplaceEverywhere() {
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    if (!selected) return;
    std::vector<std::shared_ptr<ProductVariation>> made = controller->MadeEntriesBut(*selected);
    const std::shared_ptr<ProductVariation> offer = WithOffer(*selected, made);
    ReplaceMaterialDialog question(ReplaceMaterialDialog::Purpose::Replace, selected,
                                   controller->UsesOf(*selected), made, offer);
    if (question.Ask() == ReplaceMaterialDialog::Answer::Replace && question.Replacement())
        controller->ReplaceEverywhere(*selected, *controller->TakeOnPalette(question.Replacement()));
    UpdateCommands();
}

void ColorManagerDialog::OnShowUses() {
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    if (!selected) return;
    std::u16string entry;
    {
        const EntriesWithoutUses oneLine;
        entry = tessel::ac::dgx::EntryFunctions<std::shared_ptr<ProductVariation>>::Text(selected);
    }
    ShowMaterialUses(MaterialIndex(MaterialName(*selected), "The material could not be looked up: "), entry);
}

void ColorManagerDialog::SetListMode(bool listMode) {
    colorManagerIconMode = !listMode;
    if (listMode) {
        paletteList.SetViewMode(DG::ListMode);
        paletteList.SetItemSize(paletteListCellWidth, paletteListCellHeight);
    } else {
        paletteList.SetViewMode(DG::IconMode);
        paletteList.SetItemSize(paletteIconCellWidth, paletteIconCellHeight);
    }
    const std::shared_ptr<ProductVariation> selected = paletteList.GetSelected();
    tessel::ac::dgx::Refill(paletteList, controller->palette, false);
    if (selected) paletteList.Select(selected);
    UpdateCommands();
}

}  // namespace vinra::dialogs
