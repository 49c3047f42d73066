#include "src/Dialogs/ColorManagerEntries.hpp"

#include <algorithm>
#include <utility>

#include "src/Catalogue/ProductDB.hpp"  // GlossKey
#include "src/Dialogs/DialogFlags.hpp"
#include "src/Materials/DiscontinuedMaterial.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra::dialogs {

const ColorManagerController* paletteRowUses = nullptr;
bool paletteRowsOnOneLine = false;

bool IconLabels() { return vinra::colorManagerIconMode && !paletteRowsOnOneLine; }

bool ShowsOffer(const ProductVariation& variation) {
    return variation.offered && !vinra::colorManagerIconMode && !paletteRowsOnOneLine;
}

std::u16string OfferLabel(const ProductVariation& variation) {
    const ProductVariation& offered = *variation.offered;
    const Color &own = *variation.color, &sold = *offered.color;
    // What the offer changes first, as briefly as the row can say it: another colour,
    // the colour's new name, the gloss, else the product.
    const std::u16string arrow = u"\u2192 ";
    if (sold.Id() != own.Id()) return arrow + std::u16string(sold.Id()) + u" " + std::u16string(sold.Name());
    if (sold.Name() != own.Name()) return arrow + std::u16string(sold.Name());
    if (offered.gloss->Id() != variation.gloss->Id()) return arrow + std::u16string(GlossKey(*offered.gloss));
    return arrow + std::u16string(offered.product->Id());
}

