/*
 * Builds the catalogue in memory from its XML tree and answers lookups by id, name, selection and
 * localization key. Records are kept in lists, and the flat indexes hold positions in those lists,
 * so a listed entry must keep its position. Localized strings and records are read before the
 * variations that combine them. Variations added in bulk put off part of the indexing: their names
 * are entered in batches, and the table of equivalents is rebuilt when a single variation is added
 * later. Lookups by id, name or localization key throw when nothing matches.
 */
#include "src/Catalogue/ProductDB.hpp"

#include <boost/container_hash/hash.hpp>

#include <exception>

#include "host/api/ACAPinc.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/TextHash.hpp"
#include "src/Catalogue/VariationReader.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::ToUtf8;

ProductDB::ProductDB() = default;

// The database is entered into the context first, because ReadRecords reaches it through
// context.db. A runtime_error or bad_alloc ends in a report and leaves an object holding what was
// listed before the failure; loaded becomes true only when Read returned. Other exception types
// pass on to the caller.
ProductDB::ProductDB(LoadContext& context, pugi::xml_node root) {
    context.db = this;
    try {
        Read(context, root);
        loaded = true;
    } catch (const std::runtime_error& e) {
        ReportFailedLoad(e.what());
    } catch (const std::bad_alloc&) {
        ReportFailedLoad(outOfMemoryText);
    }
}

// Writes the cause without an alert, then the general message with one, so the user is alerted
// once and finds the cause in the report.
void ReportFailedLoad(const std::string& text) {
    WriteLoadReport(text, false);
    WriteLoadReport(
        "An error has occured while reading the database! See 'Session Report' for further details!", true);
}

namespace {
// The report of the innermost RecordedLoad alive, or null when nothing is being recorded. It is
// one plain pointer for the whole process, not one per thread.
LoadReport* recording = nullptr;
}

// A line goes only to the innermost recording, not to those around it, and is written to the host
// whether or not it is recorded.
void WriteLoadReport(const std::string& text, bool alert) {
    if (recording != nullptr) recording->lines.emplace_back(text, alert);
    ACAPI_WriteReport(GS::UniString(text.c_str()), alert);
}

// Calls the host directly: going through WriteLoadReport while this report is being recorded would
// append to lines during the loop over it.
void LoadReport::WriteAgain() const {
    for (const auto& [text, alert] : lines) ACAPI_WriteReport(GS::UniString(text.c_str()), alert);
}

// Remembers the recording it replaces and puts it back when destroyed, so nested recordings must
// end in reverse order. The report is held by address and must outlive this object.
RecordedLoad::RecordedLoad(LoadReport& report) : outer(recording) { recording = &report; }

RecordedLoad::~RecordedLoad() { recording = outer; }

ProductDB::~ProductDB() = default;

namespace {

// Runs read over the elements, then finish, which also runs when read fails: what
// read did before its failure is finished, and its failure leaves afterwards. A
// failure of finish leaves in its place: what finish finds wrong lies in an element
// before the one read failed on.
template <typename Read, typename Finish>
void ReadThenFinish(Read read, Finish finish) {
    std::exception_ptr failure;
    try {
        read();
    } catch (...) {
        // The exception is kept with its type, so that after the rethrow the constructor's
        // handlers still tell bad_alloc from runtime_error.
        failure = std::current_exception();
    }
    finish();
    if (failure) std::rethrow_exception(failure);
}

// Reads each record element of one kind in document order, then registers and lists
// the records read, in the same order, all at once: one after the other, each record
// would probe two tables that a catalogue of many records makes far larger than the
// processor's caches. Reading a record never looks up a record of its own kind.
template <typename T, typename Reader>
void ReadRecords(LoadContext& context, pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                 void (ProductDB::*add)(const std::vector<std::shared_ptr<T>>&)) {
    const pugi::xpath_node_set elements = root.select_nodes(query);
    CheckRecordCount(kind, elements.size());
    context.Reserve(kind, elements.size());
    context.db->ReserveRecords(kind, elements.size());
    std::vector<std::shared_ptr<T>> records;
    records.reserve(elements.size());
    ReadThenFinish(
        [&] {
            for (pugi::xpath_node element : elements) records.push_back(read(context, element.node()));
        },
        [&] {
            // After a failed read this gets the records before the failing element. If RegisterAll
            // throws, the database lists none of this batch.
            context.RegisterAll(records, kind);
            (context.db->*add)(records);
        });
}

}  // namespace

