/*
 * Reads the schedule and the palette list from the project once, on construction, and turns the
 * stored palette into file bytes at each request. After that SetWaste alone changes what is held.
 */
#include "src/Controllers/PaintScheduleController.hpp"

#include "src/Catalogue/CatalogueCache.hpp"
#include "src/Materials/ProjectScan.hpp"
#include "src/Schedule/ScheduleText.hpp"

namespace vinra {

PaintScheduleController::PaintScheduleController(const std::string& catalogueFile)
    : catalogue(CatalogueCache::Open(catalogueFile)) {
    // Without a loaded catalogue the project is not read: the schedule and the palette stay as
    // default-constructed.
    if (!catalogue->IsLoaded()) return;
    schedule = ReadPaintSchedule(*catalogue);
    std::shared_ptr<tessel::ac::SolidFillAttribute> baseFill;
    ScanProjectMaterials(*catalogue, baseFill, palette);
}

bool PaintScheduleController::SetWaste(const std::u16string& percent) {
    double fraction = 0;
    if (!ReadPercent(percent, fraction)) return false;
    schedule.SetWaste(fraction);
    return true;
}

std::string PaintScheduleController::PaletteFile(PaletteFormat format) const {
    switch (format) {
        case PaletteFormat::Gpl: return PaletteGpl(palette);
        case PaletteFormat::Ase: return PaletteAse(palette);
        // Csv, and a value outside the enum, falls to the return after the switch, as in
        // PaletteFileName, so bytes and name agree.
        case PaletteFormat::Csv: break;
    }
    return PaletteCsv(palette);
}

std::u16string PaintScheduleController::PaletteFileName(PaletteFormat format) {
    switch (format) {
        case PaletteFormat::Gpl: return u"vinra-palett.gpl";
        case PaletteFormat::Ase: return u"vinra-palett.ase";
        case PaletteFormat::Csv: break;
    }
    return u"vinra-palett.csv";
}

}  // namespace vinra
