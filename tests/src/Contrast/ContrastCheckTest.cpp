// The model check against the stand-in host: which pairs an element is part of
// (through the owner relation and the plan index), how a pair is judged, and what the
// live check after a paint step writes to the session report, failures included.

#include "src/Contrast/ContrastCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;
using testing_support::PaintName;
using vinra::ContrastPair;
using vinra::ContrastRule;

// Builds small models of walls, doors and slabs in a simulated host, paints them with catalogue
// materials and checks which surfaces are compared, how each pair scores and what is reported. A
// painted element leads to its pairs through a reader over a plan index, each pair is judged under
// one contrast rule, and the live check turns the verdicts into report lines. Verdicts, the chosen
// rule and the kept index outlive a single test, so the fixtures reset them. The second fixture
// adds an element observer, through which edits, undo and redo reach the kept index.
class ContrastCheckTest : public testing_support::ProjectFixture {
protected:
    ContrastCheckTest() {
        vinra::ForgetContrastVerdicts();  // GUIDs repeat from host to host in one process
        // The Lum field of each name is the reflectance that the expected figures are worked from:
        // 28.62 here, 44.71 for honning, 13.66 for dypMose and 92.5 for blank.
        mose = Paint(u"1035", u"Lum28.62", u"G05");
        honning = Paint(u"1385", u"Lum44.71", u"G10");
        dypMose = Paint(u"1315", u"Lum13.66", u"G05");
        blank = Paint(u"1001", u"Lum92.5", u"G40");
        betong = AddMaterial(u"Betong");
        // The name has no catalogue fields, so the reflectance has to come from the surface
        // colour: 128/255 made linear is about 0.2159, the 21.59 marked as from sRGB in the
        // expected line.
        SetRgb(betong, 128 / 255.0);
    }
    // The rule is a global that a test may change, and the expected lines of most tests are
    // written for TEK17.
    ~ContrastCheckTest() override { vinra::contrastRule = ContrastRule::Tek17; }

    API_AttributeIndex Paint(const std::u16string& color, const std::u16string& lum, const std::u16string& gloss) {
        const API_AttributeIndex index =
            AddMaterial(PaintName({u"P110", u"Tno", color, u"Farge", u"S 4418-G60Y", lum, u"Innevegg", gloss}));
        // All paints get the same grey, so a check that read the colour instead of the name would
        // find no contrast between any two of them.
        SetRgb(index, 0.5);
        return index;
    }
    void SetRgb(API_AttributeIndex index, double grey) {
        // Attribute indices start at 1 and the vector at 0. Index 0, which the helpers use for no
        // material, must not be passed here.
        host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = {grey, grey, grey};
    }
    API_Guid Add(StoredElement element, const std::string& id) {
        element.elementID = id;
        return host.AddElement(std::move(element));
    }
    API_Guid Wall(const std::string& id, API_AttributeIndex side1, API_AttributeIndex side2, double y = 0,
                  double bottom = 0) {
        // The wall runs along x from 0 to 5 at the given y, and its top is 2.7 above its bottom.
        StoredElement w = ElementSpec::Wall({0, y}, {5, y}, 0.2, 2.7, false, bottom);
        // The override flag follows from the index, so 0 gives a face without an override. Array
        // entry 0 is side 1 in pairs and report lines.
        w.record.wall.surfaces[0] = {side1, static_cast<std::uint8_t>(side1 != 0)};
        w.record.wall.surfaces[1] = {side2, static_cast<std::uint8_t>(side2 != 0)};
        return Add(w, id);
    }
    API_Guid Door(const std::string& id, const API_Guid& wall, API_AttributeIndex frame, API_AttributeIndex leaf,
                  double along = 1.5) {
        // The opening is placed from the stored wall, so the wall must have been added first. The
        // frame is parameter 0 and the leaf parameter 1; a later test repaints the door by these
        // positions.
        return Add(ElementSpec::OpeningInWall(API_DoorID, 1, *host.Element(wall), along, 0, 0.9, 2.1, 0,
                                              {ElementSpec::Parameter("frameMaterial", APIParT_Material, frame),
                                               ElementSpec::Parameter("fillMaterial", APIParT_Material, leaf)}),
                   id);
    }
    API_Guid Slab(const std::string& id, API_AttributeIndex top, API_Box outline = {0, -2, 5, 4}, double level = 0) {
        // The level is that of the slab's top. With the defaults it equals the bottom of a default
        // wall, and the outline reaches from y -2 to 4, so walls at y 0 and 3 both stand on it.
        StoredElement s = ElementSpec::Slab(outline, level, 0.25);
        s.record.slab.surfaces[0] = {top, static_cast<std::uint8_t>(top != 0)};
        return Add(s, id);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [text, alert] : Report()) lines.push_back(text);
        return lines;
    }

    API_AttributeIndex mose = 0, honning = 0, dypMose = 0, blank = 0, betong = 0;
};