// The localized strings are indexed before the first record is read, since a lookup does not see
// an appended entry until then. A failure in one kind of record leaves Read once that kind's
// earlier records are listed, and the kinds after it are not read.
void ProductDB::Read(LoadContext& context, pugi::xml_node root) {
    const pugi::xpath_node_set localizations = root.select_nodes("Localization/Localization");
    localizedStrings.Reserve(localizations.size());
    // Appended one by one, entered into the dictionary's table all at once; a key
    // given twice is reported before a failure of an element after it.
    ReadThenFinish(
        [&] {
            for (pugi::xpath_node entry : localizations) {
                const auto [key, text] = ReadLocalizationEntry(entry.node());
                AppendLocalizedString(key, text);
            }
        },
        [&] { IndexLocalizedStrings(); });
    ReadRecords(context, root, "Textures/Texture", ReadTexture, RecordKind::Texture, &ProductDB::AddTextures);
    ReadRecords(context, root, "ColorCharts/ColorChart", ReadColorChart, RecordKind::ColorChart,
                &ProductDB::AddColorCharts);
    ReadRecords(context, root, "Colors/Color", ReadColor, RecordKind::Color, &ProductDB::AddColors);
    ReadRecords(context, root, "Glosses/Gloss", ReadGloss, RecordKind::Gloss, &ProductDB::AddGlosses);
    ReadRecords(context, root, "Products/Product", ReadProduct, RecordKind::Product, &ProductDB::AddProducts);
    // Maps each name to the first product that has it. With three products of one name, the second
    // marks the first and itself, and the third marks the first again and itself, so all three end
    // up marked. Withheld products are not in the list and do not count.
    std::unordered_map<std::u16string_view, Product*> productsByName;
    for (const auto& product : products) {
        if (product->Name().empty()) continue;  // listed by its id already
        const auto [first, fresh] = productsByName.emplace(product->Name(), product.get());
        if (!fresh) first->second->nameShared = product->nameShared = true;
    }
    // The variation elements are read while the document lives; a failure stops the
    // reading, and the variations of the elements before it are still built, with
    // the document released, before the failure leaves.
    VariationReader reader(context);
    // The tree is walked twice: once to count the elements, so that the reader can reserve for all
    // of them at once, and once to read them.
    std::size_t elements = 0;
    ForEachVariationElement(root, [&](pugi::xml_node) { ++elements; });
    reader.Reserve(elements, context.Count(RecordKind::Color));
    std::exception_ptr failure;
    try {
        ForEachVariationElement(root, [&](pugi::xml_node element) { reader.Read(element); });
    } catch (...) {
        failure = std::current_exception();
    }
    reader.ReleaseDocument();
    // The file's text is free once the document parsed in it is gone, unless the
    // document is shared beyond this load.
    tessel::importers::XmlFileText spare;
    // A count of 1 is the context's own reference, which the next line drops, and 0 means it holds
    // no document. With a higher count, Build gets a default-constructed text instead.
    if (context.document.use_count() <= 1) spare = std::move(context.documentText);
    context.document.reset();
    // If Build throws, its exception leaves and the stored one is dropped, the same precedence as
    // in ReadThenFinish.
    reader.Build(*this, std::move(spare));
    if (failure) std::rethrow_exception(failure);
}

template <typename T>
void ProductDB::AddRecord(std::vector<std::shared_ptr<T>>& list, FlatIndex& index,
                          const std::shared_ptr<T>& record) {
    // A withheld record is not listed, so the Find functions treat its id as unknown, although
    // ReadRecords hands it to the context like the others.
    if (record->IsWithheld()) return;
    const std::u16string_view id = record->Id();
    // Listed first, so that the index only ever holds positions of the list.
    list.push_back(record);
    // Insert returns none for a new id, otherwise the position already holding it. With five
    // records listed, a new one goes to position 5; if position 2 has its id, Insert returns 2 and
    // the new record comes off again. It also comes off when Insert throws, so that list and index
    // keep in step.
    try {
        if (index.Insert(IdSlotHash(id), static_cast<std::uint32_t>(list.size() - 1),
                         [&](std::uint32_t p) { return list[p]->Id() == id; }) != FlatIndex::none)
            list.pop_back();
    } catch (...) {
        list.pop_back();
        throw;
    }
}

