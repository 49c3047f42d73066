/*
 * Follows the references that variation elements make to charts, glosses, products and colours,
 * and turns what does not fit into findings and counts. ReadVariations needs the record tables and
 * useOf filled: it marks records as referred to, lays colours out in their charts and queues
 * references that resolve to nothing. TellMissingReferences then groups that queue and may blame
 * one mistyped record, marking it typoTold, so it must run before CheckUses, which passes over
 * marked records. Summarise needs only the finished layouts and counts. Places in the source
 * travel as pointers into its text.
 */
#include "tools/vinra-catalogue/Checker.hpp"

#include <algorithm>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/VariationAttributes.hpp"

namespace tools::check {

namespace {

const char* PaintTypeName(vinra::Paint_Type type) {
    switch (type) {
        case vinra::Paint_Type::Interior: return "interior";
        case vinra::Paint_Type::Exterior: return "exterior";
        default: return "interior/exterior";
    }
}

}  // namespace

// Turns a reference's text into the index of its record's use, or none. The cheapest way is tried
// first: the last text of this kind, then the cache, then a conversion to UTF-16 and a lookup in
// context. Both caches keep views, not copies, so the characters behind refText must stay valid as
// long as the caches are used.
template <typename T>
std::size_t Checker::Resolve(std::unordered_map<std::string_view, std::size_t>& cache,
                             std::string_view refText, RecordKind kind, pugi::xml_node element,
                             const XmlQuery& query, std::string& failure) {
    // Neighbouring elements mostly repeat their references: the last text is tried first.
    LastText& last = lastText[static_cast<std::size_t>(kind)];
    if (last.use != none && last.text == refText) return last.use;
    auto cached = cache.find(refText);
    if (cached != cache.end()) {
        if (cached->second != none) last = {refText, cached->second};
        return cached->second;
    }
    std::u16string id;
    failure = FailureOf([&] { id = vinra::Utf16(element, query, refText); });
    if (!failure.empty()) return none;  // not cached: every element with the text is reported
    auto record = context.Lookup<T>(id, kind);
    // useOf.at throws for a record that was never entered, so each record the lookup can return
    // needs its entry before variations are read.
    const std::size_t use = record ? useOf.at(record.get()) : none;
    // A text that converts but names no record is cached too, as none, so its lookup is not
    // repeated.
    cache.emplace(refText, use);
    if (use != none) last = {refText, use};
    return use;
}

// The place is taken from the first call only, so messages can point at the first reference
// however many follow.
void Checker::Refer(RecordUse& use, const char* at) {
    if (use.references++ == 0) use.firstReference = at;
}

// A blank has no id, so its owner is found through the entry that placed keeps under the empty id,
// which remembers the withheld colour. Without that entry the owner is given as a question mark.
std::string Checker::CellOwner(const ChartUse& chart, const vinra::Color& cell) {
    if (!cell.Id().empty()) return "colour " + Utf8(cell.Id());
    auto blank = chart.placed.find(std::u16string_view());
    return "the blank of withheld colour " +
           (blank == chart.placed.end() ? std::string("?") : Utf8(blank->second.withheldColor));
}

// Puts a colour into its cell and learns what happened by comparing the cell before and after
// PlaceColor. Row and column count from 1, and callers ask CanPlace first. color is either the
// record itself or the blank of a withheld colour, and then colorId alone tells whose blank it is.
void Checker::Place(ChartUse& use, const std::shared_ptr<vinra::Color>& color, std::u16string_view colorId,
                    unsigned long row, unsigned long column, const char* at, pugi::xml_node element) {
    vinra::ColorChart& chart = *use.chart;
    const auto& rows = chart.Rows();
    // The cell may lie outside the layout as it stands, so the size is tested before the read.
    // With row at least 1, front() is not reached for a chart without rows.
    const bool inLayout = row <= rows.size() && column <= rows.front().size();
    const vinra::Color* occupant = inLayout ? rows[row - 1][column - 1].get() : nullptr;
    if (occupant == color.get()) return;  // placed there already
    chart.PlaceColor(color, row, column);
    // The texts of a finding, made only for one.
    const auto what = [&] { return Describe(element, {"std.nr", "produkter", "pos"}); };
    const auto cell = [&] { return std::to_string(column) + "." + std::to_string(row); };
    const auto chartId = [&] { return Utf8(chart.Id()); };
    const auto placing = [&] {
        return color->Id().empty() ? "withheld colour " + Utf8(colorId) : "colour " + Utf8(colorId);
    };
    // A colour whose id is in the layout already is not placed, and the layout does
    // not grow for it.
    const bool placed =
        row <= rows.size() && column <= rows.front().size() && rows[row - 1][column - 1] == color;
    if (placed) {
        if (occupant != nullptr) {
            auto earlier = use.placed.find(occupant->Id());
            std::string where;
            if (earlier != use.placed.end())
                where = " (placed on line " +
                        std::to_string(lines->PlaceOf(OffsetIn(text, textSize, earlier->second.at)).line) +
                        ")";
            // Told before the erase below, because CellOwner still needs the entry of a replaced
            // blank.
            Warn(at, what(),
                 "cell " + cell() + " of chart " + chartId() + " taken twice: " + placing() + " replaces " +
                     CellOwner(use, *occupant) + where + ", which vanishes from the chart");
            // placed mirrors the chart: an entry left behind would name a cell the colour no
            // longer holds.
            if (earlier != use.placed.end()) use.placed.erase(earlier);
        }
        // withheldColor is filled only for a blank; an ordinary colour is known by the key itself.
        use.placed[color->Id()] = {row, column, at, color->Id().empty() ? std::u16string(colorId) : u""};
        return;
    }
    // The layout holds a colour of this id elsewhere: this position changes nothing.
    auto earlier = use.placed.find(color->Id());
    if (earlier == use.placed.end()) return;
    const Placement& placement = earlier->second;
    // An ordinary colour in its own cell has returned at the top. This covers a withheld colour
    // that names the cell its own blank already holds, which changes nothing.
    if (placement.row == row && placement.column == column && placement.withheldColor == colorId) return;
    // The key is the colour's own id, for a blank too, so two withheld colours that both lose to
    // one blank are each told.
    if (!use.ignoredTold.emplace(std::u16string(colorId), true).second) return;  // told once a chart
    const std::string first =
        std::to_string(earlier->second.column) + "." + std::to_string(earlier->second.row);
    const std::string line =
        std::to_string(lines->PlaceOf(OffsetIn(text, textSize, earlier->second.at)).line);
    if (color->Id().empty())
        Warn(at, what(),
             placing() + " leaves cell " + cell() + " of chart " + chartId() + " as it is: the chart holds " +
                 CellOwner(use, *rows[placement.row - 1][placement.column - 1]) + " at " + first + " (line " +
                 line + ") already, and only one blank");
    else
        Warn(at, what(),
             placing() + " is at " + first + " of chart " + chartId() + " already (line " + line +
                 "): position " + cell() + " is ignored");
}

// Counts first, so that there is room even if each element is kept, then reads in file order. The
// order matters: the first of two repeated elements is the one kept, and first references are
// recorded on the way.
void Checker::ReadVariations(pugi::xml_node root) {
    std::size_t count = 0;
    vinra::ForEachVariationElement(root, [&](pugi::xml_node) { ++count; });
    elementsKept.reserve(count);
    keptIndex.Reserve(count);
    vinra::ForEachVariationElement(root, [&](pugi::xml_node element) { ReadVariation(element); });
}

// Takes one element through its checks and stops where the outcome is known. It adds to one
// outcome counter: withErrors, announced, withheldChart, chartWithoutTextures, withheldColor,
// withheldProduct, withheldGloss, repeated or kept. The exception is a withheld colour at a
// position its chart refuses, which adds to both withheldColor and withErrors.
void Checker::ReadVariation(pugi::xml_node element) {
    CheckSummary& summary = result.summary;
    ++summary.elements;
    const vinra::VariationAttributes a(element);
    const char* const at = At(element);
    // The element as findings name it: its colour and product, and the attribute at fault.
    auto what = [&](const char* fault) {
        return fault == nullptr ? Describe(element, {"std.nr", "produkter"})
                                : Describe(element, {"std.nr", "produkter", fault});
    };
    // ThrowNoResult is called only for its message: FailureOf catches it and hands back the text,
    // so the finding has the importer's own wording.
    auto missing = [&](const XmlQuery& query, const char* type) {
        Error(at, FailureOf([&] { tessel::importers::ThrowNoResult(query, type); }), what(nullptr));
    };
    if (!a.position) {
        missing(positionQuery, narrowType);
        ++summary.withErrors;
        return;
    }
    const std::string_view position = a.position.value();
    // Tested before the chart is looked at, so such an element is counted and its other attributes
    // are not checked.
    if (position == "Nyhet") {
        ++summary.announced;
        return;
    }
    if (!a.chart) {
        missing(chartQuery, utf16Type);
        ++summary.withErrors;
        return;
    }
    std::string failure;
    // The chart comes first because a withheld chart, or one without textures, ends the reading
    // before the other attributes are checked.
    const std::size_t chart = Resolve<vinra::ColorChart>(chartTexts, a.chart.value(), RecordKind::ColorChart,
                                                         element, chartQuery, failure);
    if (chart == none) {
        if (failure.empty() && InError(RecordKind::ColorChart, a.chart.value())) {
            // Told at the chart; its colour is referred to all the same.
            ++summary.withErrors;
            std::string ignored;
            if (a.color) {
                const std::size_t color = Resolve<vinra::Color>(
                    colorTexts, a.color.value(), RecordKind::Color, element, colorQuery, ignored);
                if (color != none) Refer(colors[color], at);
            }
            return;
        }
        // An id that converts but names nothing is queued, since it may later be traced to one
        // mistyped record. A text that fails to convert has its own message and is told at once.
        if (failure.empty())
            missingReferences.push_back(
                {RecordKind::ColorChart, std::string(a.chart.value()), a.chart.name(),
                 vinra::InconsistentText(invalidChart),
                 what("colorchart") + ": no colour chart " + Quoted(a.chart.value())});
        else
            Error(At(a.chart, element), failure, what("colorchart"));
        ++summary.withErrors;
        return;
    }
    RecordUse& chartRecord = charts[chart];
    ChartUse& chartUse = chartUses[chart];
    Refer(chartRecord, at);
    const bool withheldChart = chartRecord.withheld;
    if (withheldChart || chartUse.chart->textures.empty()) {
        // A chart that is both withheld and without textures counts as withheld only.
        ++(withheldChart ? summary.withheldChart : summary.chartWithoutTextures);
        // The rest is not read by the add-on; its colour is only noted as referred to.
        std::string ignored;
        if (a.color) {
            const std::size_t color = Resolve<vinra::Color>(colorTexts, a.color.value(), RecordKind::Color,
                                                            element, colorQuery, ignored);
            if (color != none) {
                Refer(colors[color], at);
                // These counts later explain why a colour has references but no variations.
                ++(withheldChart ? colors[color].inWithheldChart : colors[color].inChartWithoutTextures);
            }
        }
        return;
    }

    // From here on faults are collected instead of ending the element at the first, so one run
    // tells them all. The element still counts once in withErrors.
    bool faulty = false;
    // place is a pointer into the source text. An attribute's name pointer serves as well as the
    // element's, and puts the finding on the attribute itself.
    auto fail = [&](const char* place, const std::string& loaderText, const std::string& described) {
        Error(place, loaderText, described);
        faulty = true;
    };
    // A reference that resolves to nothing: told unless it names a record in error.
    auto unresolved = [&](pugi::xml_attribute attribute, RecordKind kind, short loaderText,
                          const std::string& described, const char* noun) {
        if (failure.empty() && InError(kind, attribute.value())) {
            faulty = true;
            return;
        }
        if (!failure.empty()) {
            fail(attribute.name(), failure, described);
            return;
        }
        missingReferences.push_back({kind, attribute.value(), attribute.name(),
                                     vinra::InconsistentText(loaderText),
                                     described + ": no " + noun + " " + Quoted(attribute.value())});
        faulty = true;
    };
    // id and exclude may be absent, and only a present value is checked. For baser, gloss, product
    // and colour, absence is itself a fault.
    if (a.id) {
        failure = FailureOf(
            [&] { vinra::ValidUtf8(element, idQuery, vinra::Checked(element, idQuery, a.id.value())); });
        if (!failure.empty()) fail(a.id.name(), failure, what("id"));
    }
    if (a.exclude) {
        failure = FailureOf([&] { vinra::Checked(element, excludeQuery, a.exclude.value()); });
        if (!failure.empty()) fail(a.exclude.name(), failure, what("exclude"));
    }
    if (!a.baser)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(baserQuery, utf16Type); }), what(nullptr));
    else if (!(failure = FailureOf([&] { vinra::Utf16(element, baserQuery, a.baser.value()); })).empty())
        fail(a.baser.name(), failure, what("baser"));

    std::size_t gloss = none;
    if (!a.gloss)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(glossQuery, utf16Type); }), what(nullptr));
    else {
        gloss = Resolve<vinra::Gloss>(glossTexts, a.gloss.value(), RecordKind::Gloss, element, glossQuery,
                                      failure);
        if (gloss == none) unresolved(a.gloss, RecordKind::Gloss, invalidGloss, what("glansgrader"), "gloss");
    }

    unsigned long column = 0, row = 0;
    const std::size_t dot = position.find('.');
    // The column stands before the dot and the row after it: "3.12" is column 3, row 12. Without a
    // dot the whole text gives the column and the row copies it, so "7" is column 7, row 7.
    failure = FailureOf([&] {
        vinra::Checked(element, positionQuery, position);
        column = vinra::ToUnsigned32(position.substr(0, dot), element, positionQuery, position);
        row = dot == std::string_view::npos
                  ? column
                  : vinra::ToUnsigned32(position.substr(dot + 1), element, positionQuery, position);
    });
    const bool positionRead = failure.empty();
    if (!positionRead)
        fail(a.position.name(), failure, what("pos"));
    else if (dot == std::string_view::npos)
        Warn(a.position.name(), what("pos"),
             "position without a dot: read as column " + std::to_string(column) + ", row " +
                 std::to_string(row));

    std::size_t color = none, product = none;
    if (!a.color)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(colorQuery, utf16Type); }), what(nullptr));
    if (!a.product)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(productQuery, utf16Type); }),
             what(nullptr));
    // For product and colour what(nullptr) is enough, as the description already names std.nr and
    // produkter.
    if (a.product) {
        product = Resolve<vinra::Product>(productTexts, a.product.value(), RecordKind::Product, element,
                                          productQuery, failure);
        if (product == none)
            unresolved(a.product, RecordKind::Product, invalidProduct, what(nullptr), "product");
    }
    if (a.color) {
        color = Resolve<vinra::Color>(colorTexts, a.color.value(), RecordKind::Color, element, colorQuery,
                                      failure);
        if (color == none) unresolved(a.color, RecordKind::Color, invalidColor, what(nullptr), "color");
    }
    // References count even in a faulty element, so a colour is not called never sold because the
    // element offering it has an error elsewhere.
    if (gloss != none) Refer(glosses[gloss], at);
    if (product != none) Refer(products[product], at);
    if (color != none) Refer(colors[color], at);
    // Past this point gloss, product and color all differ from none and the position has been
    // read, because each failure above sets faulty. The indexing below relies on it.
    if (faulty) {
        ++summary.withErrors;
        return;
    }

    const auto colorRecord = std::static_pointer_cast<vinra::Color>(colors[color].record);
    // Worked out here but told later: an element of a withheld product or gloss returns before a
    // refused position is reported.
    const bool canPlace = chartUse.chart->CanPlace(row, column);
    // Tested before product and gloss, because a withheld colour still takes up its cell, as a
    // blank, even if its product is withheld too.
    if (colors[color].withheld) {
        ++summary.withheldColor;
        if (!canPlace) {
            Error(a.position.name(), "Invalid color position: " + std::string(position), what("pos"));
            ++summary.withErrors;
            return;
        }
        Place(chartUse, vinra::MakeBlankColor(), colorRecord->Id(), row, column, a.position.name(), element);
        return;
    }
    if (products[product].withheld) {
        ++summary.withheldProduct;
        ++colors[color].ofWithheldProduct;
        return;
    }
    // The add-on sells nothing in a gloss the maker withholds, as in a withheld product.
    if (glosses[gloss].withheld) {
        ++summary.withheldGloss;
        ++colors[color].ofWithheldGloss;
        return;
    }
    if (!canPlace) {
        Error(a.position.name(), "Invalid color position: " + std::string(position), what("pos"));
        ++summary.withErrors;
        return;
    }
    // Placing comes before the test for repeats, so a repeat that names another cell can still get
    // a finding about that cell.
    Place(chartUse, colorRecord, colorRecord->Id(), row, column, a.position.name(), element);

    // The position is not part of the key: two elements equal in these five count as repeats even
    // at different cells.
    const ElementKey key{chart, color, product, gloss, a.baser.value()};
    // Insert gives back the index of an equal element, or enters the current size and gives none.
    // That number is where emplace_back below puts the element, so nothing may be appended in
    // between.
    const std::uint32_t earlier = keptIndex.Insert(
        vinra::FoldHash(ElementKeyHash{}(key)), static_cast<std::uint32_t>(elementsKept.size()),
        [&](std::uint32_t p) { return elementsKept[p].first == key; });
    if (earlier != vinra::FlatIndex::none) {
        ++summary.repeated;
        Warn(at, Describe(element, {"std.nr", "produkter", "glansgrader", "baser"}),
             "repeats the element on line " +
                 std::to_string(lines->PlaceOf(OffsetIn(text, textSize, elementsKept[earlier].second)).line) +
                 ": dropped without a word");
        return;
    }
    elementsKept.emplace_back(key, at);
    ++summary.kept;
    // A kept element gives one variation for each texture of its chart: with 3 textures it adds 3
    // to the summary and to its chart, colour, product and gloss.
    const std::size_t variations = chartUse.chart->textures.size();
    summary.variations += variations;
    chartUse.variations += variations;
    colors[color].variations += variations;
    products[product].variations += variations;
    glosses[gloss].variations += variations;
}

