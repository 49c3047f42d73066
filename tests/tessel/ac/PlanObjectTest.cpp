// Plan objects: text forms, type names, visiting, the class index and the any-type key.

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "tessel/AnyKey.hpp"
#include "tessel/ac/PlanObjectCollection.hpp"
#include "tessel/ac/PlanObjectVisitor.hpp"
#include "tessel/ac/detail/GetSubIndicesVisitor.hpp"

namespace {

using namespace tessel::ac;

std::string Printed(const PlanObject& object) {
    std::ostringstream out;
    object.Print(out);
    return out.str();
}

// The whole text is compared, so a changed line, order or number format fails here. With no fill
// set there is no "Fillname" line; the next test sets one and finds it just before
// "FillColorIndex".
TEST(PlanObjectTest, NewSurfaceMaterialPrintsTwelveLines) {
    auto material = std::make_shared<SurfaceMaterialAttribute>();
    EXPECT_EQ(Printed(*material),
              "Name: \n"
              "Guid: 00000000-0000-0000-0000-000000000000\n"
              "SurfaceColor RGB: (0,0,0)\n"
              "EmissionColor RGB: (0,0,0)\n"
              "SpecularColor RGB: (0,0,0)\n"
              "Reflections (ambient, diffuse, specular): [0,0,0]\n"
              "Transparency: 0\n"
              "Shine: 0\n"
              "Attenuations (transparency, emission): [0,0]\n"
              "FillColorIndex: 0\n"
              "Texture data below:\n"
              "[name=, status=0, sizeXY=(0,0), angle=0]\n");
}

TEST(PlanObjectTest, FilledInObjectsPrintTheirFields) {
    auto fill = std::make_shared<SolidFillAttribute>();
    fill->name = u"Heltrukken";
    // The sixteen bytes print in order as hexadecimal in groups of 4, 2, 2, 2 and 6, each byte as
    // two digits: the bytes 0 and 1 give "0001".
    fill->guid = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0, 0, 1, 2, 3, 4, 5, 6, 0xff};
    fill->pattern = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    fill->spacingX = 0.5;
    fill->angle = -1.25;
    EXPECT_EQ(Printed(*fill),
              "Name: Heltrukken\nGuid: 12345678-9abc-def0-0001-0203040506ff\nPattern: ABCDEFGH\n"
              "Spacing X: 0.5\nSpacing Y: 0\nAngle: -1.25\n");
    // A zero byte ends the printed pattern early: of 'x', 'y', 0, 'z' only "xy" is shown. A
    // pattern that fills all eight places, as above, has no such end mark and must stop at its
    // length.
    fill->pattern = {'x', 'y', 0, 'z'};
    EXPECT_NE(Printed(*fill).find("\nPattern: xy\n"), std::string::npos);

