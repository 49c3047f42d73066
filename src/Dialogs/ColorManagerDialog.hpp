#pragma once
// The colour manager's modal window: the controller's selection chain as popups and
// lists, a colour grid that pages sideways through the current chart, a search
// over the colour labels and the palette list. Every control event calls one
// controller operation; the controller refills the controls through
// IColorManagerView.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Controllers/IColorManagerView.hpp"
#include "src/Controllers/NearestColorSearch.hpp"
#include "src/Dialogs/ColorDisplayMode.hpp"
#include "src/Dialogs/ColorGridPage.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"
#include "src/Dialogs/ColorSearch.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/IconButtonX.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/IconItemX.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PictureItemX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/ScrollBarControlX.hpp"
#include "tessel/ac/dgx/SingleSelListBoxX.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"
#include "tessel/ac/dgx/TextEditX.hpp"

namespace vinra::dialogs {

// The colour manager's dialog resource.
inline constexpr short colorManagerDialogId = 32501;
// The display mode popup's texts (1 number and name, 2 NCS code).
inline constexpr short displayModeTextList = 26030;

class ColorManagerDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog>, public IColorManagerView {
public:
    // Builds the window on the controller and sets it up (Init). On the first opening
    // in a project this adds the texture library; when that fails the failure is
    // reported with an alert and the dialog is not ready. A failed read of the
    // add-on's own location throws GSException "Error in GS call!".
    explicit ColorManagerDialog(ColorManagerController& controller);
    ~ColorManagerDialog() override;

    // The opener runs the modal loop only when this is true.
    bool IsReady() const { return ready; }
    // The first colour column the grid shows (from 1) and the number of columns it shows.
    std::int32_t GridPosition() const { return gridPosition; }
    std::int32_t ColumnsPerPage() const { return columnsPerPage; }

    // The message line under the search field; an empty text clears it.
    void ShowSearchNote(const std::u16string& text);

    // IColorManagerView. A selection that finds no entry throws TesselException with
    // the entry's name in UTF-8; the handler that caused it reports it, and the window
    // stays open with its state as before.
    void Close(bool accepted) override;
    void SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) override;
    void SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) override;
    void SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) override;
    void SetSelectedTexture(const std::shared_ptr<Texture>& texture) override;
    void SetProducts(const std::vector<std::shared_ptr<Product>>& products) override;
    void SetSelectedProduct(const std::shared_ptr<Product>& product) override;
    void SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) override;
    void PaletteAppended(const std::shared_ptr<ProductVariation>& variation) override;
    void PaletteRemoved(std::size_t index) override;
    void UpdateCommands() override;
    std::optional<std::shared_ptr<Color>> FirstColorOffered() const override;
    bool Offers(const std::shared_ptr<Color>& color) const override;

protected:
    void Init() override;