TEST_F(ContrastCheckTest, AnElementsPairsComeFromItsOwnerAndThePlanIndex) {
    const API_Guid wall = Wall("Vegg", mose, mose);
    const API_Guid door = Door("Dør", wall, honning, honning, 1);
    // The window gets no material parameters and is still expected among the pairs: a pair comes
    // from ownership and position, and whether it can be judged is decided later.
    const API_Guid window = Add(ElementSpec::OpeningInWall(API_WindowID, 1, *host.Element(wall), 3.5, 0.9, 1, 1), "V");
    const API_Guid under = Slab("Dekke", mose);
    Slab("Over", mose, {0, -2, 5, 4}, 2.7);           // its top at the wall's top, not its bottom
    Slab("Bortenfor", mose, {6, 0, 9, 4});          // elsewhere in plan
    Slab("Inntil", mose, {0, -3, 5, 0});            // touches the wall's reference line only
    const API_Guid beside = Wall("Annen", mose, mose, 3);
    Door("Annen dør", beside, honning, honning);

    vinra::PlanIndex index;
    vinra::ContrastReader reader(index);
    using K = ContrastPair::Kind;
    auto pairs = [&](const API_Guid& g) { return reader.PairsOf(g); };
    // Sorting makes the order of the pairs irrelevant, and two lists count as equal when neither
    // is less than the other, so the pairs need no equality operator.
    auto same = [](std::vector<ContrastPair> a, std::vector<ContrastPair> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return !(a < b) && !(b < a);
    };
    EXPECT_TRUE(same(pairs(wall), {{K::OpeningInWall, door, wall, 1}, {K::OpeningInWall, door, wall, 2},
                                   {K::OpeningInWall, window, wall, 1}, {K::OpeningInWall, window, wall, 2},
                                   {K::WallOnSlab, wall, under, 1}, {K::WallOnSlab, wall, under, 2}}));
    // The door is paired with both faces of its wall but not with the slab the wall stands on.
    EXPECT_TRUE(same(pairs(door), {{K::OpeningInWall, door, wall, 1}, {K::OpeningInWall, door, wall, 2}}));
    const std::vector<ContrastPair> onSlab = pairs(under);
    EXPECT_EQ(onSlab.size(), 4u) << "both walls stand on it, each with two faces";
    const API_Guid free = Add(ElementSpec::LibraryPart(API_DoorID, 1, {8, 8, 0}, 1, 0.2, 2), "Fri");
    // The new index and reader are made after the free door was added, so they cannot answer from
    // what the first ones read.
    vinra::PlanIndex again;
    vinra::ContrastReader fresh(again);
    EXPECT_TRUE(fresh.PairsOf(free).empty()) << "a door that stands free is in no pair";
    // Vegg has two openings against two faces and two faces on Dekke, which makes six; Annen has
    // one door against two faces and two faces on Dekke, which makes four.
    EXPECT_EQ(fresh.AllPairs().size(), 6u + 4u) << "Vegg's six, Annen's door twice and Annen on Dekke twice";
}

// One door against side 1 of one wall. The expected result, part and line count only when checked
// is true, since the loop leaves a skipped pair before comparing them.
struct JudgeCase {
    const char* name;
    int frame, leaf, face;  // 0 none, 1 mose, 2 honning, 3 dyp mose, 4 blank, 5 betong
    bool checked, passes;
    std::string part;
    std::string line;  // the live check's line for a pair below, or "" for one that passes or is skipped
};

