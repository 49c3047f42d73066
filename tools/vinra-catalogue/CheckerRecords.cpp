/*
 * Reads the catalogue's localised strings, textures, charts, colours, glosses and products, keeps
 * what the loader's readers accept and tells what loads but does harm. ReadRecords takes each
 * record element through the same steps: a reader that throws gives an error and a note of the id,
 * while a record that reads is looked up for a repeated id, registered, counted, checked by its
 * kind and given an entry in its list of uses. The lists, useOf, failedIds, texturesNamedInError
 * and the used marks stay in the Checker for the checks on references. The text and its line index
 * must be set beforehand, as places are worked out from them.
 */
#include "tools/vinra-catalogue/Checker.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <regex>
#include <type_traits>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/PaintQuantities.hpp"
#include "src/Contrast/Lrv.hpp"
#include "src/Materials/MasterScript.hpp"
#include "tessel/ac/dgx/IconCache.hpp"

namespace tools::check {

namespace {

// The NCS notation: "S", blackness and chromaticness in four digits, then the hue: N
// (neutral), one of Y, R, B, G, or two neighbours of the circle Y R B G with the
// percentage of the second one.
bool IsNcsNotation(const std::string& code) {
    // The whole code must match: "S 1050-Y10R" and "S 0500-N" do, while "S 1050-Y10B" does not, as
    // Y takes only R as its second hue, nor "S 1050-Y5R", whose percentage lacks a digit. The
    // pattern is static so that it is built once, not for each colour.
    static const std::regex form("S [0-9]{4}-(N|[YRBG]|Y[0-9]{2}R|R[0-9]{2}B|B[0-9]{2}G|G[0-9]{2}Y)");
    return std::regex_match(code, form);
}

// True for an empty text as well, since all_of holds on no characters. Only the space and the
// no-break space count as blank; a tab makes the text non-blank.
bool IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\u00A0'; });
}

}  // namespace

// The order carries meaning. The strings come first because MarkNameUsed can only mark entries
// already in localizations, and the textures come before the charts because a chart's textures are
// looked up while it is read, as is the nearest id for a wrong one.
void Checker::ReadAllRecords(pugi::xml_node root) {
    ReadLocalizations(root);
    ReadRecords(root, "Textures/Texture", vinra::ReadTexture, RecordKind::Texture,
                &vinra::ProductDB::AddTexture, textures, result.summary.withheldTextures);
    ReadRecords(root, "ColorCharts/ColorChart", vinra::ReadColorChart, RecordKind::ColorChart,
                &vinra::ProductDB::AddColorChart, charts, result.summary.withheldCharts);
    ReadRecords(root, "Colors/Color", vinra::ReadColor, RecordKind::Color, &vinra::ProductDB::AddColor,
                colors, result.summary.withheldColors);
    ReadRecords(root, "Glosses/Gloss", vinra::ReadGloss, RecordKind::Gloss, &vinra::ProductDB::AddGloss,
                glosses, result.summary.withheldGlosses);
    ReadRecords(root, "Products/Product", vinra::ReadProduct, RecordKind::Product,
                &vinra::ProductDB::AddProduct, products, result.summary.withheldProducts);
}

void Checker::ReadLocalizations(pugi::xml_node root) {
    for (pugi::xpath_node entry : root.select_nodes("Localization/Localization")) {
        const pugi::xml_node element = entry.node();
        // The reader puts the string into db itself; here only a throw matters, and its text
        // becomes the error.
        const std::string failure = FailureOf([&] { vinra::ReadLocalization(db, element); });
        const std::string what = Describe(element, {"id"});
        if (!failure.empty()) {
            Error(At(element), failure, what);
            continue;
        }
        // Reached only for an element the loader's reader took. emplace leaves an existing entry
        // alone, so of two strings with one id the first keeps its place and its used mark.
        localizations.emplace(vinra::RequiredUtf16(element, idQuery), LocalizationUse{At(element), what});
    }
}