// A kind without a case gets products, so a new kind with a table of its own needs a case here.
std::vector<RecordUse>& Checker::UsesOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::Texture: return textures;
        case RecordKind::ColorChart: return charts;
        case RecordKind::Color: return colors;
        case RecordKind::Gloss: return glosses;
        default: return products;
    }
}

namespace {

// The edits (a character changed, added or left out, two neighbours swapped) that make
// one text the other, counted up to limit + 1. Only the band of cells within limit of
// the diagonal is worked out, row by row, and two rows past limit end it: an id is
// compared with every id of its kind, and most are far.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // far stands for any distance above limit. Cells are cut to it, and those outside the band
    // hold it, so they cannot look near.
    const std::size_t far = limit + 1;
    // One edit alters the length by one at most, so a larger difference in length settles the
    // answer without a table.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return far;
    // Three rows, kept between calls: the comparisons are many and the ids short.
    static std::vector<std::size_t> before, previous, row;
    // The static rows still hold the last call's values, so they are sized and reset here. Sharing
    // them means that two calls must not overlap.
    for (std::vector<std::size_t>* each : {&before, &previous, &row}) each->assign(b.size() + 1, far);
    for (std::size_t j = 0; j <= std::min(b.size(), limit); ++j) previous[j] = j;
    std::size_t previousBest = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::fill(row.begin(), row.end(), far);
        if (i <= limit) row[0] = i;
        std::size_t best = row[0];
        // With limit 2 and i = 5 the band covers j from 3 to 7, or to the end of b. Cells further
        // out need more than 2 additions or omissions.
        const std::size_t from = i > limit ? i - limit : 1, to = std::min(b.size(), i + limit);
        for (std::size_t j = from; j <= to; ++j) {
            std::size_t d =
                std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
            // A swap costs one edit from two rows and two columns back. For "1385" and "1358" the
            // last cell takes before[2] + 1 = 1, where two replacements would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[j - 2] + 1);
            row[j] = std::min(d, far);
            best = std::min(best, row[j]);
        }
        // A swap reaches back two rows: both past limit end it.
        if (best > limit && previousBest > limit) return far;
        previousBest = best;
        // The rows change places without copying: this one becomes previous, previous becomes
        // before, and the oldest is refilled in the next round.
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return std::min(previous[b.size()], far);
}

