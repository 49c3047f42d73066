// Fuzz entry of the catalogue: the bytes are the catalogue file beside the add-on,
// loaded as the add-on loads it, then asked everything the colour manager asks of a
// catalogue: every lookup, every chart's colour windows and every record's text.
// Failures the loader documents (its exceptions, a reported load that stops) are
// answers; anything else is a finding.

#include <utf8.h>

#include <boost/filesystem.hpp>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tessel/TesselException.hpp"

namespace {

namespace fs = boost::filesystem;

// One add-on folder for the whole run, removed when the process ends.
struct AddOnFolder {
    AddOnFolder() : path(fs::temp_directory_path() / fs::unique_path("vinra-fuzz-%%%%-%%%%")) {
        fs::create_directories(path);
    }
    ~AddOnFolder() {
        boost::system::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

template <typename Lookup>
void Ask(Lookup lookup) {
    try {
        lookup();
    } catch (const tessel::TesselException&) {
        // a lookup that finds nothing says so
    }
}

void AskEverything(const vinra::ProductDB& db) {
    std::ostringstream text;
    // Each listed record is found again by its id, and written out.
    auto everyRecord = [&](const auto& records, auto find) {
        for (const auto& record : records) {
            record->Print(text);
            Ask([&] { (db.*find)(record->Id()); });
        }
    };
    everyRecord(db.Textures(), &vinra::ProductDB::FindTexture);
    everyRecord(db.Colors(), &vinra::ProductDB::FindColor);
    everyRecord(db.Glosses(), &vinra::ProductDB::FindGloss);
    everyRecord(db.Products(), &vinra::ProductDB::FindProduct);
    for (const auto& chart : db.ColorCharts()) {
        chart->Print(text);
        for (unsigned long position : {0ul, 1ul, 2ul, 1000000ul})
            for (unsigned long width : {1ul, 7ul}) chart->GetColorWindow(position, width);
    }
    for (const auto& v : db.Variations()) {
        v->Print(text);
        if (!v->texture || !v->color || !v->product || !v->gloss || !v->colorChart) continue;
        Ask([&] {
            db.ProductsFor(v->texture->Id(), v->colorChart->Id(), v->color->Id(),
                           std::u16string(vinra::GlossKey(*v->gloss)));
        });
        Ask([&] { db.FindVariation(*v->texture, *v->color, *v->product, *v->gloss); });
    }
    for (const auto& entry : db.LocalizedStrings()) Ask([&] { db.GetLocalizedString(entry.first); });
}

// One stand-in host for the whole run: loading a catalogue only reads from it (the
// add-on's location and resources) and writes the session report, which each input
// starts empty.
struct Session {
    Session() {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(folder.path.string()));
    }
    AddOnFolder folder;
    host::sim::Host host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    session.host.ClearSessionReport();
    std::ofstream(session.folder.path / "vinra_product_db.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        const std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue("vinra_product_db.xml");
        AskEverything(*db);
    } catch (const std::runtime_error&) {
        // the file, its root or its content failed, as documented
    } catch (const std::invalid_argument&) {
        // a number that is not one
    } catch (const std::out_of_range&) {
        // a number beyond its type
    } catch (const utf8::exception&) {
        // malformed text
    }
    return 0;
}