template <typename T>
void ProductDB::AddRecords(std::vector<std::shared_ptr<T>>& list, FlatIndex& index,
                           const std::vector<std::shared_ptr<T>>& records) {
    // False sends the whole batch through AddRecord. Added to an empty list, the ids A, B, A then
    // leave the first A and B.
    if (AppendDistinctById(list, index, records,
                           [](const std::shared_ptr<T>& record) { return !record->IsWithheld(); }))
        return;
    // An id given twice (which a catalogue seldom does): the records added one after
    // the other, the first of an id staying.
    for (const std::shared_ptr<T>& record : records) AddRecord(list, index, record);
}

// This and the four functions after it must pair a list with the index of its own kind. The
// indexes share one type, so a wrong pair would compile, and its positions would be looked up in
// another list.
void ProductDB::AddTextures(const std::vector<std::shared_ptr<Texture>>& records) {
    AddRecords(textures, texturesById, records);
}
void ProductDB::AddColorCharts(const std::vector<std::shared_ptr<ColorChart>>& records) {
    AddRecords(colorCharts, colorChartsById, records);
}
void ProductDB::AddColors(const std::vector<std::shared_ptr<Color>>& records) {
    AddRecords(colors, colorsById, records);
}
void ProductDB::AddGlosses(const std::vector<std::shared_ptr<Gloss>>& records) {
    AddRecords(glosses, glossesById, records);
}
void ProductDB::AddProducts(const std::vector<std::shared_ptr<Product>>& records) {
    AddRecords(products, productsById, records);
}

// The count is of records still to come, so what is listed already is added to it: with 200
// listed, a count of 50 reserves 250. ReserveVariations takes the total, hence the sum in its
// case.
void ProductDB::ReserveRecords(RecordKind kind, std::size_t count) {
    auto reserve = [count](auto& list, FlatIndex& index) {
        list.reserve(list.size() + count);
        index.Reserve(index.Size() + count);
    };
    switch (kind) {
        case RecordKind::Texture: reserve(textures, texturesById); break;
        case RecordKind::ColorChart: reserve(colorCharts, colorChartsById); break;
        case RecordKind::Color: reserve(colors, colorsById); break;
        case RecordKind::Gloss: reserve(glosses, glossesById); break;
        case RecordKind::Product: reserve(products, productsById); break;
        case RecordKind::ProductVariation: ReserveVariations(variations.size() + count); break;
    }
}

// The functions for single records report nothing back: a withheld record or a repeated id is
// dropped silently, and the record listed first stays.
void ProductDB::AddTexture(const std::shared_ptr<Texture>& texture) {
    AddRecord(textures, texturesById, texture);
}

void ProductDB::AddColorChart(const std::shared_ptr<ColorChart>& chart) {
    AddRecord(colorCharts, colorChartsById, chart);
}

void ProductDB::AddColor(const std::shared_ptr<Color>& color) { AddRecord(colors, colorsById, color); }

void ProductDB::AddGloss(const std::shared_ptr<Gloss>& gloss) { AddRecord(glosses, glossesById, gloss); }

void ProductDB::AddProduct(const std::shared_ptr<Product>& product) {
    AddRecord(products, productsById, product);
}

