#pragma once
// One loaded paint catalogue: its record lists, in file order, and the dictionary
// of localised strings. After loading nothing changes it.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/Catalogue/FlatIndex.hpp"
#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/LocalizedDictionary.hpp"
#include "src/Catalogue/ProductVariation.hpp"

namespace vinra {

class ProductDB {
public:
    // An empty catalogue that is not loaded.
    ProductDB();
    // Reads the catalogue from the document's Root element. A failure in the content
    // is written to the session report and leaves a partial catalogue that is not
    // loaded; a failed number or text conversion leaves the constructor.
    ProductDB(LoadContext& context, pugi::xml_node root);
    virtual ~ProductDB();
    ProductDB(const ProductDB&) = delete;
    ProductDB& operator=(const ProductDB&) = delete;

    const std::vector<std::shared_ptr<ColorChart>>& ColorCharts() const { return colorCharts; }
    const std::vector<std::shared_ptr<Color>>& Colors() const { return colors; }
    const std::vector<std::shared_ptr<Gloss>>& Glosses() const { return glosses; }
    const std::vector<std::shared_ptr<Product>>& Products() const { return products; }
    const std::vector<std::shared_ptr<Texture>>& Textures() const { return textures; }
    const std::vector<std::shared_ptr<ProductVariation>>& Variations() const { return variations; }
    const LocalizedDictionary& LocalizedStrings() const { return localizedStrings; }
    // True once the whole file was read without a reported error.
    bool IsLoaded() const { return loaded; }

    // Each appends the record unless it is withheld or its list holds its id already.
    void AddTexture(const std::shared_ptr<Texture>& texture);
    void AddColorChart(const std::shared_ptr<ColorChart>& chart);
    void AddColor(const std::shared_ptr<Color>& color);
    void AddGloss(const std::shared_ptr<Gloss>& gloss);
    void AddProduct(const std::shared_ptr<Product>& product);
    // Each appends the records, in their order, as the one-record call would one
    // after the other.
    void AddTextures(const std::vector<std::shared_ptr<Texture>>& records);
    void AddColorCharts(const std::vector<std::shared_ptr<ColorChart>>& records);
    void AddColors(const std::vector<std::shared_ptr<Color>>& records);
    void AddGlosses(const std::vector<std::shared_ptr<Gloss>>& records);
    void AddProducts(const std::vector<std::shared_ptr<Product>>& records);
    // Appends the variation unless it is excluded or an equivalent one is listed:
    // same colour, product, texture ids and baser, same gloss and chart objects.
    void AddVariation(const std::shared_ptr<ProductVariation>& variation);
    // The hashes of a variation in the three variation indexes: of its name
    // (TextHash's), of its selection (SelectionHash of its ids' IdHash; 0 for a
    // variation without gloss key) and of what makes it equivalent to another.
    struct VariationHashes {
        std::uint32_t equivalence, name, selection;
    };
    static std::size_t IdHash(std::u16string_view id);
    // A selection's hash from the IdHash of its chart id, colour id, texture id and gloss key.
    static std::uint32_t SelectionHash(std::size_t chart, std::size_t color, std::size_t texture,
                                       std::size_t glossKey);
    // Appends each variation of the batch, none of them excluded, equivalent to a
    // listed one or to another of the batch, as the caller knows (the loader knows
    // it from the elements the variations come from), with the name and selection
    // hashes the caller made from the pieces they are made of. The index of
    // equivalents is then made again only if AddVariation is called later. Their
    // names are indexed all at once by IndexNames, or at the next name lookup.
    void AddDistinctVariations(std::vector<std::shared_ptr<ProductVariation>>& batch,
                               const std::vector<VariationHashes>& hashes);
    // Enters the names of the variations AddDistinctVariations listed into the name
    // index, in the order of the index's slots rather than at random.
    void IndexNames() const;
    // Room for count variations in the list and its indexes.
    void ReserveVariations(std::size_t count);
    // Room for count more records of the kind in its list and index.
    void ReserveRecords(RecordKind kind, std::size_t count);

    // Throws TesselException "Invalid texture id: " + id when no listed texture has the id.
    std::shared_ptr<Texture> FindTexture(std::u16string_view id) const;

    // The listed record of an id, or TesselException with the kind's message and the id.
    // Withheld records are never listed, so never found.
    std::shared_ptr<Product> FindProduct(std::u16string_view id) const;
    std::shared_ptr<Color> FindColor(std::u16string_view id) const;
    std::shared_ptr<Gloss> FindGloss(std::u16string_view id) const;

    // The listed product of each variation, in list order, whose chart, colour and
    // texture ids are the given ones and whose gloss key is the given key. A product
    // appears once for each such variation.
    std::vector<std::shared_ptr<Product>> ProductsFor(std::u16string_view textureId,
                                                      std::u16string_view chartId,
                                                      std::u16string_view colorId,
                                                      std::u16string_view glossKey) const;

