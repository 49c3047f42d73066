#pragma once
// What vinra-catalogue prints of a load: the session report written during it, whether
// the catalogue loaded, the record counts and, for a dump, every record by its id.

#include <ostream>

#include "host/sim/Host.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace tools {

// Each session report entry, line by line, after "report: " or "alert: ".
void PrintReport(const host::sim::Host& host, std::ostream& out);

// The number of records of each kind.
void PrintCounts(const vinra::ProductDB& db, std::ostream& out);

// Every record of each list: its id, then its text form; each chart's layout, one line
// a row, a cell being a colour id, "_" (the blank of a withheld colour) or "." (empty);
// every variation name.
void PrintDump(const vinra::ProductDB& db, std::ostream& out);

}  // namespace tools
