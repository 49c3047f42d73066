#include "src/Catalogue/CatalogueCache.hpp"

#include <chrono>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "tessel/Files.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

struct Kept {
    std::string path;
    tessel::FileIdentity identity;
    std::shared_ptr<const ProductDB> catalogue;
    LoadReport report;
};

// One host session's kept catalogue; used only on the host's user-interface thread.
Kept& KeptCatalogue() {
    static Kept kept;
    return kept;
}

// Whether the file was modified long enough before now for a later change to show
// in its modification time.
bool Settled(const tessel::FileIdentity& identity, std::chrono::system_clock::time_point now) {
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(identity.modifiedSeconds) + std::chrono::nanoseconds(identity.modifiedNanoseconds)));
    return modified + std::chrono::seconds(CatalogueCache::settleSeconds) <= now;
}

}  // namespace

std::shared_ptr<const ProductDB> CatalogueCache::Open(const std::string& fileName) {
    Kept& kept = KeptCatalogue();
    // The add-on's folder is asked for every time, as a read would: a failure to find
    // it leaves here as it leaves ReadCatalogue.
    const std::string path = tessel::ac::interop::AddOnFolder() + "/" + fileName;
    tessel::FileIdentity before;
    const bool identified = tessel::IdentifyFile(path, before);
    if (identified && kept.catalogue != nullptr && kept.path == path && kept.identity == before) {
        kept.report.WriteAgain();
        return kept.catalogue;
    }
    Drop();
    const auto started = std::chrono::system_clock::now();
    LoadReport report;
    std::shared_ptr<const ProductDB> catalogue;
    {
        RecordedLoad recorded(report);
        catalogue = ReadCatalogue(fileName);
    }
    // A file changed while it was read may be read half old and half new: not kept.
    tessel::FileIdentity after;
    if (identified && catalogue->IsLoaded() && Settled(before, started) && tessel::IdentifyFile(path, after) &&
        after == before)
        kept = {path, before, catalogue, std::move(report)};
    return catalogue;
}

void CatalogueCache::Drop() { KeptCatalogue() = Kept(); }

}  // namespace vinra