    // The listed variations, in list order, whose chart, colour and texture ids are
    // the given ones and whose gloss key is the given key. Unlike ProductsFor, a
    // variation whose gloss has no id is never reached, so nothing throws.
    std::vector<std::shared_ptr<ProductVariation>> VariationsFor(std::u16string_view textureId,
                                                                 std::u16string_view chartId,
                                                                 std::u16string_view colorId,
                                                                 std::u16string_view glossKey) const;

    // The first variation whose name is the one composed from the four records, or
    // TesselException "Error! The following product variation is invalid: " + name.
    std::shared_ptr<ProductVariation> FindVariation(const Texture& texture, const Color& color,
                                                    const Product& product, const Gloss& gloss) const;
    // Throws TesselException when the key is already present, storing nothing.
    void AddLocalizedString(std::u16string_view key, std::u16string_view text);
    // For a load: appends the string, which lookups find once IndexLocalizedStrings
    // ran; that throws AddLocalizedString's exception for the first string appended
    // with a key present before it, keeping only the strings before that one.
    void AppendLocalizedString(std::u16string_view key, std::u16string_view text);
    void IndexLocalizedStrings();
    // Throws TesselException when the key is not present. The text stays valid until
    // the next string is added.
    std::u16string_view GetLocalizedString(std::u16string_view key) const;

private:
    template <typename T>
    static void AddRecord(std::vector<std::shared_ptr<T>>& list, FlatIndex& index,
                          const std::shared_ptr<T>& record);
    template <typename T>
    static void AddRecords(std::vector<std::shared_ptr<T>>& list, FlatIndex& index,
                           const std::vector<std::shared_ptr<T>>& records);

    void Read(LoadContext& context, pugi::xml_node root);

    static VariationHashes HashesOf(const ProductVariation& variation);
    void AddVariation(std::shared_ptr<ProductVariation>&& variation, const VariationHashes& hashes,
                      bool distinct);
    // Enters the names AddDistinctVariations left out into the name index.
    void EnterNames() const;
    // Enters every listed variation into the index of equivalents.
    void IndexEquivalents();

    std::vector<std::shared_ptr<ColorChart>> colorCharts;
    std::vector<std::shared_ptr<Color>> colors;
    std::vector<std::shared_ptr<Gloss>> glosses;
    std::vector<std::shared_ptr<Product>> products;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<ProductVariation>> variations;
    LocalizedDictionary localizedStrings;
    bool loaded = false;

    // Lookups by id over the lists: positions in them, by the hash of the ids of the
    // listed records, which never change once listed. Each holds the list's first
    // record of an id. A catalogue lists up to a million colours: a table of
    // positions is a few blocks, where a node per record was one each.
    FlatIndex colorChartsById;
    FlatIndex colorsById;
    FlatIndex glossesById;
    FlatIndex productsById;
    FlatIndex texturesById;

    // Indexes of list positions in variations. Equivalent variations (same colour,
    // product and texture ids, bases, gloss and chart) are listed once; the name
    // index holds the first listed variation of each name.
    FlatIndex equivalents;  // complete while equivalentsIndexed
    bool equivalentsIndexed = true;
    // The name index, but for the names of variations listed since it was last
    // made complete, in list order (IndexNames enters them).
    mutable FlatIndex variationsByName;
    mutable std::vector<FlatIndex::Entry> unindexedNames;

    // The variations of each selection (chart id, colour id, texture id, gloss key),
    // in list order: the index finds a selection's group, which chains its list
    // positions through selectionChain. A variation whose gloss has an empty id (no
    // key) makes every query of its chart and colour fail once the search reaches
    // it, whatever the texture, as a search of the whole list would: the first such
    // position is kept per chart id and colour id.
    struct SelectionGroup {
        std::uint32_t first, last;  // list positions
        // The records of the first variation, whose ids are the selection's.
        const ColorChart* chart;
        const Color* color;
        const Texture* texture;
        const Gloss* gloss;
        bool Holds(std::u16string_view chartId, std::u16string_view colorId, std::u16string_view textureId,
                   std::u16string_view glossKey) const;
    };
    FlatIndex selections;
    std::vector<SelectionGroup> selectionGroups;
    struct SelectionLink {
        std::uint32_t next;      // the next list position of the selection; FlatIndex::none ends it
        const Product* product;  // the variation's, kept here to spare reading the variation
    };
    std::vector<SelectionLink> selectionChain;  // per list position

    using ViewPair = std::pair<std::u16string_view, std::u16string_view>;
    struct ViewPairHash {
        std::size_t operator()(const ViewPair& key) const;
    };
    std::unordered_map<ViewPair, std::size_t, ViewPairHash> firstEmptyGlossId;
};

// A gloss's id without its first character; an empty id throws std::out_of_range.
std::u16string_view GlossKey(const Gloss& gloss);

}  // namespace vinra