// One body serves the five kinds: read makes the record from an element, add is the ProductDB
// member that stores it, and uses and withheld are the list and the counter of that kind. Failures
// are told and passed over, so one bad element does not hide findings in the next ones.
template <typename T, typename Reader>
void Checker::ReadRecords(pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                          void (vinra::ProductDB::*add)(const std::shared_ptr<T>&),
                          std::vector<RecordUse>& uses, std::size_t& withheld) {
    // The count is checked on the whole set before any record is read. Positions start at 0, so
    // with a limit of 3 the first record beyond is elements[3], the fourth. The records are still
    // read after that error.
    const pugi::xpath_node_set elements = root.select_nodes(query);
    // The add-on refuses the whole catalogue: told once, at the first record beyond.
    if (const std::string failure = FailureOf([&] { vinra::CheckRecordCount(kind, elements.size()); });
        !failure.empty())
        Error(At(elements[vinra::MaxRecordsOf(kind)].node()), failure,
              Describe(elements[vinra::MaxRecordsOf(kind)].node(), {"id"}));
    for (pugi::xpath_node entry : elements) {
        const pugi::xml_node element = entry.node();
        std::shared_ptr<T> record;
        const std::string failure = FailureOf([&] { record = read(context, element); });
        if (!failure.empty()) {
            std::string described = kind == RecordKind::ColorChart ? Describe(element, {"id", "texture"})
                                                                   : Describe(element, {"id"});
            // A chart's texture that is not there: the nearest texture id, if one is near.
            const std::string_view noTexture = "Invalid texture id: ";
            // The id is what follows the 20 characters of the prefix: a failure "Invalid texture
            // id: oka" has NearestId look for "oka". This match depends on the exact wording of
            // the reader's failure.
            if (kind == RecordKind::ColorChart && failure.compare(0, noTexture.size(), noTexture) == 0)
                if (const std::string near = NearestId(RecordKind::Texture, failure.substr(noTexture.size()));
                    !near.empty())
                    described += "; did you mean " + Quoted(near) + "?";
            Error(At(element), failure, described);
            // An element without an id cannot be referred to, so there is nothing to note. InError
            // later finds the id here and counts the reference instead of having it told as
            // missing.
            if (pugi::xml_attribute id = element.attribute("id")) {
                failedIds[static_cast<std::size_t>(kind)].emplace(
                    id.value(), FailedRecord{At(element), Describe(element, {"id"})});
                // Its name is looked up all the same: not told as unused.
                if (kind == RecordKind::Color || kind == RecordKind::Product) MarkNameUsed(id.value());
            }
            // Its textures are named all the same: not told as unused.
            if (kind == RecordKind::ColorChart)
                for (std::string& token : tessel::SplitTokens(element.attribute("texture").value()))
                    texturesNamedInError.insert(std::move(token));
            // A failed element leaves no entry in uses, context or db, so the records in uses are
            // ones that were really read.
            continue;
        }
        RecordUse use{record, At(element), Describe(element, {"id"})};
        use.withheld = record->IsWithheld();
        if (record->Id().empty())
            Warn(use.offset, use.element, "no id: nothing can refer to it");
        else if (auto earlier = context.Lookup<T>(std::u16string(record->Id()), kind)) {
            // The entry exists because each record registered below also gets its place in useOf
            // in the same round. The reference into uses ends with this block, before push_back
            // may move the entries.
            const RecordUse& first = uses[useOf.at(earlier.get())];
            const tessel::importers::TextPlace place = lines->PlaceOf(OffsetIn(text, textSize, first.offset));
            // The window shows only the first; the variations take the second's data.
            Add(Severity::Error, use.offset,
                use.element + ": the id of the " + std::string(element.name()) + " on line " +
                    std::to_string(place.line) +
                    " again: the add-on lists that one, and variations refer to this one");
        }
        // Must come after the lookup above, or the record would find itself and be told as a
        // repeat of its own id. Withheld records are registered and stored as well.
        context.Register(record, record->Id(), kind);
        (db.*add)(record);
        if (record->IsWithheld()) ++withheld;
        // if constexpr is needed, not a plain if: each check takes its own record type, and the
        // calls for the other kinds would not compile for this T.
        if constexpr (std::is_same_v<T, vinra::Texture>) CheckTexture(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::ColorChart>) CheckChart(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::Color>) CheckColor(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::Gloss>) {
            CheckName(*record, use);
            if (!record->IsWithheld()) CheckScriptTexts(use, {{"id", record->Id()}});
        }
        if constexpr (std::is_same_v<T, vinra::Product>) CheckProduct(element, *record, use);
        // The size before push_back is the position the entry is about to get: with 4 entries the
        // new one is number 4, counted from 0. The entry is moved away in the next line, so the
        // checks that read it stand above.
        useOf[record.get()] = uses.size();
        uses.push_back(std::move(use));
    }
}

