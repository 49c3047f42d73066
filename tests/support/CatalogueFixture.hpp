#pragma once
// A stand-in host with the add-on's installed resources, and a scratch folder that
// plays the add-on's folder, so catalogue files can be loaded as the add-on does.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tests/support/Scratch.hpp"

namespace testing_support {

class HostFixture : public ::testing::Test {
protected:
    HostFixture() {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(folder.string()));
    }
    std::string WriteFile(const std::string& name, const std::string& content) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Loads a catalogue document from the add-on folder.
    std::unique_ptr<vinra::ProductDB> Load(const std::string& xml) {
        WriteFile("vinra_product_db.xml", xml);
        return vinra::ReadCatalogue("vinra_product_db.xml");
    }

    // The session report as (text, alert) pairs.
    std::vector<std::pair<std::string, bool>> Report() const {
        std::vector<std::pair<std::string, bool>> entries;
        for (const auto& entry : host.SessionReport())
            entries.emplace_back(entry.text.ToCStr(CC_UTF8), entry.alert);
        return entries;
    }

    ScratchFolder scratch;
    const boost::filesystem::path& folder = scratch.path;
    host::sim::Host host;
};

// The text that follows every reported content failure.
inline const char* const loadFailedAlert =
    "An error has occured while reading the database! See 'Session Report' for further details!";

}  // namespace testing_support
