#pragma once
// Reader of the add-on's string resources, in the plain text format of resources/:
//
//   # comment
//   list 17779            starts string list 17779
//   1 "\u00A0"            string 1 of that list
//
// Texts are UTF-8 within double quotes; \" \\ \n \t and \uXXXX are the escapes.

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace host::sim {

using StringTable = std::map<std::pair<int, int>, std::u16string>;

// Calls each with the number and the text, without surrounding blanks, of every
// line that is neither blank nor a comment. Throws std::runtime_error when the
// file cannot be opened.
void ReadResourceLines(const std::string& path, const std::function<void(int, const std::string&)>& each);

// A malformed line of a resource file: throws std::runtime_error "PATH:LINE: WHAT".
[[noreturn]] void Fail(const std::string& path, int line, const std::string& what);

// A quoted text of a resource file as UTF-16; throws std::runtime_error naming the
// file and line when it is not quoted, escaped or encoded as above.
std::u16string Unquote(const std::string& text, const std::string& path, int line);

// Throws std::runtime_error naming the file and line of the first malformed entry.
StringTable ReadStringResources(const std::string& path);

}  // namespace host::sim
