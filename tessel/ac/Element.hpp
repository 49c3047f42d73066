#pragma once
// Element kinds the host knows and the visitor names; the add-on makes no objects of them.

#include "tessel/ac/PlanObject.hpp"

namespace tessel::ac {

class Element : public PlanObject {};

class ZoneElement : public Element {};
class TextElement : public Element {};
class HatchElement : public Element {};
class PolyLineElement : public Element {};
class ArcElement : public Element {};
class CircleOrEllipseElement : public Element {};
class LineElement : public Element {};
class HotspotElement : public Element {};

}  // namespace tessel::ac