// Under TEK17 the expected K is the difference divided by the larger reflectance: honning against
// mose is 16.09 / 44.71 = 0.36 and falls short of 0.40, while dypMose against mose is 14.96 /
// 28.62 = 0.52 and passes. When just one of frame and leaf stands out, the verdict names that
// part.
TEST_F(ContrastCheckTest, AnOpeningPassesWhenItsFrameOrItsLeafStandsOut) {
    const API_AttributeIndex m[] = {0, mose, honning, dypMose, blank, betong};
    const JudgeCase cases[] = {
        {"the demo's pair", 2, 2, 1, true, false, "frame and leaf",
         "Contrast: door \"Dør\" (frame and leaf) against wall \"Vegg\" side 1: LRV 44.71 against 28.62, K 0.36, "
         "below 0.40 (TEK17)"},
        {"a frame that stands out", 3, 2, 1, true, true, "frame", ""},
        {"a leaf that stands out", 2, 3, 1, true, true, "leaf", ""},
        {"a leaf without a material", 2, 0, 1, true, false, "frame",
         "Contrast: door \"Dør\" (frame) against wall \"Vegg\" side 1: LRV 44.71 against 28.62, K 0.36, below "
         "0.40 (TEK17)"},
        {"a material not of the catalogue", 5, 5, 1, true, false, "frame and leaf",
         "Contrast: door \"Dør\" (frame and leaf) against wall \"Vegg\" side 1: LRV 21.59 (from sRGB) against "
         "28.62, K 0.25, below 0.40 (TEK17)"},
        {"a door without materials", 0, 0, 1, false, false, "", ""},
        {"a wall face without an override", 2, 2, 0, false, false, "", ""},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the wall and door of the previous case but keeps the materials, so the indices
        // in m stay valid.
        host.Setup().elements.clear();
        const API_Guid wall = Wall("Vegg", m[c.face], mose);
        const API_Guid door = Door("Dør", wall, m[c.frame], m[c.leaf]);
        vinra::PlanIndex index;
        vinra::ContrastReader reader(index);
        const vinra::PairVerdict v = reader.Judge({ContrastPair::Kind::OpeningInWall, door, wall, 1}, ContrastRule::Tek17);
        EXPECT_EQ(v.checked, c.checked);
        EXPECT_FALSE(v.glossy);
        if (!c.checked) {
            EXPECT_NE(v.skipped.find("shows no material the host can tell"), std::string::npos) << v.skipped;
            continue;
        }
        EXPECT_EQ(v.score.passes, c.passes);
        EXPECT_EQ(v.firstPart, c.part);
        if (!c.line.empty()) EXPECT_EQ(vinra::BelowLine(v, ContrastRule::Tek17), c.line);
    }
}

// The two sides of one wall differ in paint, which gives a failing and a passing pair against the
// same slab. For side 1 the difference is 92.5 - 63.36 = 29.14, so K is 29.14 / 92.5 = 0.32 under
// TEK17, and BS 8300 misses its 30 points by 0.86.
TEST_F(ContrastCheckTest, AWallOnASlabByEachRuleAndAGlossyPairIsMarked) {
    const API_Guid wall = Wall("Vegg", blank, mose);
    const API_Guid slab = Slab("Dekke", Paint(u"1400", u"Lum63.36", u"G05"));
    Slab("Tak", honning, {0, -2, 5, 4}, 2.7);
    vinra::PlanIndex index;
    vinra::ContrastReader reader(index);
    // 92.5 against 63.36 fails all three, BS 8300 by a hair; 28.62 against 63.36 passes.
    const vinra::PairVerdict tek = reader.Judge({ContrastPair::Kind::WallOnSlab, wall, slab, 1}, ContrastRule::Tek17);
    const vinra::PairVerdict bs = reader.Judge({ContrastPair::Kind::WallOnSlab, wall, slab, 1}, ContrastRule::Bs8300);
    const vinra::PairVerdict as = reader.Judge({ContrastPair::Kind::WallOnSlab, wall, slab, 1}, ContrastRule::As1428);
    EXPECT_FALSE(tek.score.passes);
    EXPECT_FALSE(bs.score.passes) << "29.14 points";
    EXPECT_FALSE(as.score.passes);
    EXPECT_TRUE(tek.glossy) << "the wall's face is of gloss 40";
    EXPECT_EQ(vinra::BelowLine(bs, ContrastRule::Bs8300),
              "Contrast: wall \"Vegg\" side 1 against slab \"Dekke\" top: LRV 92.50 against 63.36, 29.14 points, "
              "below 30 (BS 8300)");
    const vinra::PairVerdict other = reader.Judge({ContrastPair::Kind::WallOnSlab, wall, slab, 2}, ContrastRule::As1428);
    EXPECT_TRUE(other.score.passes);
    // Gloss is marked for the pair and not for the wall: side 2 is of gloss 05, like the slab,
    // although side 1 is glossy.
    EXPECT_FALSE(other.glossy);
}

