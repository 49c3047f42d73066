#pragma once

#include <utf8.h>

#include <string>

namespace tessel::importers {

// Malformed UTF-8 in a document's text. It is the UTF-8 library's own failure, so
// whatever expects that one still catches it, but its text says where it was found.
class InvalidUtf8Exception : public utf8::invalid_utf8 {
public:
    InvalidUtf8Exception(char octet, std::string message)
        : utf8::invalid_utf8(octet), text(std::move(message)) {}
    const char* what() const noexcept override { return text.c_str(); }

private:
    std::string text;
};

}  // namespace tessel::importers
