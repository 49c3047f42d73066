// Painting with a host that fails. The scripted user presses the palette's paint
// button, clicks an element of one kind and then a wall beside it, and cancels; a
// fault is injected at each host call of that pass in turn, the point input
// included, from a section with groups free and from the floor plan with groups
// suspended. The boundary driven is the palette's button handler, where the dialog
// manager calls the add-on: nothing may leave it, and nothing may cross a host
// operation. After each pass: every "RePaint surface" step either completed as in a
// pass without faults or left the project exactly as before it, and a failed step
// stops painting; the undo history holds only completed steps, and undoing them
// gives back the project; no memo or parameter handle and no attribute definition is
// left with the add-on; the database and the group suspension are as before, or the
// report says why they could not be put back; a failure the add-on reports is in the
// session report with its host error; and the palette is ready to paint again.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/sim/ElementSpec.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "src/Dialogs/PaletteDialog.hpp"
#include "src/Dialogs/PartChoiceDialog.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"

namespace {

using namespace vinra;
using host::sim::ElementSpec;
using host::sim::FaultInjection;
using host::sim::StoredElement;
using host::sim::UserAction;
using Palette = vinra::dialogs::PaletteDialog;

constexpr short palette = Palette::resourceId;
constexpr API_AttributeIndex betong = 1, tre = 2;
constexpr double pi = 3.14159265358979323846;

std::vector<API_AddParType> MaterialParameters() {
    return {ElementSpec::Parameter("frame", APIParT_Material, betong),
            ElementSpec::Parameter("width", APIParT_Length, 0.9),
            ElementSpec::Parameter("sash", APIParT_Material, tre),
            ElementSpec::Parameter("sill", APIParT_Material, betong)};
}

StoredElement LibraryPart(API_ElemTypeID type) {
    return ElementSpec::LibraryPart(type, 1, {0, 0, 0}, 1, 0.2, 1.2, MaterialParameters());
}

struct Kind {
    const char* name;
    std::function<StoredElement()> make;
    // Where the user clicks: on this point, or else on the first polygon of the first body.
    std::optional<API_Coord3D> point = std::nullopt;
    // False for a kind the paint command has nothing to write on: its click makes no
    // step and says so in the report.
    bool paints = true;
};

// Every kind of element the paint command knows, and one it does not (the column).
const Kind kinds[] = {
    {"wall",
     [] {
         return ElementSpec::Wall({0, 0}, {4, 0}, 0.3, 3);
     }},
    {"column",
     [] {
         return ElementSpec::Column({0, 0}, 0.4, 0.4, 0, 3);
     },
     std::nullopt, false},
    {"slab",
     [] {
         return ElementSpec::Slab({0, 0, 5, 4}, 0.2, 0.2);
     }},
    {"roof",
     [] {
         return ElementSpec::Roof({0, 0}, {6, 0}, 4, pi / 6, 3, 0.25, 0.5);
     }},
    {"shell",
     [] {
         return ElementSpec::Shell({0, 0, 3, 3}, 1, 0.1);
     }},
    {"solid mesh",
     [] {
         return ElementSpec::Mesh({0, 0, 4, 4}, 2, 0.5, 1);
     }},
    {"beam segment",
     [] {
         return ElementSpec::BeamSegment({0, 0}, {5, 0}, 3, 0.2, 0.4);
     }},
    {"column segment",
     [] {
         return ElementSpec::ColumnSegment({0, 0}, 0.4, 0.4, 0, 3);
     }},
    {"morph",
     [] {
         return ElementSpec::Morph(ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1));
     }},
    {"window", [] { return LibraryPart(API_WindowID); }},
    // A face showing the second material parameter, not the body's material.
    {"window, a face showing Tre", [] { return LibraryPart(API_WindowID); }, API_Coord3D{1, 0.1, 0.6}},
    {"door", [] { return LibraryPart(API_DoorID); }},
    {"object", [] { return LibraryPart(API_ObjectID); }},
    {"lamp", [] { return LibraryPart(API_LampID); }},
    {"skylight", [] { return LibraryPart(API_SkylightID); }},
    // On the face of the first panel: where frames cross, two parts hold the point.
    {"curtain wall",
     [] {
         return ElementSpec::CurtainWall({0, 0}, {4, 0}, 0, 3, 2, 2);
     },
     API_Coord3D{1, -0.01, 0.75}},
};

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Two elements as the host keeps them: the record and the parameters byte for byte,
// the memo's parts field by field, as they have padding (a morph's mesh aside, which
// painting writes back unchanged).
bool SameElement(const StoredElement& a, const StoredElement& b) {
    return testing_support::SameRecord(a.record, b.record) && SameBytes(a.params, b.params) &&
           host::sim::SameParts(a.morphMaterials, b.morphMaterials) &&
           host::sim::SameParts(a.frames, b.frames) &&
           host::sim::SameParts(a.boundaryFrames, b.boundaryFrames) &&
           host::sim::SameParts(a.panels, b.panels) && host::sim::SameParts(a.subPanels, b.subPanels);
}

