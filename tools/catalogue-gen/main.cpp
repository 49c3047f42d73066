// catalogue-gen [--colors N] [--charts N] [--products N] [--glosses N] [--textures N]
//               [--variations N] [-o FILE.xml | -o DIR]
//
// Writes a deterministic synthetic catalogue of the requested size to standard output;
// with -o FILE.xml (a name ending in ".xml") to that file; with -o DIR a complete
// add-on folder into DIR: the catalogue "vinra_product_db.xml" and every image and
// master script template it needs. --variations counts variation elements; --textures
// is the number of textures of the first chart.

#include <cstdlib>
#include <iostream>
#include <map>
#include <new>
#include <string>

#include "tools/catalogue-gen/CatalogueGenerator.hpp"
#include "tools/common/StandardOptions.hpp"

namespace {

const char* const help =
    "usage: catalogue-gen [--colors N] [--charts N] [--products N] [--glosses N] [--textures N]\n"
    "                     [--variations N] [-o FILE.xml | -o DIR]\n"
    "\n"
    "Writes a deterministic synthetic catalogue of the size asked for: to standard output,\n"
    "to FILE.xml, or as a whole add-on folder into DIR (the catalogue vinra_product_db.xml,\n"
    "an image for every image it names, a master script template for every texture).\n"
    "--variations counts variation elements; --textures is the number of textures of the\n"
    "first chart. Exit status 0 written, 1 it could not be written, 2 a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = tools::AnswerStandardOption(argc, argv, "catalogue-gen", help, std::cout))
        return *answered;
    tools::CatalogueSize size;
    std::map<std::string, std::size_t*> counts = {{"--colors", &size.colors},
                                                  {"--charts", &size.charts},
                                                  {"--products", &size.products},
                                                  {"--glosses", &size.glosses},
                                                  {"--textures", &size.texturesPerChart},
                                                  {"--variations", &size.variationElements}};
    std::string output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "catalogue-gen: " << arg << " needs a value\n";
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "-o") {
            output = value;
            continue;
        }
        auto count = counts.find(arg);
        char* end = nullptr;
        unsigned long long number = std::strtoull(value.c_str(), &end, 10);
        if (count == counts.end() || value.empty() || *end != '\0' || value[0] == '-') {
            std::cerr << "catalogue-gen: bad argument " << arg << " " << value << "\n";
            return 2;
        }
        *count->second = static_cast<std::size_t>(number);
    }
    try {
        if (output.empty()) {
            std::cout << tools::GenerateCatalogue(size);
            // A catalogue cut short by a full disk must not end as if it were whole.
            if (!tools::StandardOutputWhole()) {
                std::cerr << "catalogue-gen: standard output could not be written whole\n";
                return 1;
            }
        } else if (output.size() > 4 && output.compare(output.size() - 4, 4, ".xml") == 0)
            tools::WriteCatalogue(output, size);
        else
            tools::WriteAddOnFolder(output, size);
    } catch (const std::bad_alloc&) {
        std::cerr << "catalogue-gen: not enough memory for a catalogue of that size\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "catalogue-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