private:
    void OnDisplayModeChanged(const ColorDisplayMode& mode);
    void OnSearchTextChanged(const std::u16string& text);
    void OnPaintTypeChanged(Paint_Type type);
    // With a typed colour whose nearest colour under this paint type lies in another
    // chart, chooses that chart (which searches it again) and answers true.
    bool ToChartOfTypedColor(Paint_Type type);
    void OnScrollBarChanged(Int32 previous, Int32 value);
    void OnWheelStarted();
    void OnWheelTracked(short x, short y);
    void OnWheelFinished();
    void OnAddToPalette();
    // "Slett": a material that elements use is taken off only after the user has
    // answered how (replaced by another entry, deleted anyway, or kept).
    void OnDeleteFromPalette();
    // "Erstatt": the selected entry's material replaced everywhere by another's.
    void OnReplaceEverywhere();
    // "Vis bruk": the elements that show the selected entry's material, in their window.
    void OnShowUses();
    // The entry's offered replacement (ListedOffer), appended to the candidates of its
    // question when they lack it; none when it has none.
    std::shared_ptr<ProductVariation> WithOffer(
        const ProductVariation& entry, std::vector<std::shared_ptr<ProductVariation>>& candidates) const;
    void SetListMode(bool listMode);
    void BindHandlers();
    // Every handler runs here: a failure is reported as the command guard reports it,
    // and the choice, grid position and lists are put back as they were before it.
    void AtHostEdge(const std::function<void()>& handler);
    // "Lukk", "Gå til palett" and the close box: with unsaved changes the user is asked
    // whether to make the materials first, to leave them unmade, or to go back. True
    // when the window may close.
    bool MayClose();
    void RequestClose(bool accepted);
    // The grid marks the current colour when the page shows it, else nothing.
    void MarkCurrentColor();
    // Moves the grid to the first match of the search text in the current chart (the
    // nearest colour of a typed colour), takes it as the search's choice, and says in
    // the note what was found: the other charts of the paint type that match when this
    // one does not, "Ingen treff" when none does.
    void ApplySearch();
    // The folded text the search matches: an NCS code in the catalogue's form, else the text.
    std::u16string SearchQuery(const NearestColorSearch::Result& nearest) const;

    // Shows the current chart's window at gridPosition, greying out the cells whose
    // label is empty or does not contain the search text. The grid appends the cells
    // it shows (cellsShown); the others are appended when one of them is marked, or
    // when the host reads the rows (onRowsNeeded). What it offers is read from the
    // page, appended or not.
    void RefillColorGrid();
    // Appends the page's cells up to cells (at most the page), each enabled as
    // OffersCell says.
    void FillColorGrid(std::size_t cells);
    // Whether a cell of the page is offered: its label is shown, and the search keeps
    // it (the colour it chose, one near a typed colour, a label holding the text).
    bool OffersCell(const Color& cell) const;
    // The last grid position of the current chart; 1 without a chart or colours.
    std::int32_t LastGridPosition() const;
    [[noreturn]] void FailSelection(const char* message, const std::u16string& name);

    template <typename T>
    using ListView = tessel::ac::dgx::SingleSelListViewX<std::shared_ptr<T>>;

    tessel::ac::dgx::IconCache iconCache;
    ColorManagerController* controller;
    std::int32_t gridPosition = 1;
    std::int32_t columnsPerPage = 0;
    // The cells the grid appends at a refill: the rows its height shows and one more.
    std::size_t cellsShown = 0;
    // The page shown, and what the search made of it when it was shown.
    ColorGridPage gridPage;
    std::u16string pageQuery;
    std::optional<NearestColorSearch::GreyTest> pageGreyTest;
    std::shared_ptr<Color> pageChoice;
    std::int16_t wheelSum = 0;

    tessel::ac::dgx::PictureItemX logo;
    tessel::ac::dgx::PopUpX<ColorDisplayMode> displayModePopup;
    tessel::ac::dgx::PopUpX<Paint_Type> paintTypePopup;
    tessel::ac::dgx::PopUpX<std::shared_ptr<Texture>> texturePopup;
    tessel::ac::dgx::PopUpX<std::shared_ptr<ColorChart>> colorChartPopup;
    tessel::ac::dgx::TextEditX searchField;
    ListView<Color> colorGrid;
    tessel::ac::dgx::LeftTextX glossLabel;
    tessel::ac::dgx::LeftTextX productsLabel;
    tessel::ac::dgx::ScrollBarControlX gridScrollBar;
    tessel::ac::dgx::SingleSelListBoxX<std::shared_ptr<Gloss>, 2> glossList;
    ListView<Product> productList;
    tessel::ac::dgx::LeftTextX paletteLabel;
    tessel::ac::dgx::IconItemX listModeIcon;
    tessel::ac::dgx::IconItemX iconModeIcon;
    ListView<ProductVariation> paletteList;
    tessel::ac::dgx::IconButtonX addToPaletteButton;
    tessel::ac::dgx::ButtonX closeButton;
    tessel::ac::dgx::ButtonX createButton;
    tessel::ac::dgx::ButtonX deleteButton;
    tessel::ac::dgx::ButtonX goToPaletteButton;
    tessel::ac::dgx::LeftTextX disclaimerText;
    tessel::ac::dgx::LeftTextX searchNote;
    tessel::ac::dgx::ButtonX replaceButton;
    tessel::ac::dgx::ButtonX usesButton;
    NearestColorSearch nearestSearch;

    // Keeps the colours' folded texts as it matches them, also while the grid only reads.
    mutable ColorSearch search;
    // What the search text chose where the grid stands: no value while the text is
    // empty; an empty reference when the search found nothing the grid can offer.
    std::optional<std::shared_ptr<Color>> searchChoice;
    bool ready = false;
    // The user was asked, and answered, before this close request was posted.
    bool closeAsked = false;
};

}  // namespace vinra::dialogs