TEST_F(ContrastCheckTest, TheLiveCheckSaysBelowEachTimeAndNowPassesOnce) {
    // Side 2 has no material, so each check of this wall or its door also gives a line for a pair
    // not checked, which the counts below include.
    const API_Guid wall = Wall("Vegg", mose, 0);
    const API_Guid door = Door("Dør", wall, honning, honning);
    vinra::ContrastCheck check;
    check.AfterPaintStep(door);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Contrast: door \"Dør\" (frame and leaf) against wall \"Vegg\" side 1: LRV 44.71 against "
                           "28.62, K 0.36, below 0.40 (TEK17)",
                           "Contrast: 1 pair not checked, a surface shows no material the host can tell: door \"Dør\" "
                           "against wall \"Vegg\" side 2"}));
    // Cleared before each step, so that the lines read afterwards belong to that step alone.
    host.ClearSessionReport();
    // The door repainted in a colour that stands out: said once.
    host.Setup().elements[1].params[0].value = dypMose;
    host.Setup().elements[1].params[1].value = dypMose;
    check.AfterPaintStep(door);
    EXPECT_EQ(Lines().front(), "Contrast: door \"Dør\" against wall \"Vegg\" side 1 now passes: K 0.52 (TEK17)");
    host.ClearSessionReport();
    // The same pair is reached from the wall this time. It has already been reported as passing,
    // so it must not be reported again.
    check.AfterPaintStep(wall);
    EXPECT_EQ(Lines().size(), 1u) << "only the side not checked";
    // Under another rule the pair was never below: nothing to say when it passes.
    vinra::contrastRule = ContrastRule::Bs8300;
    host.ClearSessionReport();
    check.AfterPaintStep(door);
    // The reflectances are unchanged: 28.62 - 13.66 is 14.96 points, which passes as a ratio under
    // TEK17 but is below the 30 points of this rule.
    EXPECT_EQ(Lines().size(), 1u + 1u) << "below BS 8300 (14.96 points), and the side not checked";
    EXPECT_NE(Lines().front().find("14.96 points, below 30 (BS 8300)"), std::string::npos) << Lines().front();
    // An element in no pair says nothing.
    host.ClearSessionReport();
    check.AfterPaintStep(Add(ElementSpec::Column({9, 9}, 0.3, 0.3, 0, 3), "Søyle"));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ContrastCheckTest, AFailedCheckIsReportedAndLeavesNothingToTheCaller) {
    const API_Guid wall = Wall("Vegg", mose, mose);
    const API_Guid door = Door("Dør", wall, honning, honning);
    struct FaultCase {
        const char* name;
        std::function<void(host::sim::FaultInjection&)> plan;
        API_Guid painted;
    };
    // Each plan makes the first call of one host function fail with a memory error. The painted
    // element is chosen so that its check makes that call: openings are looked up from the wall,
    // parameters are read from the door.
    const FaultCase cases[] = {
        {"the plan index", [](auto& f) { f.FailCall(&API_FunctionTable::GetElemList, 1, APIERR_MEMFULL); }, door},
        {"a wall's openings",
         [](auto& f) { f.FailCall(&API_FunctionTable::GetConnectedElements, 1, APIERR_MEMFULL); }, wall},
        {"a material", [](auto& f) { f.FailCall(&API_FunctionTable::GetAttribute, 1, APIERR_MEMFULL); }, door},
        {"a parameter memo", [](auto& f) { f.FailCall(&API_FunctionTable::GetElementMemo, 1, APIERR_MEMFULL); }, door},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.ClearSessionReport();
        // Resetting before planning leaves one fault at a time, so the single line expected below
        // belongs to this case.
        host.Faults().Reset();
        c.plan(host.Faults());
        vinra::ContrastCheck check;
        EXPECT_NO_THROW(check.AfterPaintStep(c.painted));
        ASSERT_EQ(Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the line; the cause follows it.
        EXPECT_EQ(Lines()[0].rfind("Contrast: the check of this paint step failed, and the step stands: ", 0), 0u)
            << Lines()[0];
        EXPECT_NE(Lines()[0].find("APIERR_MEMFULL"), std::string::npos) << Lines()[0];
    }
    host.Faults().Reset();
    // The memo parts that the host handed out must be released on the failing paths too, not only
    // when a check completes.
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

// The plan index kept for the host session, with the element observer installed as the
// add-on installs it: every check after the first reads only the walls and slabs the
// host said it changed, and sees them where they stand now.
class KeptPlanIndexTest : public ContrastCheckTest {
protected:
    // Installing the observer makes the host send its element events, and SetObserving tells the
    // index that it may count on them. The recorded calls are what ListsRead counts.
    KeptPlanIndexTest() {
        host.Interface().SetPhase(host::sim::AddOnPhase::Running);
        EXPECT_EQ(ACAPI_InstallElementObserver(Observer), NoError);
        vinra::KeptPlanIndex::SetObserving(true);
        host.RecordCalls(true);
    }
    // The setting is static and would last into later tests, where no observer passes changes on
    // and a kept index would go stale.
    ~KeptPlanIndexTest() override { vinra::KeptPlanIndex::SetObserving(false); }
    static GSErrCode Observer(const API_NotifyElementType* event) {
        vinra::KeptPlanIndex::Note(*event);
        return NoError;
    }

    // The walls whose side 1 the check of a paint step on the element said is below
    // against a slab, by name.
    std::vector<std::string> BelowOnSlab(vinra::ContrastCheck& check, const API_Guid& painted) {
        host.ClearSessionReport();
        check.AfterPaintStep(painted);
        std::vector<std::string> walls;
        for (const std::string& line : Lines()) {
            const std::string start = "Contrast: wall \"";
            // Keeps only lines about side 1 of a wall against a slab that are below the limit; a
            // line saying that a pair now passes lacks the last part and is dropped.
            if (line.rfind(start, 0) != 0 || line.find("\" side 1 against slab") == std::string::npos ||
                line.find(", below ") == std::string::npos)
                continue;
            // Takes the name between the first two quotes, so the walls of these tests must have
            // names without quotes in them.
            walls.push_back(line.substr(start.size(), line.find('"', start.size()) - start.size()));
        }
        std::sort(walls.begin(), walls.end());
        return walls;
    }
    // An undoable step of the user's that writes the marked fields of the element.
    void Edit(const API_Guid& guid, const std::function<void(API_Element&, API_Element&)>& edit) {
        // The element is read whole, then changed, and the mask marks which fields are written
        // back. Running it as an undoable command is what lets a test undo it. A failed assertion
        // leaves only this helper, and the test goes on.
        API_Element element, mask;
        ZeroRecord(element);
        ZeroRecord(mask);
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_GetElement(&element), NoError);
        edit(element, mask);
        ASSERT_EQ(host.CallUndoableCommand(GS::UniString("Edit"),
                                           [&] { return ACAPI_ChangeElement(&element, &mask, nullptr, 0); }),
                  NoError);
    }
    void MoveWall(const API_Guid& wall, double y) {
        Edit(wall, [y](API_Element& e, API_Element& mask) {
            // Both ends move together, so the wall keeps its direction and length; x keeps the
            // value just read.
            e.wall.begC.y = e.wall.endC.y = y;
            SetChangeMark(mask.wall.begC);
            SetChangeMark(mask.wall.endC);
        });
    }
    // One whole read of the index makes two of these calls, one for the walls and one for the
    // slabs.
    std::size_t ListsRead() const {
        return static_cast<std::size_t>(std::count(host.CallLog().begin(), host.CallLog().end(), "GetElemList"));
    }
};

TEST_F(KeptPlanIndexTest, WallsAddedMovedDeletedAndUndoneAreSeenByTheNextCheck) {
    const API_Guid a = Wall("A", mose, 0);
    const API_Guid slab = Slab("Dekke", honning);
    // Set by the steps below, which capture them by reference; a later step uses the wall that an
    // earlier one made.
    API_Guid b{}, c{};
    using Names = std::vector<std::string>;
    struct Step {
        const char* what;
        std::function<void()> act;
        Names below;  // on the slab, side 1 below K 0.40
    };
    // The steps build on each other, so their order matters. Side 1 of each wall is mose on a
    // honning slab, K 0.36, so a wall is listed exactly when it stands on the slab: y 10 lies
    // outside the outline, and a bottom of 1 is above the top at 0.
    const Step steps[] = {
        {"the first check reads the index", [] {}, {"A"}},
        {"a wall added", [&] { b = Wall("B", mose, 0, 2); }, {"A", "B"}},
        {"a wall moved off the slab", [&] { MoveWall(a, 10); }, {"B"}},
        {"the move undone", [&] { host.Undo(); }, {"A", "B"}},
        {"and done again", [&] { host.Redo(); }, {"B"}},
        {"a wall raised off the slab's top",
         [&] {
             Edit(b, [](API_Element& e, API_Element& mask) {
                 e.wall.bottom = 1;
                 SetChangeMark(mask.wall.bottom);
             });
         },
         {}},
        {"the raise undone", [&] { host.Undo(); }, {"B"}},
        {"a wall deleted", [&] { host.RemoveElement(b); }, {}},
        {"a wall added again", [&] { c = Wall("C", mose, 0, 1); }, {"C"}},
    };
    // This check lives through all the steps, so it must notice changes made after its first use,
    // as the new one made in each step does.
    vinra::ContrastCheck run;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Between painting runs (a check of its own) and within one (the same check).
        vinra::ContrastCheck next;
        EXPECT_EQ(BelowOnSlab(next, slab), step.below);
        EXPECT_EQ(BelowOnSlab(run, slab), step.below);
    }
    // The slab moved away: the wall painted next stands on nothing.
    Edit(slab, [](API_Element& e, API_Element& mask) {
        e.slab.outline = {20, 20, 25, 25};
        SetChangeMark(mask.slab.outline);
    });
    EXPECT_EQ(BelowOnSlab(run, c), Names{});
    // Nine steps with two checks each and the one above make nineteen checks, yet each list is
    // read just once; the other changes arrive through the observer.
    EXPECT_EQ(ListsRead(), 2u) << "the walls and the slabs, read whole once";
}

