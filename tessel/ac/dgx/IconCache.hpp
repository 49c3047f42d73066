#pragma once
// The icons of one dialog: each (image name, key) icon is made once, on first use, and
// shared by every control of the dialog for as long as the cache lives. Nothing is
// evicted or reloaded; icons whose file is missing are not kept, so a missing file is
// tried (and reported) again at every lookup.
//
// Image names come from the catalogue file; only plain file names are looked up, so a
// name can never reach a file outside the "Icons" folder (or the folder itself). Any
// other name is reported and treated as a missing file.

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "tessel/AnyKey.hpp"
#include "tessel/ac/dgx/ApplicationContentObject.hpp"
#include "tessel/ac/dgx/ContentIcon.hpp"
#include "tessel/ac/dgx/RGBRectangleData.hpp"
#include "tessel/ac/dgx/RGBRectangleIcon.hpp"

namespace tessel::ac::dgx {

class IconCache {
public:
    // Rooted at the folder that holds the add-on file. A failed host call throws
    // GSException "Error in GS call!".
    IconCache();
    // Rooted at rootFolder (UTF-8); the image files lie in its "Icons" folder.
    explicit IconCache(std::string rootFolder);
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    // A swatch of data's colour and size on the prototype image; empty when the
    // prototype file is missing or empty. The prototype is read and decoded once, at
    // the first swatch made on it, for its format; later swatches on it are filled
    // in that format without reading a file. Finding a swatch made before allocates
    // nothing: lists ask for one per row at every refill.
    std::shared_ptr<RGBRectangleIcon> GetRGBRectangleIcon(const std::string& prototypeName,
                                                          const RGBRectangleData& data);
    // The image file, scaled down to fit size when one is given; empty when the file
    // is missing or empty.
    std::shared_ptr<ContentIcon> GetContentIcon(const std::string& name,
                                                const std::optional<glm::tvec2<double>>& size = std::nullopt);

    const std::string& GetRootFolder() const { return rootFolder; }
    // A name of a file inside the icons folder: not empty, not "." or "..", without a
    // slash or backslash.
    static bool IsPlainFileName(const std::string& name);
    // The file an image name stands for.
    std::string PathOf(const std::string& name) const { return rootFolder + "/Icons/" + name; }

private:
    struct Key {
        std::string name;
        AnyKey key;
        friend bool operator==(const Key& a, const Key& b) { return a.name == b.name && a.key == b.key; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct SwatchHash {
        std::size_t operator()(const RGBRectangleData& data) const { return hash_value(data); }
    };
    using Swatches = std::unordered_map<RGBRectangleData, std::shared_ptr<RGBRectangleIcon>, SwatchHash>;
    // A prototype read once: the format of its swatches, and the swatches made on it.
    struct SwatchPrototype {
        NewDisplay::PixelFormat format;
        Swatches made;
    };

    template <typename Icon>
    std::shared_ptr<Icon> Lookup(const std::string& name, const AnyKey& key);
    // A new icon of the image file, or empty (a missing file is reported).
    template <typename Icon>
    std::shared_ptr<Icon> Make(const std::string& name, const AnyKey& key) const;
    // Whether name is a plain file name; any other is reported as a missing file.
    bool Reachable(const std::string& name) const;

    std::unordered_map<Key, std::shared_ptr<ApplicationContentObject>, KeyHash> icons;
    // Swatches by prototype name, then by colour and size.
    std::unordered_map<std::string, SwatchPrototype> swatches;
    std::string rootFolder;
};

}  // namespace tessel::ac::dgx
