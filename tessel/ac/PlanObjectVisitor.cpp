/*
 * Supplies the default visits, which climb the class hierarchy one step at a time until an empty
 * visit for Element or Attribute ends the chain. Each step is a virtual call, so a visitor that
 * overrides only a base overload still receives the kinds below it. An override that does not call
 * the default ends the climb there.
 */
#include "tessel/ac/PlanObjectVisitor.hpp"

namespace tessel::ac {

namespace {
// Converts to a shared pointer of the base class, sharing ownership. The changed static type is
// what selects the next overload: passing the object on unconverted would select the same overload
// again and never end. A T that does not derive from Base fails to compile.
template <typename Base, typename T>
std::shared_ptr<Base> As(const std::shared_ptr<T>& object) {
    return object;
}
}  // namespace

void PlanObjectVisitor::Visit(const std::shared_ptr<ZoneElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<TextElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<HatchElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<PolyLineElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<ArcElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<CircleOrEllipseElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<LineElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<HotspotElement>& o) { Visit(As<Element>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<Element>&) {}
void PlanObjectVisitor::Visit(const std::shared_ptr<ZoneCategoryAttribute>& o) { Visit(As<Attribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<LayerAttribute>& o) { Visit(As<Attribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<CompositeAttribute>& o) { Visit(As<Attribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<BuildingMaterialAttribute>& o) {
    Visit(As<Attribute>(o));
}
void PlanObjectVisitor::Visit(const std::shared_ptr<SurfaceMaterialAttribute>& o) { Visit(As<Attribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<DashedLineAttribute>& o) { Visit(As<LineAttribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<SymbolLineAttribute>& o) { Visit(As<LineAttribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<ImageFillAttribute>& o) { Visit(As<FillAttribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<SymbolFillAttribute>& o) { Visit(As<FillAttribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<VectorFillAttribute>& o) { Visit(As<FillAttribute>(o)); }
// A solid fill takes two steps: to the FillAttribute overload here, then from there to Attribute.
// A visitor can step in at either.
void PlanObjectVisitor::Visit(const std::shared_ptr<SolidFillAttribute>& o) { Visit(As<FillAttribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<LineAttribute>& o) { Visit(As<Attribute>(o)); }
void PlanObjectVisitor::Visit(const std::shared_ptr<FillAttribute>& o) { Visit(As<Attribute>(o)); }
// End of the chain for attributes, as the Element overload is for elements.
void PlanObjectVisitor::Visit(const std::shared_ptr<Attribute>&) {}

}  // namespace tessel::ac