TEST_F(KeptPlanIndexTest, AMaterialChangeLeavesTheIndexAsItIs) {
    const API_Guid wall = Wall("A", mose, 0);
    const API_Guid slab = Slab("Dekke", honning);
    vinra::ContrastCheck run;
    EXPECT_EQ(BelowOnSlab(run, slab), std::vector<std::string>{"A"});
    // The first check has read the index by now. Clearing the log makes the count at the end cover
    // only what follows.
    host.ClearCallLog();
    // Painted as a paint step paints: side 2 gets a material, side 1 one that passes.
    Edit(wall, [&](API_Element& e, API_Element& mask) {
        e.wall.surfaces[0] = {dypMose, 1};
        e.wall.surfaces[1] = {mose, 1};
        // Side 1 was overridden from the start, so only its material is marked; side 2 had no
        // override and needs its flag written as well.
        SetChangeMark(mask.wall.surfaces[0].material);
        SetChangeMark(mask.wall.surfaces[1].material);
        SetChangeMark(mask.wall.surfaces[1].overridden);
    });
    // Side 1 is now dypMose against honning, 31.05 / 44.71 = 0.69, and passes. Side 2 is below,
    // but the helper lists side 1 only, hence the count of lines that follows.
    EXPECT_TRUE(BelowOnSlab(run, wall).empty());
    EXPECT_EQ(Lines().size(), 2u) << "side 1 now passes, side 2 is below";
    host.Undo();
    EXPECT_EQ(BelowOnSlab(run, wall), std::vector<std::string>{"A"});
    EXPECT_EQ(ListsRead(), 0u);
}