std::u16string WithPaletteRowMarks(const ProductVariation& variation, std::u16string text) {
    // In list mode first, where a narrow list does not cut it off; under an icon, whose
    // one line is cut short, after the ids, which tell the entries apart. The offer
    // begins the second line, under the colour it replaces: at the end of the first it
    // would be cut off a long colour name, and the mark, the colour and the count of
    // uses each keep their place whatever the offer's length.
    if (variation.discontinued) {
        const std::u16string mark = variation.renamed ? renamedMark : discontinuedMark;
        if (ShowsOffer(variation)) {
            const std::size_t secondLine = text.find(u'\n');
            if (secondLine == std::u16string::npos)
                text += u" " + OfferLabel(variation);
            else
                text.insert(secondLine + 1, OfferLabel(variation) + u" \u00B7 ");
        }
        text = IconLabels() ? text + u" " + mark : mark + u" \u00B7 " + text;
    }
    if (paletteRowsOnOneLine)
        for (std::size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', at))
            text.replace(at, 1, u" \u00B7 ");
    if (vinra::colorManagerIconMode || paletteRowUses == nullptr) return text;
    // On a line of its own under what tells the variation apart, where the end of a
    // long product or gloss name cannot cut it short.
    if (const MaterialUse* use = paletteRowUses->RowUses(variation)) text += u"\n" + UsesText(*use);
    return text;
}

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

namespace {

std::shared_ptr<IIconOwner> Swatch(const std::string& prototype, const vinra::Color& color, double width,
                                   double height, const EntryContext& context) {
    if (context.iconProvider == nullptr) return nullptr;
    return context.iconProvider->GetRGBRectangleIcon(
        prototype, RGBRectangleData{color.red, color.green, color.blue, width, height});
}

}  // namespace

// The picture is requested at the context's item size, so the same record can appear at different
// sizes in different controls.
template <typename Record>
std::shared_ptr<IIconOwner> NamedPictureEntries<Record>::FittedPicture(const vinra::ProductDBElement* record,
                                                                       const EntryContext& context) {
    if (record == nullptr || record->icon.empty() || context.iconProvider == nullptr) return nullptr;
    return context.iconProvider->GetContentIcon(record->icon,
                                                glm::tvec2<double>(context.itemWidth, context.itemHeight));
}

// The template's body is visible only in this source file, so each record type used elsewhere
// needs an instantiation here; without it the program would not link.
template struct NamedPictureEntries<vinra::ColorChart>;
template struct NamedPictureEntries<vinra::Texture>;

std::u16string EntryFunctions<vinra::Paint_Type>::Text(vinra::Paint_Type type) {
    switch (type) {
        case vinra::Paint_Type::Interior:
            return interop::ResourceString(vinra::dialogs::paintTypeTextList, 1).ToU16();
        case vinra::Paint_Type::Exterior:
            return interop::ResourceString(vinra::dialogs::paintTypeTextList, 2).ToU16();
        default: throw TesselException("Unknown paint type!");
    }
}

std::u16string EntryFunctions<std::shared_ptr<vinra::Color>>::Text(
    const std::shared_ptr<vinra::Color>& color) {
    return color ? color->GetLabel() : std::u16string();
}

std::shared_ptr<IIconOwner> EntryFunctions<std::shared_ptr<vinra::Color>>::Image(
    const std::shared_ptr<vinra::Color>& color, const EntryContext& context) {
    if (!color) return nullptr;
    return Swatch(color->icon, *color, vinra::dialogs::gridSwatchWidth, vinra::dialogs::gridSwatchHeight,
                  context);
}

std::u16string EntryFunctions<std::shared_ptr<vinra::Product>>::Text(
    const std::shared_ptr<vinra::Product>& product) {
    return product ? ProductLabel(*product) : std::u16string();
}

std::shared_ptr<IIconOwner> EntryFunctions<std::shared_ptr<vinra::Product>>::Image(
    const std::shared_ptr<vinra::Product>& product, const EntryContext& context) {
    if (!product || product->icon.empty() || context.iconProvider == nullptr) return nullptr;
    return context.iconProvider->GetContentIcon(product->icon);
}

std::u16string EntryFunctions<std::shared_ptr<vinra::Gloss>>::TabText(
    const std::shared_ptr<vinra::Gloss>& gloss, short tab) {
    if (!gloss) return {};
    // Tab 1 is the key column; every other tab number gives the name.
    return tab == 1 ? std::u16string(vinra::GlossKey(*gloss)) : std::u16string(gloss->Name());
}

std::u16string EntryFunctions<std::shared_ptr<vinra::ProductVariation>>::Text(
    const std::shared_ptr<vinra::ProductVariation>& variation) {
    if (!variation || !variation->color || !variation->gloss || !variation->product) return {};
    const vinra::Color& color = *variation->color;
    const vinra::Gloss& gloss = *variation->gloss;
    const std::u16string key = gloss.Id().empty() ? std::u16string() : std::u16string(vinra::GlossKey(gloss));
    const bool textured = variation->texture && variation->texture->Id() != u"no";
    // What tells two entries of one colour apart (texture, product, gloss) comes where
    // the row is not cut: in icon mode the ids, as the painter palette shows them; in
    // list mode the gloss on the colour's line, the texture first on the second (joined
    // on one line where EntriesWithoutUses asks for it: popups and messages).
    if (vinra::dialogs::IconLabels()) {
        std::u16string text = std::u16string(color.Id()) + u" " + std::u16string(variation->product->Id());
        text += u" " + key;
        if (textured) text += u" " + std::u16string(variation->texture->Id());
        return vinra::dialogs::WithPaletteRowMarks(*variation, std::move(text));
    }
    std::u16string text = std::u16string(color.Id()) + u" " + std::u16string(color.Name());
    text += u" \u00B7 " + key;
    // A row that names its offer leaves the gloss at its key: the offer says what changes,
    // often the gloss itself ("→ 10"), and the key is what it is read against.
    if (!gloss.Name().empty() && !vinra::dialogs::ShowsOffer(*variation))
        text += u" " + std::u16string(gloss.Name());
    text += u"\n";
    if (textured) text += NameOrId(*variation->texture) + u" \u00B7 ";
    return vinra::dialogs::WithPaletteRowMarks(*variation, text + ProductLabel(*variation->product));
}

std::shared_ptr<IIconOwner> EntryFunctions<std::shared_ptr<vinra::ProductVariation>>::Image(
    const std::shared_ptr<vinra::ProductVariation>& variation, const EntryContext& context) {
    if (!variation || !variation->color) return nullptr;
    const double size = vinra::dialogs::IconLabels() ? vinra::dialogs::paletteIconSwatchSize
                                                    : vinra::dialogs::paletteListSwatchSize;
    static const std::string prototype = vinra::dialogs::paletteSwatchPrototype;
    return Swatch(prototype, *variation->color, size, size, context);
}

}  // namespace tessel::ac::dgx