namespace {

// Used for equivalence, selections and view pairs. The id indexes use IdSlotHash and the name
// index TextHash::FoldedOf; a lookup has to use the hash its table was filled with.
std::size_t HashOf(std::u16string_view text) { return std::hash<std::u16string_view>{}(text); }

// What makes two variations equivalent, and what makes them one selection.
std::uint32_t EquivalenceHash(const ProductVariation& v) {
    // Colour, product and texture count by the text of their ids, gloss and chart by address. Two
    // gloss objects with the same id therefore make two different variations.
    std::size_t seed = HashOf(v.color->Id());
    boost::hash_combine(seed, HashOf(v.product->Id()));
    boost::hash_combine(seed, HashOf(v.baser));
    boost::hash_combine(seed, HashOf(v.texture->Id()));
    boost::hash_combine(seed, v.gloss.get());
    boost::hash_combine(seed, v.colorChart.get());
    return FoldHash(seed);
}

// Must compare the same parts EquivalenceHash mixes. A part that was hashed but not compared would
// give equivalent variations different hashes, and both could be listed.
bool Equivalent(const ProductVariation& a, const ProductVariation& b) {
    return a.color->Id() == b.color->Id() && a.product->Id() == b.product->Id() && a.baser == b.baser &&
           a.texture->Id() == b.texture->Id() && a.gloss == b.gloss && a.colorChart == b.colorChart;
}

// A selection's hash from its ids, as the loader makes it from their hashes.
std::uint32_t SelectionHashOf(std::u16string_view chart, std::u16string_view color,
                              std::u16string_view texture, std::u16string_view glossKey) {
    // The order matters to hash_combine: chart, colour, texture, gloss key. The search functions
    // take the texture first, so their arguments are reordered when passed here.
    return ProductDB::SelectionHash(HashOf(chart), HashOf(color), HashOf(texture), HashOf(glossKey));
}

}  // namespace

// Compares texts, not addresses, so a caller's ids match whichever record objects carry them.
// GlossKey cannot throw here, since a group is made only from a gloss with a non-empty id.
bool ProductDB::SelectionGroup::Holds(std::u16string_view chartId, std::u16string_view colorId,
                                      std::u16string_view textureId, std::u16string_view glossKey) const {
    return chart->Id() == chartId && color->Id() == colorId && texture->Id() == textureId &&
           GlossKey(*gloss) == glossKey;
}

std::size_t ProductDB::ViewPairHash::operator()(const ViewPair& key) const {
    std::size_t seed = HashOf(key.first);
    boost::hash_combine(seed, HashOf(key.second));
    return seed;
}

// Takes the total, not the number to add. The table of equivalents is left out, as
// IndexEquivalents reserves it when it is needed.
void ProductDB::ReserveVariations(std::size_t count) {
    variations.reserve(count);
    selectionChain.reserve(count);
    variationsByName.Reserve(count);
}

// Must stay the hash SelectionHashOf uses: otherwise selections entered with hashes made from it
// would not be found by ProductsFor and VariationsFor.
std::size_t ProductDB::IdHash(std::u16string_view id) { return HashOf(id); }

std::uint32_t ProductDB::SelectionHash(std::size_t chart, std::size_t color, std::size_t texture,
                                       std::size_t glossKey) {
    std::size_t seed = chart;
    boost::hash_combine(seed, color);
    boost::hash_combine(seed, texture);
    boost::hash_combine(seed, glossKey);
    return FoldHash(seed);
}

// GlossKey throws on an empty id, so such a variation keeps 0 as its selection hash. AddVariation
// returns before entering it into the selections, so the 0 never becomes an entry.
ProductDB::VariationHashes ProductDB::HashesOf(const ProductVariation& v) {
    VariationHashes hashes{EquivalenceHash(v), TextHash::FoldedOf(v.Name()), 0};
    if (!v.gloss->Id().empty())
        hashes.selection =
            SelectionHashOf(v.colorChart->Id(), v.color->Id(), v.texture->Id(), GlossKey(*v.gloss));
    return hashes;
}

// Pending names are entered first because they belong to earlier positions: of variations sharing
// a name, the earlier one is to stay in the index. The pointer is copied since the other overload
// moves from its argument.
void ProductDB::AddVariation(const std::shared_ptr<ProductVariation>& variation) {
    if (variation->excluded) return;
    if (!equivalentsIndexed) IndexEquivalents();
    IndexNames();
    AddVariation(std::shared_ptr<ProductVariation>(variation), HashesOf(*variation), false);
}

