#pragma once
// Double dispatch over the plan object classes. Each default hands the object on,
// as its base class, to the visit of that base: element kinds to Element, fill kinds
// to FillAttribute, line kinds to LineAttribute, other attributes to Attribute.

#include <memory>

#include "tessel/ac/AttributeKinds.hpp"
#include "tessel/ac/Element.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace tessel::ac {

class PlanObjectVisitor {
public:
    virtual void Visit(const std::shared_ptr<ZoneElement>& object);
    virtual void Visit(const std::shared_ptr<TextElement>& object);
    virtual void Visit(const std::shared_ptr<HatchElement>& object);
    virtual void Visit(const std::shared_ptr<PolyLineElement>& object);
    virtual void Visit(const std::shared_ptr<ArcElement>& object);
    virtual void Visit(const std::shared_ptr<CircleOrEllipseElement>& object);
    virtual void Visit(const std::shared_ptr<LineElement>& object);
    virtual void Visit(const std::shared_ptr<HotspotElement>& object);
    virtual void Visit(const std::shared_ptr<Element>& object);
    virtual void Visit(const std::shared_ptr<ZoneCategoryAttribute>& object);
    virtual void Visit(const std::shared_ptr<LayerAttribute>& object);
    virtual void Visit(const std::shared_ptr<CompositeAttribute>& object);
    virtual void Visit(const std::shared_ptr<BuildingMaterialAttribute>& object);
    virtual void Visit(const std::shared_ptr<SurfaceMaterialAttribute>& object);
    virtual void Visit(const std::shared_ptr<DashedLineAttribute>& object);
    virtual void Visit(const std::shared_ptr<SymbolLineAttribute>& object);
    virtual void Visit(const std::shared_ptr<ImageFillAttribute>& object);
    virtual void Visit(const std::shared_ptr<SymbolFillAttribute>& object);
    virtual void Visit(const std::shared_ptr<VectorFillAttribute>& object);
    virtual void Visit(const std::shared_ptr<SolidFillAttribute>& object);
    virtual void Visit(const std::shared_ptr<LineAttribute>& object);
    virtual void Visit(const std::shared_ptr<FillAttribute>& object);
    virtual void Visit(const std::shared_ptr<Attribute>& object);

protected:
    ~PlanObjectVisitor() = default;
};

}  // namespace tessel::ac