void Checker::CheckName(const vinra::ProductDBElement& record, const RecordUse& use) {
    if (!record.IsWithheld() && IsBlank(record.Name())) Warn(use.offset, use.element, "empty name");
}

// Stops at the first text told, so a record gets at most one such warning and the order of the
// pairs decides which: the callers put the id first.
void Checker::CheckScriptTexts(const RecordUse& use,
                               std::initializer_list<std::pair<const char*, std::u16string_view>> texts) {
    for (const auto& [what, value] : texts) {
        const std::string text = tessel::ToUtf8Lossy(value);
        if (vinra::UnsafeInScript(text)) {
            Warn(use.offset, use.element,
                 std::string(what) + " " + Quoted(text) +
                     " holds a double quote or a line break: its textured materials get no master script, "
                     "each an I/O alert at \"Lag materialer\"");
            return;
        }
        if (const std::u16string lacking = vinra::NotCarriedByScript(value); !lacking.empty()) {
            Warn(use.offset, use.element,
                 std::string(what) + " " + Quoted(text) + " holds letters a master script cannot carry (" +
                     tessel::ToUtf8Lossy(lacking) +
                     "): its textured materials get no master script, each an I/O alert at \"Lag materialer\"");
            return;
        }
    }
}

void Checker::CheckTexture(pugi::xml_node, const vinra::Texture& texture, const RecordUse& use) {
    CheckName(texture, use);
    // A texture with the id "no" or with an empty gsm gets no template check, and neither does a
    // withheld one.
    if (texture.IsWithheld() || texture.Id() == u"no" || texture.gsm.empty()) return;
    // The last dot ends the stem: "oak.v2.gsm" gives "oak.v2", and the template looked for is then
    // oak.v2.masterscript in the template folder.
    const std::size_t dot = texture.gsm.rfind('.');
    if (dot == std::string::npos) {
        Warn(use.offset, use.element,
             "gsm " + Quoted(texture.gsm) + " has no extension: its variations get no master script");
        return;
    }
    const std::string stem = texture.gsm.substr(0, dot);
    // Stands before the file test below, so that a stem that leads out of the template folder is
    // never joined to the path and looked up.
    if (!vinra::SafeTemplateStem(stem)) {
        Warn(use.offset, use.element,
             "gsm " + Quoted(texture.gsm) + " leaves " + vinra::templateFolderName +
                 "/: the add-on writes no master script for its variations and alerts an I/O error");
        return;
    }
    CheckScriptTexts(use, {{"id", texture.Id()}});
    const std::string relative = std::string(vinra::templateFolderName) + "/" + stem + ".masterscript";
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // template and gives the warning.
    boost::system::error_code error;
    if (!fs::is_regular_file(folder / relative, error))
        Warn(use.offset, use.element, "no master script template " + relative + " beside the catalogue");
}

void Checker::CheckChart(pugi::xml_node element, const vinra::ColorChart& chart, const RecordUse& use) {
    CheckName(chart, use);
    if (chart.IsWithheld()) return;
    // A chart without the attribute is not told. Case does not matter, so "Interior" passes, but
    // type="" is present and is told.
    if (pugi::xml_attribute type = element.attribute("type")) {
        const std::string lower = tessel::ToLower(type.value());
        if (lower != "interior" && lower != "exterior")
            Warn(At(type, element), Describe(element, {"id", "type"}),
                 "type is neither interior nor exterior: the chart is offered as both");
    }
    if (chart.textures.empty())
        Warn(use.offset, Describe(element, {"id", "texture"}),
             "no textures: its variation elements are skipped");
}

