#pragma once
// The installed add-on folder copied into a test's own folder, so that a test can
// change what lies beside the add-on file.

#include <boost/filesystem.hpp>

#include "host/sim/Host.hpp"

namespace testing_support {

// Copies the add-on file, its resources, the texture library, the templates and the
// pictures, and the shipped catalogue when asked. The pictures of the small
// catalogue's products (p1.png, p2.png) are added as copies of shipped ones.
inline void CopyInstalledAddOn(const boost::filesystem::path& folder, bool withCatalogue) {
    namespace fs = boost::filesystem;
    const fs::path installed = host::sim::InstalledAddOnFolder();
    for (const fs::directory_entry& entry : fs::directory_iterator(installed)) {
        const fs::path name = entry.path().filename();
        if (name == "vinra_product_db.xml" && !withCatalogue) continue;
        if (fs::is_directory(entry.path()))
            fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
        else
            fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(installed / "Icons" / "innevegg_helmatt.png", folder / "Icons" / "p1.png");
    fs::copy_file(installed / "Icons" / "tak_og_vegg.png", folder / "Icons" / "p2.png");
}

}  // namespace testing_support