// Starts from an empty table and sets the flag last, so if an insertion throws, the next call
// begins afresh. Of two equivalent variations already listed, the earlier position stays in the
// table.
void ProductDB::IndexEquivalents() {
    equivalents = FlatIndex();
    equivalents.Reserve(variations.size());
    for (std::uint32_t p = 0; p < variations.size(); ++p)
        equivalents.Insert(EquivalenceHash(*variations[p]), p,
                           [&](std::uint32_t q) { return Equivalent(*variations[q], *variations[p]); });
    equivalentsIndexed = true;
}

namespace {
constexpr std::size_t namesAtOnce = 8192;
}  // namespace

// The caller guarantees that no variation here is equivalent to another or to a listed one;
// nothing checks it. hashes[i] must belong to batch[i]. Added variations are moved out, leaving
// null pointers in the batch, while excluded ones stay. Clearing the flag makes the next single
// addition rebuild the table of equivalents.
void ProductDB::AddDistinctVariations(std::vector<std::shared_ptr<ProductVariation>>& batch,
                                      const std::vector<VariationHashes>& hashes) {
    if (batch.empty()) return;
    equivalentsIndexed = false;
    VisitFetchingAhead(
        batch.size(), [&](std::size_t i) { selections.Prefetch(hashes[i].selection); },
        [&](std::size_t i) {
            if (batch[i]->excluded) return;
            // Entered some thousands at a time: enough to write a large table nearly
            // in order, few enough to be held in memory the allocator has at hand.
            if (unindexedNames.size() == namesAtOnce) EnterNames();
            if (unindexedNames.capacity() < namesAtOnce) unindexedNames.reserve(namesAtOnce);
            // The position is the one AddVariation fills next, which it always does when distinct
            // is true. Names are entered before this line, never between it and the addition,
            // because EnterNames reads the variation at each pending position.
            unindexedNames.push_back({hashes[i].name, static_cast<std::uint32_t>(variations.size())});
            AddVariation(std::move(batch[i]), hashes[i], true);
        });
}

// Const because lookups call it, yet it changes the name table: the first FindVariation after a
// bulk addition may write even through a const database, so two threads must not make it at once.
void ProductDB::IndexNames() const {
    // Every name lookup asks first; after a load there is nothing left to enter.
    if (unindexedNames.capacity() == 0) return;
    EnterNames();
    unindexedNames = {};
}

// For 20 000 variations, none excluded, the bulk addition calls this at 8 192 and 16 384 pending
// in total, and IndexNames enters the remaining 3 616. The names are cleared only after InsertAll
// returned, so they stay pending if it throws.
void ProductDB::EnterNames() const {
    if (unindexedNames.empty()) return;
    variationsByName.InsertAll(unindexedNames, [&](std::uint32_t listed, std::uint32_t entering) {
        return variations[listed]->Name() == variations[entering]->Name();
    });
    unindexedNames.clear();
}

