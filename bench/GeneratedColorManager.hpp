/*
 * Builds an add-on folder on disk, points the host at it and only then opens the controller and
 * the dialog on it. Teardown runs the other way: dialog, controller, the two vinra globals, then
 * the folder. Those globals outlive the object, so both ends set them.
 */
#pragma once
// The colour manager open on a generated catalogue in a scratch add-on folder, the
// stand-in host pointed at that folder; the folder and all in it are removed at the end.

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>

#include "host/sim/Host.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/ColorManagerDialog.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace bench {

struct GeneratedColorManager {
    explicit GeneratedColorManager(const tools::CatalogueSize& size)
        : folder(boost::filesystem::temp_directory_path() /
                 boost::filesystem::unique_path("vinra-bench-%%%%%%")) {
        namespace fs = boost::filesystem;
        // Makes the scratch folder itself too, which the link and the catalogue file below need.
        fs::create_directories(folder / "VinraLibrary");
        fs::create_directory_symlink(host::sim::InstalledAddOnFolder() + "/Icons", folder / "Icons");
        // The stream is a temporary, so the file is flushed and closed at the semicolon, before
        // the controller is given its name.
        std::ofstream((folder / "vinra_product_db.xml").string(), std::ios::binary)
            << tools::GenerateCatalogue(size);
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(folder.string()));
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        vinra::LoadNameSeparator();
        vinra::textureLibraryLoaded = false;
        controller = std::make_unique<vinra::ColorManagerController>("vinra_product_db.xml");
        dialog = std::make_unique<vinra::dialogs::ColorManagerDialog>(*controller);
    }
    ~GeneratedColorManager() {
        // Reset by hand because members are destroyed only after this body, when the folder is
        // already gone; the dialog goes first as it was built on the controller.
        dialog.reset();
        controller.reset();
        vinra::textureLibraryLoaded = false;
        vinra::nameSeparator.clear();
        boost::system::error_code ignored;
        // Removes the Icons link, not the installed icons it points to. With the error code a
        // failed removal does not throw out of the destructor.
        boost::filesystem::remove_all(folder, ignored);
    }
    GeneratedColorManager(const GeneratedColorManager&) = delete;
    GeneratedColorManager& operator=(const GeneratedColorManager&) = delete;

    boost::filesystem::path folder;
    host::sim::Host host;
    std::unique_ptr<vinra::ColorManagerController> controller;
    std::unique_ptr<vinra::dialogs::ColorManagerDialog> dialog;
};

}  // namespace bench