// Two edits at most, and fewer than the id has characters: "G5" is not near every
// two-character id.
constexpr std::size_t nearEdits = 2;
// Distance 0 is the same id, so no typo. For "1385" one or two edits pass; for "G5" only one does.
bool Near(std::size_t distance, const std::string& id) {
    return distance > 0 && distance <= nearEdits && distance < id.size();
}

}  // namespace

// The strict comparison keeps the first of equally near ids. An empty result means that no id is
// near.
std::string Checker::NearestId(RecordKind kind, const std::string& id) {
    std::string nearest;
    std::size_t best = nearEdits + 1;
    for (const RecordUse& use : UsesOf(kind)) {
        const std::string candidate = Utf8(use.record->Id());
        const std::size_t distance = EditDistance(id, candidate, nearEdits);
        if (Near(distance, id) && distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

// Decides for each missing id where the typo is. If the nearest id belongs to a record that
// nothing refers to, one error at that record covers the whole group. Otherwise each reference
// gets its own error, with the nearest id as a hint if there is one.
void Checker::TellMissingReferences() {
    // By the id they name, in the order of their first reference.
    std::vector<std::vector<const MissingReference*>> groups;
    std::unordered_map<std::string, std::size_t> groupOf;
    for (const MissingReference& missing : missingReferences) {
        // The kind is part of the key, so a gloss and a colour missing under the same id stay
        // apart.
        const std::string key = std::to_string(static_cast<int>(missing.kind)) + ":" + missing.id;
        // emplace leaves an existing entry alone, so the index is the group's own or the one the
        // next emplace_back fills. The groups point into missingReferences, which must not grow
        // meanwhile.
        auto group = groupOf.emplace(key, groups.size());
        if (group.second) groups.emplace_back();
        groups[group.first->second].push_back(&missing);
    }
    // The ids of each kind as the references' texts are, converted once.
    std::array<std::vector<std::string>, 6> idsOf;
    for (const auto& group : groups) {
        const MissingReference& first = *group.front();
        std::vector<RecordUse>& uses = UsesOf(first.kind);
        std::vector<std::string>& ids = idsOf[static_cast<std::size_t>(first.kind)];
        // Differing sizes mean that the list is not filled yet. Later groups of the same kind
        // reuse it, and its indices match those of uses.
        if (ids.size() != uses.size())
            for (const RecordUse& use : uses) ids.push_back(Utf8(use.record->Id()));
        // The record whose own id is the typo: a near id that nothing refers to, or one
        // whose element is in error. Its finding stands for all the references. Of
        // equally near ids such a record goes first, then the first in the file.
        const char* typoAt = nullptr;
        std::string typoId;
        std::string typoElement;
        std::size_t best = 2 * (nearEdits + 1);
        auto consider = [&](const std::string& candidate, bool unreferenced, const char* at,
                            const std::string& element) {
            const std::size_t distance = EditDistance(first.id, candidate, nearEdits);
            // Distance weighs double, so the nearer id wins and being unreferenced only breaks
            // ties: one edit ranks 2 or 3, two edits 4 or 5, and the starting bound is 6.
            const std::size_t rank = 2 * distance + (unreferenced ? 0 : 1);
            if (!Near(distance, first.id) || rank >= best) return;
            best = rank;
            // Cleared when a referenced id becomes the nearest: the record blamed so far is let
            // go, and the new id serves only as a hint.
            typoAt = unreferenced ? at : nullptr;
            typoId = candidate;
            typoElement = element;
        };
        // A record already blamed for another missing id ranks as a referenced one: it is not
        // blamed again, but may still be hinted at.
        for (std::size_t i = 0; i < uses.size(); ++i)
            consider(ids[i], uses[i].references == 0 && !uses[i].typoTold, uses[i].offset, uses[i].element);
        for (const auto& [candidate, failed] : failedIds[static_cast<std::size_t>(first.kind)])
            consider(candidate, failed.references == 0, failed.at, failed.element);
        if (typoAt != nullptr) {
            for (RecordUse& use : UsesOf(first.kind))
                if (use.offset == typoAt) use.typoTold = true;
            Error(typoAt, first.loaderText,
                  typoElement + ": nothing refers to this id, and " + std::to_string(group.size()) +
                      " variation element" + (group.size() == 1 ? "" : "s") + " (the first on line " +
                      std::to_string(lines->PlaceOf(OffsetIn(text, textSize, first.at)).line) + ") " +
                      (group.size() == 1 ? "refers" : "refer") + " to " + Quoted(first.id) +
                      ", which is not there: is " + Quoted(typoId) + " a typo of " + Quoted(first.id) + "?");
            continue;
        }
        const std::string hint = typoId.empty() ? "" : "; did you mean " + Quoted(typoId) + "?";
        for (const MissingReference* missing : group)
            Error(missing->at, missing->loaderText, missing->described + hint);
    }
}

// Looks for records that lead to nothing. A withheld record is worth telling when something refers
// to it, another record when nothing does.
void Checker::CheckUses() {
    auto line = [&](const char* at) {
        return std::to_string(lines->PlaceOf(OffsetIn(text, textSize, at)).line);
    };
    // Needs at least one reference, because it looks up the line of firstReference.
    auto referred = [&](const RecordUse& use) {
        return std::to_string(use.references) + " variation element" + (use.references == 1 ? "" : "s") +
               " (the first on line " + line(use.firstReference) + ") " +
               (use.references == 1 ? "refers" : "refer");
    };
    for (const RecordUse& use : textures) {
        if (use.record->IsWithheld() || use.record->Id() == u"no") continue;
        const bool inChart = std::any_of(charts.begin(), charts.end(), [&](const RecordUse& c) {
            const auto& set = std::static_pointer_cast<vinra::ColorChart>(c.record)->textures;
            return set.count(std::static_pointer_cast<vinra::Texture>(use.record)) != 0;
        });
        if (!inChart && texturesNamedInError.count(Utf8(use.record->Id())) == 0)
            Warn(use.offset, use.element, "no colour chart has this texture");
    }
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const RecordUse& use = charts[i];
        const vinra::ColorChart& chart = *chartUses[i].chart;
        if (use.typoTold) continue;
        if (chart.IsWithheld()) {
            if (use.references > 0)
                Warn(use.offset, use.element,
                     "withheld, yet " + referred(use) + " to it: they give no variations");
            continue;
        }
        if (chart.textures.empty()) continue;  // told where its textures are read
        // Null cells and blanks do not count, so a chart filled only by withheld colours is told
        // as one with no colours.
        const bool anyColor =
            std::any_of(chart.Rows().begin(), chart.Rows().end(), [](const vinra::ColorRow& r) {
                return std::any_of(r.begin(), r.end(),
                                   [](const auto& cell) { return cell && !cell->Id().empty(); });
            });
        if (!anyColor) Warn(use.offset, use.element, "a chart with no colours");
    }
    for (const RecordUse& use : colors) {
        if (use.typoTold) continue;
        if (use.record->IsWithheld()) {
            if (use.references > 0)
                Warn(use.offset, use.element,
                     "withheld, yet " + referred(use) + " to it: it leaves a blank cell, no variations");
        } else if (use.references == 0)
            Warn(use.offset, use.element, "a colour never sold: no variation element offers it");
        else if (use.variations == 0) {
            // The reasons need not add up to references, since an element in error refers to the
            // colour without giving a reason: of 5 references, the text may read "3 in a withheld
            // chart, 1 of a withheld product".
            std::string why;
            for (auto [count, reason] :
                 {std::pair<std::size_t, const char*>{use.inWithheldChart, "in a withheld chart"},
                  {use.inChartWithoutTextures, "in a chart without textures"},
                  {use.ofWithheldProduct, "of a withheld product"},
                  {use.ofWithheldGloss, "in a withheld gloss"}})
                if (count != 0) why += (why.empty() ? "" : ", ") + std::to_string(count) + " " + reason;
            // Elements in error only: they are told, and the colour is not.
            if (why.empty()) continue;
            Warn(use.offset, use.element,
                 "none of its variations remain: of its " + std::to_string(use.references) +
                     " variation elements (the first on line " + line(use.firstReference) + ") " + why);
        }
    }
    // A withheld record still referred to, and one that nothing refers to.
    auto tellUses = [&](const std::vector<RecordUse>& uses, const char* withheldOutcome, const char* unused) {
        for (const RecordUse& use : uses) {
            if (use.typoTold) continue;
            if (use.record->IsWithheld()) {
                if (use.references > 0)
                    Warn(use.offset, use.element,
                         "withheld, yet " + referred(use) + " to it: " + withheldOutcome);
            } else if (use.references == 0)
                Warn(use.offset, use.element, unused);
        }
    };
    tellUses(glosses, "they give no variations", "no variation element offers this gloss");
    tellUses(products, "they give no variations", "a product never sold: no variation element offers it");
    for (const auto& [key, use] : localizations)
        if (!use.used)
            Warn(use.at, use.element, "a localised string never used: no colour or product has this id");
}

// The cells are counted in the layout that placing left behind, so a colour replaced in its cell
// is not in colorsPlaced.
void Checker::Summarise() {
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const vinra::ColorChart& chart = *chartUses[i].chart;
        ChartSummary s;
        s.id = Utf8(chart.Id());
        s.name = Utf8(chart.Name());
        s.withheld = chart.IsWithheld();
        s.paintType = PaintTypeName(chart.paintType);
        for (const auto& texture : chart.textures) s.textures.push_back(Utf8(texture->Id()));
        s.rows = chart.Rows().size();
        // front() needs at least one row, so a chart without a layout reports 0 columns.
        s.columns = chart.Rows().empty() ? 0 : chart.Rows().front().size();
        for (const vinra::ColorRow& row : chart.Rows())
            for (const auto& cell : row) {
                // A null cell was never filled, a cell without an id is the blank of a withheld
                // colour, and the rest hold colours.
                if (!cell)
                    ++s.emptyCells;
                else if (cell->Id().empty())
                    ++s.blankCells;
                else
                    ++s.colorsPlaced;
            }
        s.variations = chartUses[i].variations;
        result.summary.charts.push_back(std::move(s));
    }
}

}  // namespace tools::check