template <typename Fn>
bool Is(const FaultInjection::Fault& fault, Fn API_FunctionTable::*operation) {
    return fault.slot == FaultInjection::SlotOf(operation);
}

class PaintingFaultTest : public testing_support::ProjectFixture {
protected:
    PaintingFaultTest() {
        testing_support::CopyPaletteIcons(folder);
        user.ClearQueue();
        AddMaterial(u"Betong");
        AddMaterial(u"Tre");
        AddMaterial(testing_support::hvitPaint);
        dialog = std::make_unique<Palette>(controller);
        dialog->ShowPalette();
        // The prompt is read once per process, at the first pass: that pass is not counted.
        user.Perform(UserAction::Click(Palette::paintItem, palette));
    }
    ~PaintingFaultTest() override {
        dialog.reset();
        user.ClearQueue();
        paintingActive = false;
    }

    // A fresh scene: the element, a wall beside it, a section current and groups free.
    void SetScene() {
        // Clicks a stopped pass did not take are answered to nobody.
        while (host.PendingPointAnswers() > 0) {
            API_GetPointType point;
            ZeroRecord(point);
            ACAPI_InterfaceCommand(APIIo_GetPointID, &point, nullptr);
        }
        host.Setup() = scene;
        host.SetCurrentDatabase(start.database, start.index);
        host.SetGroupsSuspended(start.groupsSuspended);
        host.ClearSessionReport();
    }
    const StoredElement& Stored(const API_Guid& guid) const { return *host.Element(guid); }
    // A library part's frame and sill hold one material: a click on either asks which
    // part to paint, which the user answers with "Male" on "Alle", preselected. A pass
    // that stops before it, or a click that asks nothing, leaves the answer untaken.
    void AnswerPartQuestion() { user.Queue(UserAction::Click(1, vinra::dialogs::partChoiceDialogId)); }
    void ClickElement() {
        if (clickAt) {
            host.ClickElement(element, *clickAt);
        } else {
            host.ClickPolygon(element, 0, 0);
        }
    }

