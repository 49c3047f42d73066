#pragma once
// A project with ordinary and paint materials, a painter controller refreshed from it
// with painting switched on, and helpers that place elements and read them back.

#include <boost/filesystem.hpp>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Controllers/PaletteController.hpp"
#include "src/Painting/PaintElements.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace testing_support {

// The names of the paint materials of the small catalogue.
inline const std::u16string hvitPaint =
    PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
inline const std::u16string sortPaint =
    PaintName({u"P1", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Innevegg", u"G25"});

// A zeroed element of the given type showing base where nothing overrides it.
inline host::sim::StoredElement NewElement(API_ElemTypeID type, API_AttributeIndex base = 1) {
    host::sim::StoredElement element;
    ZeroRecord(element.record);
    element.record.header.typeID = type;
    element.baseMaterial = base;
    return element;
}

// A wall 4 long along +x from the origin, 0.3 thick, 3 high; its top shows material 2.
inline host::sim::StoredElement StraightWall() {
    host::sim::StoredElement e = NewElement(API_WallID);
    e.record.wall.begC = {0, 0};
    e.record.wall.endC = {4, 0};
    e.record.wall.thickness = 0.3;
    e.record.wall.height = 3;
    e.record.wall.surfaces[2] = {2, 1};
    return e;
}

// The unit cube as a mesh, with faces bottom, top, front (y = 0), back, left (x = 0)
// and right, each walked counter-clockwise seen from outside; listed from face first
// on, round to the start.
inline std::shared_ptr<Modeler::MeshBody> UnitCube(std::size_t first = 0) {
    auto mesh = std::make_shared<Modeler::MeshBody>();
    const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (const auto& c : corners) mesh->AddVertex(c[0], c[1], c[2]);
    const std::vector<std::vector<Int32>> faces{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    for (std::size_t j = 0; j < faces.size(); ++j) mesh->AddPolygon({faces[(first + j) % faces.size()]});
    return mesh;
}

// The images the palette's icon cache reads (the swatch prototype and the brush),
// copied from the installed add-on into the add-on folder of a test.
inline void CopyPaletteIcons(const boost::filesystem::path& addOnFolder) {
    const boost::filesystem::path icons =
        boost::filesystem::path(host::sim::InstalledAddOnFolder()) / "Icons";
    boost::filesystem::create_directory(addOnFolder / "Icons");
    for (const char* name : {"color_icon_prototype_small.png", "brush.png"})
        boost::filesystem::copy_file(icons / name, addOnFolder / "Icons" / name);
}

// Two element records, byte for byte.
inline bool SameRecord(const API_Element& a, const API_Element& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class PaintingFixture : public ProjectFixture {
protected:
    // Material 1 "Betong", 2 "Tre", 3 the white paint (current), 4 the black paint.
    static constexpr API_AttributeIndex betong = 1, tre = 2, hvit = 3, sort = 4;

    PaintingFixture() {
        AddMaterial(u"Betong");
        AddMaterial(u"Tre");
        AddMaterial(hvitPaint);
        AddMaterial(sortPaint);
        controller.Refresh();
        vinra::paintingActive = true;
    }
    ~PaintingFixture() override { vinra::paintingActive = false; }

    // The element as the host keeps it now.
    const host::sim::StoredElement& Stored(const API_Guid& guid) const {
        const host::sim::StoredElement* element = host.Element(guid);
        if (element == nullptr) throw std::logic_error("no such element");
        return *element;
    }
    // Clicks the element at a point and paints with the given method.
    void PaintAt(const API_Guid& guid, const API_Coord3D& point, vinra::PaintMethod method) {
        controller.SetPaintMethod(method);
        host.ClickElement(guid, point);
        vinra::PaintElements(controller, Ask());
    }

    // The user's side of the question which part of a library part to paint: each
    // question is kept in asked and answered by answer (nothing: cancel), "Alle" unless
    // a test says otherwise.
    vinra::AskWhichPart Ask() {
        return [this](const vinra::PartQuestion& question) -> std::optional<std::size_t> {
            asked.push_back(question);
            if (!answer) return std::nullopt;
            return *answer == allParts ? question.parts.size() : *answer;
        };
    }
    static constexpr std::size_t allParts = static_cast<std::size_t>(-1);
    std::optional<std::size_t> answer = allParts;
    std::vector<vinra::PartQuestion> asked;

    vinra::PaletteController controller;
};

}  // namespace testing_support
