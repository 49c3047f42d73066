// The independent floor of a catalogue's load: the least any loader of the format
// does, written apart from the add-on and its benchmark program. The XML library
// reads and parses the whole file, then every attribute of every record element (each
// grandchild of the document element) is converted to UTF-16 into a new text. Built
// with the XML library and the UTF-8 decoder only, so that its process starts as
// lightly as a program of its own.
//
//   build/bin/independent-floor FILE     prints the number of UTF-16 units converted

#include <pugixml.hpp>
#include <utf8.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    pugi::xml_document document;
    if (!document.load_file(argv[1], pugi::parse_default, pugi::encoding_auto)) return 1;
    std::size_t units = 0;
    for (pugi::xml_node section : document.document_element().children())
        for (pugi::xml_node record : section.children())
            for (pugi::xml_attribute attribute : record.attributes()) {
                const char* value = attribute.value();
                std::u16string text;
                utf8::utf8to16(value, value + std::strlen(value), std::back_inserter(text));
                units += text.size();
            }
    std::printf("%zu\n", units);
    return 0;
}