    // One pass through the palette's paint button: the element, the wall, then the
    // user cancels, with the faults plan sets up; checks everything after it.
    // Whether a planned fault was injected.
    using Plan = std::function<void(FaultInjection&)>;
    bool Pass(const Plan& plan, GSErrCode code) {
        SetScene();
        const std::size_t historyBefore = host.UndoHistory().size();
        // What an earlier pass's failed release left with the host stays there.
        const std::size_t openBefore = host.OpenMemoParts();
        ClickElement();
        host.ClickPolygon(wall, 0, 0);
        FaultInjection& faults = host.Faults();
        faults.Reset();
        plan(faults);
        AnswerPartQuestion();
        EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::paintItem, palette)))
            << "a failure left the palette's handler into the dialog manager";
        user.ClearQueue();
        const std::vector<FaultInjection::Fault> fired = faults.Injected();
        const std::size_t escaped = faults.ExceptionsThroughHost();
        faults.Reset();  // the checks call the host too

        std::string report;
        for (const auto& entry : host.SessionReport())
            report += (entry.alert ? "[alert] " : "") + std::string(entry.text.ToCStr(CC_UTF8)) + "\n";
        SCOPED_TRACE(report);
        SCOPED_TRACE(fired.empty() ? std::string("no fault injected")
                                   : "host call " + std::to_string(fired[0].call) + " (" +
                                         FaultInjection::OperationName(fired[0].slot) + ", " +
                                         tessel::ac::interop::ErrorCodeName(code) + ")");
        EXPECT_EQ(escaped, 0u) << "an exception crossed a host operation";

        // Completed steps only, each as a pass without faults makes it, in click order;
        // a pass that fails stops painting: the wall's click is never taken.
        const std::vector<std::string> history = host.UndoHistory();
        const std::vector<std::string> added(history.begin() + static_cast<std::ptrdiff_t>(historyBefore),
                                             history.end());
        for (const std::string& step : added) EXPECT_EQ(step, repaintStepName);
        EXPECT_LE(added.size(), elementSteps + 1);
        EXPECT_TRUE(SameElement(Stored(element), added.size() >= elementSteps ? painted : elementBefore))
            << "the element";
        EXPECT_TRUE(SameElement(Stored(wall), added.size() >= elementSteps + 1 ? wallPainted : wallBefore))
            << "the wall";
        if (added.empty() && elementSteps == 1) {
            EXPECT_GE(host.PendingPointAnswers(), 1u) << "painting went on after the element failed";
        }

        const bool disposeFailed = !fired.empty() && Is(fired[0], &API_FunctionTable::DisposeElementMemo);
        if (!disposeFailed) {
            // Only the failed release itself may leave the memo with the add-on.
            EXPECT_EQ(host.OpenMemoParts(), openBefore) << "memo parts or parameter handles not disposed";
        }
        EXPECT_EQ(host.OpenDefinitions(), 0);

        // The database and the group suspension as before, unless the call that puts
        // them back failed, and then the report says so.
        const std::string error = fired.empty() ? "" : tessel::ac::interop::ErrorCodeName(code);
        if (host.CurrentDatabase().typeID != start.database || host.CurrentDatabase().index != start.index) {
            EXPECT_TRUE(!fired.empty() && Is(fired[0], &API_FunctionTable::DatabaseCommand) &&
                        report.find("Cannot change the current database: " + error) != std::string::npos)
                << "the database was left switched";
        }
        if (host.GroupsSuspended() != start.groupsSuspended) {
            EXPECT_TRUE(!fired.empty() && Is(fired[0], &API_FunctionTable::ElementToolCommand) &&
                        report.find("Cannot change back the group suspension settings: " + error) !=
                            std::string::npos)
                << "the group suspension was left changed";
        }

        // What the add-on reports is in the session report with the host's error: the
        // failures of the database scope (its memo read, the database, the group
        // suspension) and of the resource strings, which reach the palette's edge.
        if (!fired.empty() && !Is(fired[0], &API_FunctionTable::WriteReport)) {
            const FaultInjection::Fault& f = fired[0];
            const bool scopeMemo = Is(f, &API_FunctionTable::GetElementMemo) && f.ofOperation == 1 &&
                                   elementBefore.record.header.hasMemo != 0;
            if (scopeMemo || Is(f, &API_FunctionTable::DatabaseCommand) ||
                Is(f, &API_FunctionTable::EnvironmentCommand) ||
                Is(f, &API_FunctionTable::ElementToolCommand)) {
                EXPECT_NE(report.find(error), std::string::npos) << "the failure is not reported";
            }
            // Without the resource module a string cannot be read ("Missing resource
            // string") nor the question which part to paint be built ("Missing resource
            // module").
            if (Is(f, &API_FunctionTable::GetResourceModule))
                EXPECT_NE(report.find("Missing resource "), std::string::npos);
            if (Is(f, &API_FunctionTable::GetResourceString))
                EXPECT_NE(report.find("Missing resource string"), std::string::npos);
            if (report.find("LOAD FAILED") != std::string::npos) {
                // The guard's alert comes first, after the line of a click that had
                // nothing to paint.
                const std::size_t from =
                    report.rfind("Nothing painted: ", 0) == 0 ? report.find('\n') + 1 : 0;
                EXPECT_EQ(
                    report.find(std::string("[alert] ") + tessel::ac::interop::commandFailedAlert, from),
                    from);
            }
        }

        // The palette is ready to paint again.
        EXPECT_FALSE(paintingActive);
        const host::sim::WindowView view = host::sim::ViewWindow(palette);
        for (const auto& item : view.items) EXPECT_TRUE(item.enabled) << "item " << item.number;
        EXPECT_EQ(view.items.at(Palette::paintItem - 1).text, u"Male");

        // Undoing the completed steps gives back the project as it was.
        for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(host.Undo(), NoError);
        EXPECT_TRUE(SameElement(Stored(element), elementBefore));
        EXPECT_TRUE(SameElement(Stored(wall), wallBefore));
        return !fired.empty();
    }

    // Sets up the kind's scene and paints it once without faults, for the result every
    // completed step must give; returns the host calls of that pass.
    std::size_t Prepare(const Kind& kind, PaintMethod method) {
        user.Perform(UserAction::ChooseText(
            Palette::methodPopUpItem,
            method == PaintWholeElement ? u"Hele elementet" : u"Bare klikket overflate", palette));
        EXPECT_EQ(controller.paintMethod, method);
        host.Setup().elements.clear();
        StoredElement made = kind.make();
        made.baseMaterial = betong;
        element = host.AddElement(made);
        clickAt = kind.point;
        elementSteps = kind.paints ? 1 : 0;
        wall = host.AddElement(ElementSpec::Wall({0, 10}, {4, 10}, 0.3, 3));
        scene = host.CurrentProject();
        elementBefore = Stored(element);
        wallBefore = Stored(wall);

        // The pass without faults: both clicked elements painted, each its own step
        // (a kind with nothing to paint none, and a report line instead).
        SetScene();
        ClickElement();
        host.ClickPolygon(wall, 0, 0);
        const std::size_t historyBefore = host.UndoHistory().size();
        host.Faults().Reset();
        AnswerPartQuestion();
        user.Perform(UserAction::Click(Palette::paintItem, palette));
        user.ClearQueue();
        const std::size_t calls = host.Faults().Calls();
        EXPECT_EQ(host.UndoHistory().size(), historyBefore + elementSteps + 1);
        EXPECT_EQ(host.SessionReport().size(), 1u - elementSteps);
        painted = Stored(element);
        wallPainted = Stored(wall);
        EXPECT_FALSE(SameElement(wallPainted, wallBefore));
        for (std::size_t i = 0; i < elementSteps + 1; ++i) host.Undo();
        return calls;
    }

    // Fails each host call of the kind's pass in turn, with two errors; returns the
    // number of faults injected.
    std::size_t FailEveryCall(const Kind& kind, PaintMethod method) {
        SCOPED_TRACE(kind.name);
        SCOPED_TRACE(method == PaintWholeElement ? "whole element" : "clicked surface");
        const std::size_t calls = Prepare(kind, method);
        std::size_t injected = 0;
        for (GSErrCode code : {APIERR_GENERAL, APIERR_MEMFULL}) {
            std::size_t n = 1;
            while (Pass([&](FaultInjection& faults) { faults.FailCall(n, code); }, code) &&
                   !HasFatalFailure())
                ++n;
            EXPECT_EQ(n - 1, calls) << "every call of the pass was failed once";
            injected += n - 1;
        }
        std::cout << start.name << ", " << kind.name
                  << (method == PaintWholeElement ? ", whole element: " : ", clicked surface: ") << calls
                  << " host calls\n";
        return injected;
    }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    PaletteController controller;
    std::unique_ptr<Palette> dialog;
    host::sim::Project scene;
    // What is current when a pass starts: by default a section with groups free, so
    // that the database scope switches and toggles both ways.
    struct Start {
        const char* name;
        API_DatabaseTypeID database;
        Int32 index;
        bool groupsSuspended;
    } start{"from a section, groups free", APIWind_SectionID, 3, false};
    API_Guid element{}, wall{};
    std::optional<API_Coord3D> clickAt;
    // The steps the clicked element's click makes: 1, or 0 for a kind with nothing to paint.
    std::size_t elementSteps = 1;
    StoredElement elementBefore, wallBefore, painted, wallPainted;
};

