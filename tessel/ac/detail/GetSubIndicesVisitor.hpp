#pragma once
// Names the classes a plan object is filed under in a PlanObjectCollection.

#include <functional>
#include <typeinfo>
#include <vector>

#include "tessel/ac/PlanObjectVisitor.hpp"

namespace tessel::ac::detail {

class GetSubIndicesVisitor : public PlanObjectVisitor {
public:
    GetSubIndicesVisitor() { classes.reserve(4); }

    using PlanObjectVisitor::Visit;
    void Visit(const std::shared_ptr<Element>& object) override;
    void Visit(const std::shared_ptr<LineAttribute>& object) override;
    void Visit(const std::shared_ptr<FillAttribute>& object) override;
    void Visit(const std::shared_ptr<Attribute>& object) override;

    std::vector<std::reference_wrapper<const std::type_info>> classes;
};

}  // namespace tessel::ac::detail
