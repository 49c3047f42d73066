#pragma once
// Attribute kinds the host knows and the visitor names; the add-on makes no objects of them.

#include "tessel/ac/Attribute.hpp"

namespace tessel::ac {

class ZoneCategoryAttribute : public AttributeBase<ZoneCategoryAttribute, 9> {};
class LayerAttribute : public AttributeBase<LayerAttribute, 2> {};
class CompositeAttribute : public AttributeBase<CompositeAttribute, 5> {};
class BuildingMaterialAttribute : public AttributeBase<BuildingMaterialAttribute, 17> {};

// Line types, of two kinds: dashed lines and lines drawn with symbols.
class LineAttribute : public Attribute {
public:
    std::int32_t GetAttributeTypeId() const override { return 1; }
};
class DashedLineAttribute : public LineAttribute {};
class SymbolLineAttribute : public LineAttribute {};

}  // namespace tessel::ac
