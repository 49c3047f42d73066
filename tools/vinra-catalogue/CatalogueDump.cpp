/*
 * Turns a host's session report and a loaded catalogue into plain text on a stream, changing
 * neither. Most records come out under a heading with their count, each led by its id, while
 * variations give only their names. PrintDump follows each chart with its texture ids and its rows
 * of cells, read through the pointers the chart holds.
 */
#include "tools/vinra-catalogue/CatalogueDump.hpp"

#include <sstream>
#include <string>

#include "tessel/TextConversion.hpp"

namespace tools {

namespace {

// A record's id as the dump writes it before its text form; "" for none.
std::string IdText(const vinra::ProductDBElement& record) {
    // A record without an id shows as two quote marks, so its column is still filled.
    return record.Id().empty() ? std::string("\"\"") : tessel::ToUtf8(record.Id());
}

template <typename List>
void PrintRecords(const char* heading, const List& records, std::ostream& out) {
    out << heading << ": " << records.size() << '\n';
    for (const auto& record : records) {
        out << IdText(*record) << ' ';
        // No line end is added after this, so the record's own text form has to bring it.
        record->Print(out);
    }
}

void PrintLayout(const vinra::ColorChart& chart, std::ostream& out) {
    std::size_t rowNumber = 0;
    for (const vinra::ColorRow& row : chart.Rows()) {
        out << "row " << ++rowNumber << ":";
        // The null test has to come before the id is asked for. A row of A1, a cell with an empty
        // id, a null and B2 reads "row 1: A1 _ . B2".
        for (const auto& cell : row)
            out << ' '
                << (!cell                ? std::string(".")
                    : cell->Id().empty() ? std::string("_")
                                         : tessel::ToUtf8(cell->Id()));
        out << '\n';
    }
}

}  // namespace

void PrintReport(const host::sim::Host& host, std::ostream& out) {
    for (const host::sim::ReportEntry& entry : host.SessionReport()) {
        // An alert of two lines, a and b, gives "alert: a" and "alert: b"; an empty text gives no
        // line.
        std::istringstream lines(entry.text.ToCStr(CC_UTF8));
        for (std::string line; std::getline(lines, line);)
            out << (entry.alert ? "alert: " : "report: ") << line << '\n';
    }
}

void PrintCounts(const vinra::ProductDB& db, std::ostream& out) {
    out << "localized strings: " << db.LocalizedStrings().size() << '\n'
        << "textures: " << db.Textures().size() << '\n'
        << "color charts: " << db.ColorCharts().size() << '\n'
        << "colors: " << db.Colors().size() << '\n'
        << "glosses: " << db.Glosses().size() << '\n'
        << "products: " << db.Products().size() << '\n'
        << "variations: " << db.Variations().size() << '\n';
}

void PrintDump(const vinra::ProductDB& db, std::ostream& out) {
    PrintRecords("textures", db.Textures(), out);
    out << "color charts: " << db.ColorCharts().size() << '\n';
    out << "layout cells: a colour id, _ the blank of a withheld colour, . empty\n";
    for (const auto& chart : db.ColorCharts()) {
        out << IdText(*chart) << ' ';
        chart->Print(out);
        out << "\ttextures:";
        for (const auto& texture : chart->textures) out << ' ' << IdText(*texture);
        out << '\n';
        PrintLayout(*chart, out);
    }
    PrintRecords("colors", db.Colors(), out);
    PrintRecords("glosses", db.Glosses(), out);
    PrintRecords("products", db.Products(), out);
    out << "variations: " << db.Variations().size() << '\n';
    for (const auto& variation : db.Variations()) out << tessel::ToUtf8(variation->Name()) << '\n';
}

}  // namespace tools
