#pragma once
// Plan objects by identity, with an index from class to the objects filed under it.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tessel/ac/PlanObject.hpp"

namespace tessel::ac {

class PlanObjectCollection {
public:
    // Files the object under each class the sub-index visitor names for it; true when it was new.
    bool Add(const std::shared_ptr<PlanObject>& object);

    bool Contains(const std::shared_ptr<PlanObject>& object) const { return objects.count(object) != 0; }
    std::size_t Size() const { return objects.size(); }
    // Every object, in the order it was added.
    const std::vector<std::shared_ptr<PlanObject>>& Objects() const { return inOrder; }
    // The objects filed under a class, in the order they were added.
    const std::vector<std::shared_ptr<PlanObject>>& ObjectsOf(const std::type_info& type) const;

    template <typename T>
    std::vector<std::shared_ptr<T>> OfClass() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : ObjectsOf(typeid(T))) found.push_back(std::dynamic_pointer_cast<T>(object));
        return found;
    }

private:
    std::unordered_set<std::shared_ptr<PlanObject>> objects;  // hashed by address
    std::vector<std::shared_ptr<PlanObject>> inOrder;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<PlanObject>>> byClass;
};

}  // namespace tessel::ac