    auto material = std::make_shared<SurfaceMaterialAttribute>();
    material->name = u"Vinra\u00A0P1";
    material->fill = fill;
    material->shine = -3;
    material->surfaceColor = {1, 0.5, 0.25};
    // Initialised in the order status, width, height, angle, name, while the printed line puts the
    // name first.
    material->surfaceTexture = {2, 1.5, 2, 0.5, u"tre.jpg"};
    const std::string text = Printed(*material);
    EXPECT_NE(text.find("Name: Vinra\u00A0P1\n"), std::string::npos);
    EXPECT_NE(text.find("SurfaceColor RGB: (1,0.5,0.25)\n"), std::string::npos);
    // Searched for as one piece, so the test also holds the order of these lines, with the fill's
    // name between the attenuations and the colour index.
    EXPECT_NE(text.find("Shine: -3\nAttenuations (transparency, emission): [0,0]\nFillname: Heltrukken\n"
                        "FillColorIndex: 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("[name=tre.jpg, status=2, sizeXY=(1.5,2), angle=0.5]\n"), std::string::npos);
}

TEST(PlanObjectTest, NamesReadBackFromTheHostPrintEvenWhenMalformed) {
    // Host names are arbitrary UTF-16: an unpaired surrogate prints as U+FFFD.
    const std::u16string lone = std::u16string(u"Vinra") + char16_t(0xD800);
    // The bad text is put in each of the three places a material prints a name from: its own, its
    // fill's and its texture's. The strict ToUtf8 throws on such text, so printing must not depend
    // on it.
    auto fill = std::make_shared<SolidFillAttribute>();
    fill->name = lone;
    auto material = std::make_shared<SurfaceMaterialAttribute>();
    material->name = lone;
    material->fill = fill;
    material->surfaceTexture.name = std::u16string(1, char16_t(0xDC00));
    std::string text;
    ASSERT_NO_THROW(text = Printed(*material));
    // rfind with position 0 can match only at the very start, which makes this a test of how the
    // text begins.
    EXPECT_EQ(text.rfind("Name: Vinra\xEF\xBF\xBD\nGuid: ", 0), 0u);
    EXPECT_NE(text.find("\nFillname: Vinra\xEF\xBF\xBD\n"), std::string::npos);
    EXPECT_NE(text.find("\n[name=\xEF\xBF\xBD, status=0"), std::string::npos);
    ASSERT_NO_THROW(text = Printed(*fill));
    EXPECT_EQ(text.rfind("Name: Vinra\xEF\xBF\xBD\n", 0), 0u);
}

TEST(PlanObjectTest, TypeNamesAndAttributeTypes) {
    EXPECT_EQ(SurfaceMaterialAttribute().GetTypeName(), "SurfaceMaterialAttribute");
    EXPECT_EQ(SolidFillAttribute().GetTypeName(), "SolidFillAttribute");
    // A plain FillAttribute answers with the general name, not one of its own, though its
    // attribute type is the 4 that SolidFillAttribute has too.
    EXPECT_EQ(FillAttribute().GetTypeName(), "ACPlanObject");
    EXPECT_EQ(SurfaceMaterialAttribute().GetAttributeTypeId(), 6);
    EXPECT_EQ(FillAttribute().GetAttributeTypeId(), 4);
    EXPECT_EQ(SolidFillAttribute().GetAttributeTypeId(), 4);
}

// Accept hands the visitor a shared pointer to the object itself, which can be made only while
// some shared pointer owns the object. One on the stack has no owner, so the call throws before
// any Visit is reached.
TEST(PlanObjectTest, AcceptNeedsAnOwningSharedPointer) {
    struct Counting : PlanObjectVisitor {
        using PlanObjectVisitor::Visit;
        void Visit(const std::shared_ptr<SurfaceMaterialAttribute>&) override { ++materials; }
        int materials = 0;
    } visitor;
    auto owned = std::make_shared<SurfaceMaterialAttribute>();
    owned->Accept(visitor);
    EXPECT_EQ(visitor.materials, 1);
    SurfaceMaterialAttribute unowned;
    EXPECT_THROW(unowned.Accept(visitor), std::bad_weak_ptr);
}

// Records which default slots a visit passes through.
struct Trail : PlanObjectVisitor {
    using PlanObjectVisitor::Visit;
    // Element and Attribute are where the recorded trails end: these two overrides note the step
    // and pass nothing on, while those for lines and fills also call the base version to let the
    // forwarding continue.
    void Visit(const std::shared_ptr<Element>&) override { steps.push_back("Element"); }
    void Visit(const std::shared_ptr<LineAttribute>& o) override {
        steps.push_back("LineAttribute");
        // The qualified call runs the default for lines, which forwards to the Attribute slot.
        // That call is virtual and so comes back to this class, giving "LineAttribute" and then
        // "Attribute".
        PlanObjectVisitor::Visit(o);
    }
    void Visit(const std::shared_ptr<FillAttribute>& o) override {
        steps.push_back("FillAttribute");
        PlanObjectVisitor::Visit(o);
    }
    void Visit(const std::shared_ptr<Attribute>&) override { steps.push_back("Attribute"); }
    std::vector<std::string> steps;
};

TEST(PlanObjectTest, VisitorDefaultsForwardToTheBaseClass) {
    using Steps = std::vector<std::string>;
    // The generic parameter keeps the pointer's exact type, so overload resolution starts at the
    // slot of that very class. Each call uses a new Trail, so no steps carry over from the object
    // before.
    auto trail = [](auto object) {
        Trail t;
        t.Visit(object);
        return t.steps;
    };
    EXPECT_EQ(trail(std::make_shared<ZoneElement>()), Steps{"Element"});
    EXPECT_EQ(trail(std::make_shared<HotspotElement>()), Steps{"Element"});
    EXPECT_EQ(trail(std::make_shared<LayerAttribute>()), Steps{"Attribute"});
    EXPECT_EQ(trail(std::make_shared<SurfaceMaterialAttribute>()), Steps{"Attribute"});
    // The extra parentheses are needed from here on: the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(trail(std::make_shared<DashedLineAttribute>()), (Steps{"LineAttribute", "Attribute"}));
    EXPECT_EQ(trail(std::make_shared<SymbolLineAttribute>()), (Steps{"LineAttribute", "Attribute"}));
    EXPECT_EQ(trail(std::make_shared<VectorFillAttribute>()), (Steps{"FillAttribute", "Attribute"}));
    EXPECT_EQ(trail(std::make_shared<SolidFillAttribute>()), (Steps{"FillAttribute", "Attribute"}));
}

// Add answers whether the object was new, and a refused one leaves the size alone. An attribute is
// found under its own class and under its bases: the solid fill is listed for SolidFillAttribute,
// FillAttribute and Attribute.
TEST(PlanObjectTest, CollectionFilesEachObjectOnceUnderItsClasses) {
    PlanObjectCollection collection;
    auto material = std::make_shared<SurfaceMaterialAttribute>();
    auto fill = std::make_shared<SolidFillAttribute>();
    EXPECT_TRUE(collection.Add(material));
    EXPECT_FALSE(collection.Add(material));
    EXPECT_TRUE(collection.Add(fill));
    EXPECT_EQ(collection.Size(), 2u);

    using Objects = std::vector<std::shared_ptr<PlanObject>>;
    EXPECT_EQ(collection.ObjectsOf(typeid(SurfaceMaterialAttribute)), Objects{material});
    // Objects under a shared base come in the order they were added.
    EXPECT_EQ(collection.ObjectsOf(typeid(Attribute)), (Objects{material, fill}));
    EXPECT_EQ(collection.ObjectsOf(typeid(FillAttribute)), Objects{fill});
    EXPECT_EQ(collection.ObjectsOf(typeid(SolidFillAttribute)), Objects{fill});
    EXPECT_TRUE(collection.ObjectsOf(typeid(Element)).empty());
    // Element kinds have no Accept of their own, so they are filed under nothing.
    EXPECT_TRUE(collection.Add(std::make_shared<ZoneElement>()));
    EXPECT_TRUE(collection.ObjectsOf(typeid(Element)).empty());

    // The visitor itself names an element's own class, then Element.
    detail::GetSubIndicesVisitor visitor;
    visitor.Visit(std::make_shared<HotspotElement>());
    // ASSERT, not EXPECT, because the lines below index into the list.
    ASSERT_EQ(visitor.classes.size(), 2u);
    EXPECT_EQ(visitor.classes[0].get(), typeid(HotspotElement));
    EXPECT_EQ(visitor.classes[1].get(), typeid(Element));
    EXPECT_EQ(collection.OfClass<SurfaceMaterialAttribute>().front(), material);
}

TEST(AnyKeyTest, KeysCompareAndHashByTypeAndValue) {
    using tessel::AnyKey;
    const AnyKey a(glm::tvec2<double>(33, 33)), b(glm::tvec2<double>(33, 33)), c(glm::tvec2<double>(50, 50));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, c);
    EXPECT_NE(a, AnyKey());
    EXPECT_EQ(AnyKey(), AnyKey());
    EXPECT_EQ(AnyKey().Hash(), 0u);
    EXPECT_NE(AnyKey(1.0), AnyKey(1));  // same value, another type

    // Builds the expected hash by hand: the type's hash code is combined into 0 first, then the
    // value's hash, itself combined from the two coordinates. hash_combine depends on order, so
    // swapping the steps in AnyKey would change the result.
    std::size_t expected = 0;
    boost::hash_combine(expected, typeid(glm::tvec2<double>).hash_code());
    std::size_t point = 0;
    boost::hash_combine(point, 33.0);
    boost::hash_combine(point, 33.0);
    boost::hash_combine(expected, point);
    EXPECT_EQ(a.Hash(), expected);

    // Starts as a copy of another key, so the assignment has a held value to replace.
    AnyKey copy = c;
    copy = a;
    EXPECT_EQ(copy, a);
    std::unordered_set<AnyKey> keys{a, b, c, AnyKey()};
    // Four keys go in and three stay: a and b are equal and count once, beside c and the empty
    // key.
    EXPECT_EQ(keys.size(), 3u);
}

}  // namespace
