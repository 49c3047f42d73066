#pragma once
// The in-house model of host attributes and elements: plain objects that print
// themselves, name their class and host attribute type, and accept a visitor.

#include <ostream>
#include <string>

#include "tessel/VirtualSharedFromThis.hpp"

namespace tessel::ac {

class Attribute;
class PlanObjectVisitor;

class PlanObject : public VirtualSharedFromThis<Attribute> {
public:
    virtual void Accept(PlanObjectVisitor& visitor);
    virtual std::string GetTypeName() const;
    virtual std::ostream& Print(std::ostream& out) const;
};

}  // namespace tessel::ac
