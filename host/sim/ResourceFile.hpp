#pragma once
// Reader of the add-on's string resources, in the plain text format of resources/:
//
//   # comment
//   list 17779            starts string list 17779
//   1 "\u00A0"            string 1 of that list
//
// Texts are UTF-8 within double quotes; \" \\ \n \t and \uXXXX are the escapes.

#include <map>
#include <string>
#include <utility>

namespace host::sim {

using StringTable = std::map<std::pair<int, int>, std::u16string>;

// Throws std::runtime_error naming the file and line of the first malformed entry.
StringTable ReadStringResources(const std::string& path);

}  // namespace host::sim
