/*
 * Serves icons from two maps: image files go through Lookup and Make, swatches through an entry
 * per prototype that keeps its pixel format. Both paths check the name before opening a file and
 * store only successes, so failures are retried.
 */
#include "tessel/ac/dgx/IconCache.hpp"

#include <boost/container_hash/hash.hpp>

#include <iostream>

#include "tessel/ac/interop/AddOnLocation.hpp"

namespace tessel::ac::dgx {

IconCache::IconCache() : rootFolder(interop::AddOnFolder()) {}

IconCache::IconCache(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}

std::size_t IconCache::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<std::string>()(key.name);
    boost::hash_combine(seed, key.key.Hash());
    return seed;
}

template <typename Icon>
std::shared_ptr<Icon> IconCache::Lookup(const std::string& name, const AnyKey& key) {
    Key cacheKey{name, key};
    // The key does not hold the icon class, so an entry made as another class would come back null
    // from the cast.
    if (auto found = icons.find(cacheKey); found != icons.end())
        return std::dynamic_pointer_cast<Icon>(found->second);
    auto icon = Make<Icon>(name, key);
    if (icon) icons.emplace(std::move(cacheKey), icon);
    return icon;
}

template <typename Icon>
std::shared_ptr<Icon> IconCache::Make(const std::string& name, const AnyKey& key) const {
    if (!Reachable(name)) return nullptr;
    auto icon = std::make_shared<Icon>(PathOf(name), key);
    // A file the decoder cannot read still has content, so its icon without a picture is returned
    // and then kept by Lookup.
    if (!icon->HasContent()) return nullptr;
    return icon;
}

bool IconCache::Reachable(const std::string& name) const {
    if (IsPlainFileName(name)) return true;
    std::cerr << "NOT FOUND: " << PathOf(name) << std::endl;
    return false;
}

bool IconCache::IsPlainFileName(const std::string& name) {
    // The dot names hold no separator and need their own tests; "../a.png" fails on its slash,
    // while "a..b.png" passes.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::shared_ptr<RGBRectangleIcon> IconCache::GetRGBRectangleIcon(const std::string& prototypeName,
                                                                 const RGBRectangleData& data) {
    auto byName = swatches.find(prototypeName);
    if (byName != swatches.end()) {
        if (auto found = byName->second.made.find(data); found != byName->second.made.end())
            return found->second;
    } else {
        // A missing prototype is not kept: it is tried (and reported) again next time.
        if (!Reachable(prototypeName)) return nullptr;
        const std::string path = PathOf(prototypeName);
        const ApplicationContentObject prototype(path);
        if (!prototype.HasContent()) return nullptr;
        // byName was the end iterator until here; the code below needs it to point at the new
        // entry.
        byName =
            swatches.emplace(prototypeName, SwatchPrototype{RGBRectangleIcon::FormatOf(prototype, path), {}})
                .first;
    }
    auto icon = std::make_shared<RGBRectangleIcon>(byName->second.format, data);
    byName->second.made.emplace(data, icon);
    return icon;
}

std::shared_ptr<ContentIcon> IconCache::GetContentIcon(const std::string& name,
                                                       const std::optional<glm::tvec2<double>>& size) {
    // No size gives an empty key, so one name asked for plain and at 16 x 16 makes two separate
    // icons.
    return Lookup<ContentIcon>(name, size ? AnyKey(*size) : AnyKey());
}

}  // namespace tessel::ac::dgx
