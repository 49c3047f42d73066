#pragma once
// What the colour manager's lists and popups show for each value: the entry text
// and image of every list of the dialog. Lists other than the colour grid skip an
// entry with neither text nor image; the grid shows every cell.

#include <memory>
#include <string>

#include "src/Catalogue/ColorChart.hpp"
#include "src/Catalogue/ProductVariation.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/ColorDisplayMode.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"

namespace vinra::dialogs {

// Colour grid swatches.
inline constexpr double gridSwatchWidth = 130;
inline constexpr double gridSwatchHeight = 33;
// Palette list swatches, drawn on this prototype image.
inline constexpr const char* paletteSwatchPrototype = "color_icon_prototype_small.png";
inline constexpr double paletteListSwatchSize = 33;
inline constexpr double paletteIconSwatchSize = 50;
// List mode cells of the palette list: the list's width less its scroll bar, so that a
// row shows as much of its variation as the list can.
inline constexpr short paletteListCellWidth = 265;
inline constexpr short paletteListCellHeight = 48;
// Icon mode cells of the palette list: the swatch with its short label under it, wide
// enough for the ids of colour, product, gloss and texture ("1063 P120 05 GROV").
inline constexpr short paletteIconCellWidth = 92;
inline constexpr short paletteIconCellHeight = 68;
// The gloss list's first column holds keys up to "20-40".
inline constexpr short glossKeyColumnWidth = 46;

// The resource string list of the paint type popup's texts (1 interior, 2 exterior).
inline constexpr short paintTypeTextList = 17777;

// The controller whose counts of uses the palette rows show: the colour manager's
// while it is open, else none.
extern const ColorManagerController* paletteRowUses;
// Whether entries of a variation stand on one line, their lines joined by " · ".
extern bool paletteRowsOnOneLine;
// While it lives, entries of a variation show no uses and stand on one line: for the
// texts of other lists, popups and messages than the palette list.
class EntriesWithoutUses {
public:
    EntriesWithoutUses() : kept(paletteRowUses), keptOneLine(paletteRowsOnOneLine) {
        paletteRowUses = nullptr;
        paletteRowsOnOneLine = true;
    }
    ~EntriesWithoutUses() {
        paletteRowUses = kept;
        paletteRowsOnOneLine = keptOneLine;
    }
    EntriesWithoutUses(const EntriesWithoutUses&) = delete;
    EntriesWithoutUses& operator=(const EntriesWithoutUses&) = delete;

private:
    const ColorManagerController* kept;
    bool keptOneLine;
};

// Whether entries of a variation show the short label under an icon: on the palette
// list in icon mode. Popups and messages (EntriesWithoutUses) name the entry whole
// whatever the list's mode, so that the question and the list of uses tell two entries
// of one colour, product and gloss apart.
bool IconLabels();
// A palette row's text with its marks: "utgått · " before the text of a material the
// catalogue no longer sells, "omdøpt · " before one it now names otherwise (after the
// ids in icon mode), the offer that begins the second line (ShowsOffer), and in list mode a
// second line with how many elements use the entry's material ("i bruk i 3
// elementer", "ikke i bruk") when the project holds it.
std::u16string WithPaletteRowMarks(const ProductVariation& variation, std::u16string text);
// Whether the entry's palette row names its offered replacement: in list mode, on the
// palette list, for an entry that has one. The row then begins its second line with
// OfferLabel and " · ", what the offer changes first: "→ 1037 Navn" for another colour, "→ Navn"
// for the colour's new name, "→ 40" for another gloss, "→ P110" for another product.
bool ShowsOffer(const ProductVariation& variation);
std::u16string OfferLabel(const ProductVariation& variation);

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

template <>
struct EntryFunctions<vinra::dialogs::ColorDisplayMode> {
    static std::u16string Text(const vinra::dialogs::ColorDisplayMode& mode) { return mode.text; }
    static std::shared_ptr<IIconOwner> Image(const vinra::dialogs::ColorDisplayMode&, const EntryContext&) {
        return nullptr;
    }
};

// Interior and exterior from their resource texts; any other value throws
// TesselException "Unknown paint type!".
template <>
struct EntryFunctions<vinra::Paint_Type> {
    static std::u16string Text(vinra::Paint_Type type);
    static std::shared_ptr<IIconOwner> Image(vinra::Paint_Type, const EntryContext&) { return nullptr; }
};

// A record's name, or its id when it has none, so that no record goes unlisted.
inline std::u16string NameOrId(const vinra::IdNamePair& record) {
    return std::u16string(record.Name().empty() ? record.Id() : record.Name());
}

// A product's name, with its id beside it when another product has the same name.
inline std::u16string ProductLabel(const vinra::Product& product) {
    std::u16string label = NameOrId(product);
    if (product.nameShared) label += u" (" + std::u16string(product.Id()) + u")";
    return label;
}

// Chart and texture popups: the record's name and its picture fitted into the popup.
template <typename Record>
struct NamedPictureEntries {
    static std::u16string Text(const std::shared_ptr<Record>& record) {
        return record ? NameOrId(*record) : std::u16string();
    }
    static std::shared_ptr<IIconOwner> Image(const std::shared_ptr<Record>& record,
                                             const EntryContext& context) {
        return FittedPicture(record.get(), context);
    }
    // A record without a picture name has no image: there is no file to look for.
    static std::shared_ptr<IIconOwner> FittedPicture(const vinra::ProductDBElement* record,
                                                     const EntryContext& context);
};

template <>
struct EntryFunctions<std::shared_ptr<vinra::ColorChart>> : NamedPictureEntries<vinra::ColorChart> {};
template <>
struct EntryFunctions<std::shared_ptr<vinra::Texture>> : NamedPictureEntries<vinra::Texture> {};

// Colour grid: the colour's label and a swatch of its colour on its own image as prototype.
template <>
struct EntryFunctions<std::shared_ptr<vinra::Color>> {
    static std::u16string Text(const std::shared_ptr<vinra::Color>& color);
    static std::shared_ptr<IIconOwner> Image(const std::shared_ptr<vinra::Color>& color,
                                             const EntryContext& context);
};

// Product list: the product's name (its id when it has none) and its picture at the
// picture's own size.
template <>
struct EntryFunctions<std::shared_ptr<vinra::Product>> {
    static std::u16string Text(const std::shared_ptr<vinra::Product>& product);
    static std::shared_ptr<IIconOwner> Image(const std::shared_ptr<vinra::Product>& product,
                                             const EntryContext& context);
};

// Gloss list: the gloss key (the id without its first character), then the name.
template <>
struct EntryFunctions<std::shared_ptr<vinra::Gloss>> {
    static std::u16string TabText(const std::shared_ptr<vinra::Gloss>& gloss, short tab);
};

// Palette list: in list mode the colour, the gloss and the product (and a texture
// other than none) apart, in icon mode a short label of colour number and gloss key
// under the swatch; a swatch of its colour, larger in icon mode.
template <>
struct EntryFunctions<std::shared_ptr<vinra::ProductVariation>> {
    static std::u16string Text(const std::shared_ptr<vinra::ProductVariation>& variation);
    static std::shared_ptr<IIconOwner> Image(const std::shared_ptr<vinra::ProductVariation>& variation,
                                             const EntryContext& context);
};

}  // namespace tessel::ac::dgx