// With distinct false, the lookup among the equivalents also enters the new position, and an
// equivalent variation ends the call with nothing listed. With distinct true, the caller has
// queued the name already, so neither the equivalents nor the name index is touched.
void ProductDB::AddVariation(std::shared_ptr<ProductVariation>&& variation, const VariationHashes& hashes,
                             bool distinct) {
    const ProductVariation& v = *variation;
    const auto position = static_cast<std::uint32_t>(variations.size());
    // One lookup over every listed variation decides whether an equivalent one is listed.
    if (!distinct && equivalents.Insert(hashes.equivalence, position, [&](std::uint32_t p) {
            return Equivalent(*variations[p], v);
        }) != FlatIndex::none)
        return;
    // v refers to the variation itself, not to the pointer, so it stays valid after this move.
    variations.push_back(std::move(variation));
    if (!distinct)
        variationsByName.Insert(hashes.name, position,
                                [&](std::uint32_t p) { return variations[p]->Name() == v.Name(); });
    // Runs in step with variations, one link for each position. It is therefore added before the
    // return for an empty gloss id; otherwise later positions would read the wrong link.
    selectionChain.push_back({FlatIndex::none, v.product.get()});
    const std::u16string_view chart(v.colorChart->Id()), color(v.color->Id());
    // try_emplace keeps the first such position for a chart and colour, which is where ProductsFor
    // has to fail. The keys are views of the records' ids, so those ids must not change while the
    // variation is listed.
    if (v.gloss->Id().empty()) {
        // Without a gloss key the variation has no selection.
        firstEmptyGlossId.try_emplace({chart, color}, position);
        return;
    }
    const std::u16string_view texture(v.texture->Id()), glossKey = GlossKey(*v.gloss);
    // The number the group gets if the selection is new.
    const auto group = static_cast<std::uint32_t>(selectionGroups.size());
    const std::uint32_t found = selections.Insert(hashes.selection, group, [&](std::uint32_t g) {
        const SelectionGroup& listed = selectionGroups[g];
        // The variations of a load share their records, so the records mostly decide.
        return (listed.chart == v.colorChart.get() && listed.color == v.color.get() &&
                listed.texture == v.texture.get() && listed.gloss == v.gloss.get()) ||
               listed.Holds(chart, color, texture, glossKey);
    });
    // Links the variations of one selection in ascending order. If positions 3, 7 and 9 share one,
    // the group starts with first and last at 3; 7 becomes the next of 3, then 9 the next of 7,
    // and last ends at 9. ProductsFor relies on this order to stop early.
    if (found == FlatIndex::none) {
        selectionGroups.push_back(
            {position, position, v.colorChart.get(), v.color.get(), v.texture.get(), v.gloss.get()});
    } else {
        selectionChain[selectionGroups[found].last].next = position;
        selectionGroups[found].last = position;
    }
}

// Drops the first unit of the id: "A1" and "B1" both give "1" and so belong to the same selection.
// An id of one unit gives an empty key; an empty id makes substr throw std::out_of_range. The
// result is a view of the gloss's id.
std::u16string_view GlossKey(const Gloss& gloss) { return std::u16string_view(gloss.Id()).substr(1); }

// Behaves like a search through the variations in order that fails at the first empty gloss id
// with this chart and colour. If that is position 12 and the selection holds 3, 7 and 20, the
// products of 3 and 7 are looked up, then std::out_of_range leaves and the result is lost. An
// unlisted product throws earlier, from FindProduct. A product appears once for each matching
// variation, so it can repeat.
std::vector<std::shared_ptr<Product>> ProductDB::ProductsFor(std::u16string_view textureId,
                                                             std::u16string_view chartId,
                                                             std::u16string_view colorId,
                                                             std::u16string_view glossKey) const {
    std::vector<std::shared_ptr<Product>> found;
    std::size_t failAt = static_cast<std::size_t>(-1);
    if (!firstEmptyGlossId.empty())
        if (auto empty = firstEmptyGlossId.find({chartId, colorId}); empty != firstEmptyGlossId.end())
            failAt = empty->second;
    const std::uint32_t group = selections.Find(
        SelectionHashOf(chartId, colorId, textureId, glossKey),
        [&](std::uint32_t g) { return selectionGroups[g].Holds(chartId, colorId, textureId, glossKey); });
    if (group != FlatIndex::none)
        for (std::uint32_t p = selectionGroups[group].first; p != FlatIndex::none && p <= failAt;
             p = selectionChain[p].next)
            found.push_back(FindProduct(selectionChain[p].product->Id()));
    if (failAt != static_cast<std::size_t>(-1))
        GlossKey(*variations[failAt]->gloss);  // throws as the search reaching it would
    return found;
}

// Unlike ProductsFor, ignores variations with an empty gloss id instead of failing on them. An
// unknown selection gives an empty list; otherwise the variations come in the order they were
// listed.
std::vector<std::shared_ptr<ProductVariation>> ProductDB::VariationsFor(std::u16string_view textureId,
                                                                        std::u16string_view chartId,
                                                                        std::u16string_view colorId,
                                                                        std::u16string_view glossKey) const {
    std::vector<std::shared_ptr<ProductVariation>> found;
    const std::uint32_t group = selections.Find(
        SelectionHashOf(chartId, colorId, textureId, glossKey),
        [&](std::uint32_t g) { return selectionGroups[g].Holds(chartId, colorId, textureId, glossKey); });
    if (group != FlatIndex::none)
        for (std::uint32_t p = selectionGroups[group].first; p != FlatIndex::none; p = selectionChain[p].next)
            found.push_back(variations[p]);
    return found;
}

