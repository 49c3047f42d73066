#pragma once
// The variation elements of a catalogue, read in two steps so that the document
// and the variation records are never alive together. While the document lives,
// each element is read in one pass over its attributes, its references are
// resolved (each distinct reference text once) and its colour is placed in its
// chart's layout; then, with the document released, the variation records are
// built and listed.

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/Catalogue/FlatIndex.hpp"
#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/TextHash.hpp"

namespace vinra {

class ProductDB;

class VariationReader {
public:
    explicit VariationReader(LoadContext& context);

    // One variation element, in the order of the loader's checks: skipped when it is
    // announced ("Nyhet") or its chart is withheld or has no textures; otherwise
    // read, resolved and its colour placed (a placeholder for a withheld colour), and
    // kept for Build unless its colour or product is withheld (Build drops it when an
    // equivalent element came before). Throws as the loader reports a content failure
    // or lets a conversion failure escape.
    void Read(pugi::xml_node element);

    // Room for the given number of elements and for the colours they name, of which
    // the load holds colorCount, so that what is kept of them is not moved while they
    // are read.
    void Reserve(std::size_t elementCount, std::size_t colorCount);

    // Forgets every view into the document, which may be released afterwards.
    void ReleaseDocument();

    // The variations of the elements read, one per texture of each element's chart
    // in id order, composed and added to db in element order; an element equivalent
    // to one before it gives none. The records are made in spare first, the released
    // document's text, when it has any.
    void Build(ProductDB& db, tessel::importers::XmlFileText spare = {});

private:
    // Enters the glosses each colour is offered in, as the elements read give them.
    void EnterGlosses();
    // Keeps the first of each set of equal elements, in their order.
    void DropRepeatedElements();

    // Distinct attribute texts of the document, each with the entry of the table it
    // resolved to: a text met again needs no conversion and no lookup. Neighbouring
    // elements mostly repeat their references, so the last entry found is tried first.
    struct TextCache {
        // The entry text resolved to, or FlatIndex::none.
        // text is an attribute's value, ended by a zero: a text the last entry has
        // is found without measuring it.
        std::uint32_t Find(const char* text, std::string_view& measured) {
            if (last != FlatIndex::none && Same(texts[last], text)) {
                measured = texts[last];
                return last;
            }
            measured = text;
            return FindInIndex(measured);
        }
        // Texts of references are a few characters: compared in line, not by a call,
        // up to the first that differs (never past the end of b, ended by a zero).
        static bool Same(std::string_view a, const char* b) {
            for (std::size_t i = 0; i < a.size(); ++i)
                if (b[i] != a[i]) return false;
            return b[a.size()] == '\0';
        }
        std::uint32_t FindInIndex(std::string_view text);
        // Enters the text last given to Find as the next entry.
        void Add(std::string_view text);
        // The entry the text resolved to; a text met for the first time is resolved by
        // make, given the text, whose result becomes the next entry of the table.
        template <typename Entry, typename Make>
        std::uint32_t Resolve(const char* text, std::vector<Entry>& table, Make make) {
            std::string_view measured;
            const std::uint32_t found = Find(text, measured);
            if (found != FlatIndex::none) return found;
            table.push_back(make(measured));
            Add(measured);
            return static_cast<std::uint32_t>(table.size() - 1);
        }
        FlatIndex index;
        std::vector<std::string_view> texts;  // entry i resolved to entry i of its table
        std::uint32_t last = FlatIndex::none;
        std::uint32_t hash = 0;  // of the text last given to Find
    };
    // A texture of a chart: its id's hash as a piece of names and as a selection's id.
    struct TexturePiece {
        std::shared_ptr<Texture> texture;
        TextHash name;
        std::size_t id;
    };
    struct ChartEntry {
        std::shared_ptr<ColorChart> chart;
        bool offered;  // neither withheld nor without textures
        // Made at the chart's first use by Build.
        std::size_t idHash = 0;
        std::vector<TexturePiece> textures;
    };
    struct ColorEntry {
        std::shared_ptr<Color> color;
        bool withheld;
        // Where the colour's part of its variations' names lies in the name parts of
        // Build, and the hashes of it and of the colour's id, made at its first use.
        std::uint32_t namePartOffset = 0, namePartLength = 0;
        TextHash namePartHash;
        std::size_t idHash = 0;
        // The gloss entries below 64 the colour is offered in, entered into its set
        // of glosses by Build, all at once and each once.
        std::uint64_t glossesOffered = 0;
        // The chart entry the colour was last placed in, and the chart's count of
        // displacements then: while both hold, placing it there again changes nothing.
        std::uint32_t placedChart = FlatIndex::none;
        std::uint32_t placedDisplacements = 0;
    };
    struct GlossEntry {
        std::shared_ptr<Gloss> gloss;
        bool withheld;
    };
    struct ProductEntry {
        std::shared_ptr<Product> product;
        bool withheld;
        std::u16string nameHead;  // the head of its variations' names, made at its first use by Build
        TextHash nameHeadHash;
    };
    // An element read and resolved: entries of the tables below. Each entry stands
    // for one record (or one bases text), so two elements with the same entries give
    // equivalent variations, texture by texture: only the first is kept.
    struct ReadElement {
        std::uint32_t chart, color, product, gloss, baser;
        bool operator==(const ReadElement& other) const {
            return chart == other.chart && color == other.color && product == other.product &&
                   gloss == other.gloss && baser == other.baser;
        }
    };

    LoadContext& context;
    TextCache chartTexts, productTexts, glossTexts, baserTexts;
    // A catalogue may hold a colour for every few elements, so colours are not kept
    // by their texts, in a table that would outgrow the processor's caches: an
    // element naming the colour of the element before it is resolved by the text;
    // one naming the colour the load lists after that one (as catalogues mostly go
    // on) by comparing the text with its id; any other by looking its id up. Each
    // colour the load holds has its entry here once an element names it (by its
    // position among the load's colours).
    std::string_view lastColorText;
    std::uint32_t lastColor = FlatIndex::none;
    std::uint32_t nextColor = 0;  // the position after the last colour resolved by id
    std::vector<std::uint32_t> colorEntries;
    std::vector<ChartEntry> charts;
    std::vector<ColorEntry> colors;
    std::vector<ProductEntry> products;
    std::vector<GlossEntry> glosses;
    std::vector<SharedText<char16_t>> bases;
    std::vector<ReadElement> elements;
};

}  // namespace vinra