TEST_F(PaintingFaultTest, EveryHostCallOfAPassOverEveryKindMayFail) {
    std::size_t total = 0;
    // From the floor plan with groups suspended the scope switches and toggles nothing.
    for (const Start& from :
         {start, Start{"from the floor plan, groups suspended", APIWind_FloorPlanID, 0, true}}) {
        start = from;
        SCOPED_TRACE(start.name);
        for (const Kind& kind : kinds)
            for (PaintMethod method : {PaintClickedSurface, PaintWholeElement}) {
                total += FailEveryCall(kind, method);
                if (HasFatalFailure()) return;
            }
    }
    std::cout << "faults injected into painting passes: " << total << "\n";
}

// Where a curtain wall's frames cross, two frames hold the clicked point, and the first
// in list order is painted. A failed read of the 3D model while testing the first must
// stop painting, not make the next one holding the point the painted part; the host's
// APIERR_GENERAL is the same code as "not on this part".
TEST_F(PaintingFaultTest, AFailedModelReadNeverPaintsAnotherCurtainWallPart) {
    const Kind crossing{"curtain wall at a frame crossing", [] {
                            return ElementSpec::CurtainWall({0, 0}, {4, 0}, 0, 3, 2, 2);
                        }};
    Prepare(crossing, PaintClickedSurface);
    std::size_t n = 1;
    while (Pass(
               [&](FaultInjection& faults) {
                   faults.FailCall(&API_FunctionTable::GetComponent3D, n, APIERR_GENERAL);
               },
               APIERR_GENERAL) &&
           !HasFatalFailure())
        ++n;
    EXPECT_GT(n, 10u) << "the pass reads the 3D model";
}

}  // namespace