TEST_F(KeptPlanIndexTest, ADroppedIndexIsReadWholeAgainAndAFailedReadKeepsNothing) {
    const API_Guid slab = Slab("Dekke", honning);
    Wall("A", mose, 0);
    vinra::ContrastCheck run;
    EXPECT_EQ(BelowOnSlab(run, slab), std::vector<std::string>{"A"});
    // Another project's elements, as opening it gives them: the host tells no element
    // of them, it tells the project event (the add-on drops the index then).
    host.Setup().elements[1].record.wall.bottom = 2;
    // The wall was raised directly in the host's data, so no event told the index. Without this
    // call the wall would still be taken to stand on the slab.
    vinra::KeptPlanIndex::Drop();
    EXPECT_TRUE(BelowOnSlab(run, slab).empty());
    // Two whole reads of two lists each: the first check and the one after the drop.
    EXPECT_EQ(ListsRead(), 4u);
    // A read that fails keeps no index half read: the next check reads it whole.
    vinra::KeptPlanIndex::Drop();
    host.Faults().FailCall(&API_FunctionTable::GetElement, 1, APIERR_MEMFULL);
    // The returned names do not matter here; the call is made for the report it leaves.
    BelowOnSlab(run, slab);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("the check of this paint step failed"), std::string::npos) << Lines()[0];
    host.Faults().Reset();
    // Written directly again and with no drop after it, so the next check can find the wall on the
    // slab only by reading everything anew, which shows that the failed read kept nothing.
    host.Setup().elements[1].record.wall.bottom = 0;
    EXPECT_EQ(BelowOnSlab(run, slab), std::vector<std::string>{"A"});
}

}  // namespace