namespace {

// A figure as the load reads it: at most four decimals, at least one (257.0, 1.0039).
std::string Figure(double value) {
    // Values below 1e6 get four decimals, larger ones four significant digits, perhaps with an
    // exponent. Trailing zeros go but one digit stays after the point: "257.0000" becomes "257.0".
    // Text with an exponent is left whole, or "1.235e+10" would lose the last digit of its
    // exponent.
    char text[400];
    std::snprintf(text, sizeof text, std::abs(value) < 1e6 ? "%.4f" : "%.4g", value);
    std::string figure = text;
    if (figure.find('.') != std::string::npos && figure.find('e') == std::string::npos)
        while (figure.back() == '0' && figure[figure.size() - 2] != '.') figure.pop_back();
    return figure;
}

}  // namespace

bool Checker::CheckNumbers(pugi::xml_node element, const vinra::Color& color) {
    bool asWritten = true;
    // The load reads a component as a 16-bit number, any way it is written, and the
    // master script's baseR is 255 times it: 65536 and -1 become 257 (baseR = 65535).
    static const std::regex component("[0-9]{1,3}");
    // Pairs what the loader read with the attribute it came from, so that a warning can show both.
    const std::pair<const char*, double> components[] = {{"r", color.red}, {"g", color.green}, {"b", color.blue}};
    for (const auto& [name, read] : components) {
        const pugi::xml_attribute attribute = element.attribute(name);
        const std::string written = attribute.value();
        // The pattern is tested first and allows at most three digits, so stoi gets a number it
        // can always hold. "007" passes, "256" matches but is over 255 and is told, and "+5" does
        // not match.
        if (std::regex_match(written, component) && std::stoi(written) <= 255) continue;
        asWritten = false;
        Warn(At(attribute, element), Describe(element, {"id", name}),
             std::string(name) + "=" + Quoted(written) + " is read as " + Figure(read) + " (a master script's base" +
                 static_cast<char>(std::toupper(name[0])) + " = " + std::to_string(vinra::ScriptComponent(read)) +
                 "): a component is a whole decimal number from 0 to 255, and the colour is off");
    }
    // A decimal comma ends the number (5,5 is 5, and the name says Lum5); a number
    // beyond a double's range is the largest one, nan and inf are 0.
    static const std::regex decimal("[0-9]+(\\.[0-9]+)?");
    const pugi::xml_attribute luminance = element.attribute("luminance");
    const std::string written = luminance.value();
    // Both halves are needed: "5,5" fails the pattern, while "150" fits it and is caught by the
    // limit of 100. Even with a good luminance the result is false if a component was told above.
    if (std::regex_match(written, decimal) && color.luminance <= 100) return asWritten;
    Warn(At(luminance, element), Describe(element, {"id", "luminance"}),
             "luminance=" + Quoted(written) + " is read as " + Figure(color.luminance) +
                 ": a luminance is a decimal number from 0 to 100 with a decimal point, and the name and the "
                 "master script carry what is read");
    return false;
}

void Checker::CheckColor(pugi::xml_node element, const vinra::Color& color, const RecordUse& use) {
    // Marked before the return for a withheld colour, so that its localised string does not count
    // as unused.
    MarkNameUsed(color.Id());
    if (color.IsWithheld()) return;
    CheckName(color, use);
    const bool asWritten = CheckNumbers(element, color);
    CheckScriptTexts(use, {{"id", color.Id()}, {"name", color.Name()}, {"NCS code", color.ncs}});
    const std::string ncs = Utf8(color.ncs);
    if (!IsNcsNotation(ncs))
        Warn(At(element.attribute("ncs"), element), Describe(element, {"id", "ncs"}),
             "NCS code not in the NCS notation (S dddd-Hue, the hue N, Y, R, B, G or two neighbours with a "
             "percentage, such as Y10R)");
    // The luminance is the colour's light reflectance value, 100 Y of its sRGB; the
    // maker's figure may be measured on the paint, so only a clear difference is told.
    const double own = vinra::LrvOfSrgb(color.red, color.green, color.blue);
    // Left out when a number was misread, since the comparison would only repeat that finding.
    // White (255, 255, 255) gives 100: a luminance of 98.5 is 1.5 off and is told, 99.2 is 0.8 off
    // and is not.
    if (asWritten && std::abs(color.luminance - own) > 1.0) {
        char figures[64];
        std::snprintf(figures, sizeof figures, "%g, but its RGB gives %.1f", color.luminance, own);
        Warn(At(element.attribute("luminance"), element), Describe(element, {"id", "luminance"}),
             std::string("luminance ") + figures +
                 " (100 Y of the sRGB colour): its light reflectance value, and a contrast judged on it, "
                 "are off");
    }
    // Every colour is shown on the one prototype image: told once, at the first colour.
    if (!prototypeChecked) CheckIcon(use.offset, use.element, vinra::colorIconPrototype);
    // Set only past the return for withheld colours, so a withheld first colour does not use up
    // the one check.
    prototypeChecked = true;
}

