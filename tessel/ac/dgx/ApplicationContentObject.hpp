#pragma once
// The whole content of one file, read once when the object is made. Icons are made
// from their file's content and shared from this base.

#include <cstddef>
#include <memory>
#include <string>

#include "tessel/VirtualSharedFromThis.hpp"

namespace tessel::ac::dgx {

class ApplicationContentObject : public VirtualSharedFromThis<ApplicationContentObject> {
public:
    // Reads the file at path (UTF-8). A missing, unreadable or empty file leaves the
    // content empty and writes "NOT FOUND: " and the path to std::cerr.
    explicit ApplicationContentObject(const std::string& path);
    ApplicationContentObject(const ApplicationContentObject&) = delete;
    ApplicationContentObject& operator=(const ApplicationContentObject&) = delete;

    bool HasContent() const { return length > 0; }
    const std::byte* GetContent() const { return content.get(); }
    std::size_t GetLength() const { return length; }

protected:
    // An object made without a file: its content is empty.
    ApplicationContentObject() = default;

private:
    std::unique_ptr<std::byte[]> content;
    std::size_t length = 0;
};

}  // namespace tessel::ac::dgx
