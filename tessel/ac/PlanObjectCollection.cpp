/*
 * Stores each plan object once and files it by class. Add sends a visitor through the object's
 * Accept and files the object under the classes the visitor gathered; an object whose Accept does
 * nothing is stored but filed under none.
 */
#include "tessel/ac/PlanObjectCollection.hpp"

#include "tessel/ac/detail/GetSubIndicesVisitor.hpp"

namespace tessel::ac {

namespace detail {

void GetSubIndicesVisitor::Visit(const std::shared_ptr<Element>& object) {
    const Element& element = *object;
    classes.push_back(typeid(element));
    classes.push_back(typeid(Element));
}

// The qualified base call passes the object on to the Attribute overload, which adds the remaining
// classes; an unqualified one would recurse.
void GetSubIndicesVisitor::Visit(const std::shared_ptr<LineAttribute>& object) {
    classes.push_back(typeid(LineAttribute));
    PlanObjectVisitor::Visit(object);
}

void GetSubIndicesVisitor::Visit(const std::shared_ptr<FillAttribute>& object) {
    classes.push_back(typeid(FillAttribute));
    PlanObjectVisitor::Visit(object);
}

void GetSubIndicesVisitor::Visit(const std::shared_ptr<Attribute>& object) {
    const Attribute& attribute = *object;
    // typeid of a reference yields the dynamic class: a solid fill gathers FillAttribute,
    // SolidFillAttribute, Attribute.
    classes.push_back(typeid(attribute));
    classes.push_back(typeid(Attribute));
}

}  // namespace detail

bool PlanObjectCollection::Add(const std::shared_ptr<PlanObject>& object) {
    // A duplicate stops here, before the ordered list and the index change.
    if (!objects.insert(object).second) return false;
    inOrder.push_back(object);
    detail::GetSubIndicesVisitor visitor;
    object->Accept(visitor);
    for (const std::type_info& type : visitor.classes) byClass[std::type_index(type)].push_back(object);
    return true;
}

const std::vector<std::shared_ptr<PlanObject>>& PlanObjectCollection::ObjectsOf(
    const std::type_info& type) const {
    static const std::vector<std::shared_ptr<PlanObject>> none;
    auto found = byClass.find(std::type_index(type));
    return found == byClass.end() ? none : found->second;
}

}  // namespace tessel::ac
