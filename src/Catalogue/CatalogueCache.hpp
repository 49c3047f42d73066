#pragma once
// The catalogue kept between openings of the colour manager within one host session:
// reading the catalogue is most of an opening, and the file seldom changes while the
// host runs. It is kept with the identity of the file it was read from and read again
// as soon as that changes.

#include <memory>
#include <string>

#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

class CatalogueCache {
public:
    // The catalogue file fileName in the add-on's folder, as ReadCatalogue gives it:
    // the one kept, when the file is still the one it was read from (its device,
    // inode, size and modification time), with what its load wrote into the session
    // report written again; else read anew, and kept when it loaded. A catalogue that
    // did not load is never kept, nor one whose file was modified in the last
    // settleSeconds before it was read: a file system's clock may not tell such a
    // change from the next one.
    static std::shared_ptr<const ProductDB> Open(const std::string& fileName);
    // Forgets the kept catalogue: on the project events that change the add-on's
    // world, and at unload. The colour managers open now keep theirs.
    static void Drop();

    static constexpr int settleSeconds = 2;
};

}  // namespace vinra