// Finds the variation by the name made from its four parts, so VariationName must give the same
// text that the listed variation returns from Name(). Pending names are entered before the lookup,
// which would otherwise miss them.
std::shared_ptr<ProductVariation> ProductDB::FindVariation(const Texture& texture, const Color& color,
                                                           const Product& product, const Gloss& gloss) const {
    const std::u16string name = VariationName(product, texture, color, gloss);
    IndexNames();
    const std::uint32_t found = variationsByName.Find(
        TextHash::FoldedOf(name), [&](std::uint32_t p) { return variations[p]->Name() == name; });
    if (found == FlatIndex::none)
        throw TesselException("Error! The following product variation is invalid: " + ToUtf8(name));
    return variations[found];
}

namespace {

// Returns a reference into the list, which growth of the list could invalidate; the Find functions
// below copy the pointer out. An unknown id throws with the message in front of it, so callers
// need no check for a missing record.
template <typename T>
const std::shared_ptr<T>& FindById(const std::vector<std::shared_ptr<T>>& list, const FlatIndex& index,
                                   std::u16string_view id, const char* message) {
    const std::uint32_t found =
        index.Find(IdSlotHash(id), [&](std::uint32_t p) { return list[p]->Id() == id; });
    if (found == FlatIndex::none) throw TesselException(message + ToUtf8(id));
    return list[found];
}

}  // namespace

std::shared_ptr<Texture> ProductDB::FindTexture(std::u16string_view id) const {
    return FindById(textures, texturesById, id, "Invalid texture id: ");
}

std::shared_ptr<Product> ProductDB::FindProduct(std::u16string_view id) const {
    return FindById(products, productsById, id, "Invalid product id: ");
}

std::shared_ptr<Color> ProductDB::FindColor(std::u16string_view id) const {
    return FindById(colors, colorsById, id, "Invalid color code: ");
}

std::shared_ptr<Gloss> ProductDB::FindGloss(std::u16string_view id) const {
    return FindById(glosses, glossesById, id, "Invalid shininess name: ");
}

namespace {

[[noreturn]] void ThrowRepeatedKey(const LocalizedDictionary& dictionary, std::u16string_view key) {
    // The entry there stays as it is, for the message.
    std::u16string_view present;
    // Relies on the first entry of the key being in the dictionary's table, which holds both after
    // a refused Add and after IndexAppended has removed the repeated one.
    dictionary.Find(key, present);
    throw TesselException("Error! Duplicate in localized string dictionary (ID: " + ToUtf8(key) +
                          ", Value already in dictionary: " + ToUtf8(present) + ")!");
}

}  // namespace

void ProductDB::AddLocalizedString(std::u16string_view key, std::u16string_view text) {
    if (!localizedStrings.Add(key, text)) ThrowRepeatedKey(localizedStrings, key);
}

// Accepts a repeated key without notice; it comes to light in IndexLocalizedStrings, which must
// run before the appended strings can be looked up.
void ProductDB::AppendLocalizedString(std::u16string_view key, std::u16string_view text) {
    localizedStrings.Append(key, text);
}

// For the keys a, b, a, c appended to an empty dictionary, a and b remain when this throws. The
// repeated key is returned as a string of its own, since its entry has been taken off.
void ProductDB::IndexLocalizedStrings() {
    if (const auto repeated = localizedStrings.IndexAppended()) ThrowRepeatedKey(localizedStrings, *repeated);
}

// The view points into the dictionary's own text, so a caller that keeps it beyond a later
// addition must copy it. A key with an empty text returns that empty text; only a missing key
// throws.
std::u16string_view ProductDB::GetLocalizedString(std::u16string_view key) const {
    std::u16string_view text;
    if (!localizedStrings.Find(key, text))
        throw TesselException("Cannot find the localized string for key: " + ToUtf8(key));
    return text;
}

}  // namespace vinra