void Checker::CheckProduct(pugi::xml_node element, const vinra::Product& product, const RecordUse& use) {
    MarkNameUsed(product.Id());
    if (product.IsWithheld()) return;
    CheckName(product, use);
    CheckScriptTexts(use, {{"id", product.Id()}, {"name", product.Name()}});
    if (!product.icon.empty())
        CheckIcon(At(element.attribute("icon"), element), Describe(element, {"id", "icon"}), product.icon);
    // The paint's quantities, read as the loader reads them: a bad value is left unused.
    const struct {
        // Each row holds an attribute's name, a test that says whether the loader's parser takes
        // its value, and the warning if it does not. The lambdas capture nothing, which lets them
        // be held as plain function pointers.
        const char* name;
        bool (*reads)(const char*);
        const char* text;
    } quantities[] = {
        {"spread", [](const char* v) { return vinra::ParseSpread(v).has_value(); },
         "spread is not m² per litre above 0 and at most 100, with a point for decimals (as 10.5): the paint "
         "schedule gives no litres for the product"},
        {"coats", [](const char* v) { return vinra::ParseCoats(v).has_value(); },
         "coats is not a whole number 1 to 9: the paint schedule gives no litres for the product"},
        {"packs", [](const char* v) { return vinra::ParsePacks(v).has_value(); },
         "packs is not can sizes in litres above 0 and at most 1000, separated by spaces (as 0.68 2.7 10): the "
         "paint schedule gives no cans for the product"},
    };
    for (const auto& quantity : quantities) {
        const pugi::xml_attribute attribute = element.attribute(quantity.name);
        // The quantities are optional: an absent attribute is passed over, but one that is present
        // and empty goes to its parser. Each is judged by itself, so one product can get up to
        // three warnings.
        if (attribute && !quantity.reads(attribute.value()))
            Warn(At(attribute, element), Describe(element, {"id", quantity.name}), quantity.text);
    }
}

// An id without a localised string is no finding here; nothing is marked.
void Checker::MarkNameUsed(std::u16string_view id) {
    auto key = localizations.find(std::u16string(id));
    if (key != localizations.end()) key->second.used = true;
}

// For the raw id of an element that failed to read. That id may be the very text that cannot be
// converted, so a failed conversion is dropped: the element already has its error.
void Checker::MarkNameUsed(const char* id) {
    std::u16string key;
    if (FailureOf([&] { key = tessel::ToUtf16(id); }).empty()) MarkNameUsed(key);
}

void Checker::CheckIcon(const char* at, const std::string& what, const std::string& name) {
    // Tested before the name is joined to the Icons path, so that only a plain file name is ever
    // looked up there.
    if (!tessel::ac::dgx::IconCache::IsPlainFileName(name)) {
        Warn(at, what, "image name " + Quoted(name) + " is not a plain file name: the add-on shows no image");
        return;
    }
    // The disk is asked once for each name and the answer kept, found or not. The warning below is
    // still given for each element that names a missing image.
    auto found = iconFound.find(name);
    if (found == iconFound.end()) {
        boost::system::error_code error;
        found = iconFound.emplace(name, fs::is_regular_file(folder / "Icons" / name, error)).first;
    }
    if (!found->second) Warn(at, what, "no image Icons/" + name + " beside the catalogue");
}

}  // namespace tools::check
