#pragma once
// The small catalogue of the nearest-colour search (tests/e2e/catalogues/nearest.xml),
// loaded as the add-on loads its catalogue.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/CatalogueFixture.hpp"

namespace testing_support {

inline std::string NearestCataloguePath() { return VINRA_SOURCE_DIR "/tests/e2e/catalogues/nearest.xml"; }

class NearestCatalogueFixture : public HostFixture {
protected:
    NearestCatalogueFixture() {
        std::ifstream in(NearestCataloguePath(), std::ios::binary);
        db = Load(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::unique_ptr<vinra::ProductDB> db;
};

}  // namespace testing_support
