#pragma once
// What the paint schedule's window shows and writes: the schedule of the project as
// the host's 3D model shows it now, with the waste allowance the user sets, and the
// palette list as the colour manager reads it from the project. It knows the window
// not at all: the window reads it after each change.

#include <memory>
#include <string>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Schedule/Exports.hpp"
#include "src/Schedule/PaintSchedule.hpp"

namespace vinra {

// The palette file formats the window offers.
enum class PaletteFormat { Csv = 1, Gpl = 2, Ase = 3 };

class PaintScheduleController {
public:
    // Opens the catalogue file beside the add-on as the colour manager does (kept
    // between openings; a load reports its own faults), then, when it loaded, reads
    // the schedule and the palette list from the project.
    explicit PaintScheduleController(const std::string& catalogueFile);

    const ProductDB& Catalogue() const { return *catalogue; }
    const PaintSchedule& Schedule() const { return schedule; }
    const PaletteList& Palette() const { return palette; }

    // A waste allowance as the field holds it ("10", "12,5"); false, with nothing
    // changed, for a text that is not a number 0 to 100.
    bool SetWaste(const std::u16string& percent);

    // The files' bytes, and the names the save dialog proposes for them.
    std::string ScheduleFile() const { return ScheduleCsv(schedule); }
    std::string PaletteFile(PaletteFormat format) const;
    static std::u16string ScheduleFileName() { return u"malingsskjema.csv"; }
    static std::u16string PaletteFileName(PaletteFormat format);

private:
    std::shared_ptr<const ProductDB> catalogue;
    PaintSchedule schedule;
    PaletteList palette;
};

}  // namespace vinra
