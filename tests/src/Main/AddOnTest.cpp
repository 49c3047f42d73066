// The shell's dispatch to the painter palette and the colour manager, through the
// seams those fill. The palette window here only records what the shell asks of it.

#include <gtest/gtest.h>

#include "src/Main/AddOn.hpp"
#include "tessel/TesselException.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::AddOnPhase;

std::vector<std::string> log;

struct RecordingPalette : vinra::IPaletteWindow {
    void ShowPalette() override { log.push_back("ShowPalette"); }
    void ShowWindow() override { log.push_back("ShowWindow"); }
    void HideWindow() override { log.push_back("HideWindow"); }
    void RequestClose() override { log.push_back("RequestClose"); }
    void SetZPosition() override { log.push_back("SetZPosition"); }
    void DisableForInput() override { log.push_back("DisableForInput"); }
    void EnableAfterInput() override { log.push_back("EnableAfterInput"); }
    bool IsVisible() const override { return visible; }
    bool visible = true;
};

vinra::AddOn* shell = nullptr;

class AddOnTest : public testing_support::ProjectFixture {
protected:
    AddOnTest() {
        log.clear();
        shell = &addOn;
        addOn.seams.createPalette = [] {
            log.push_back("Create");
            return std::make_unique<RecordingPalette>();
        };
        addOn.seams.refreshPalette = [] { log.push_back("Refresh"); };
        addOn.seams.runColorManager = [this](vinra::ColorManagerController& controller) {
            log.push_back(controller.Catalogue().IsLoaded() ? "ColorManager" : "ColorManager not loaded");
            if (colorManagerFails) throw tessel::TesselException("No such colour chart: C9");
            return colorManagerAccepts;
        };
        host.Interface().SetPhase(AddOnPhase::Registering);
        EXPECT_EQ(addOn.RegisterInterface(), NoError);
        host.Interface().SetPhase(AddOnPhase::Running);
        EXPECT_EQ(addOn.Initialize({[](const API_MenuParams* p) { return shell->MenuCommand(p); },
                                    [](Int32 id, Int32 message, bool* answer) {
                                        return shell->PaletteWindowMessage(id, message, answer);
                                    },
                                    [](Int32 event) { return shell->ProjectEvent(event); }}),
                  NoError);
    }
    ~AddOnTest() override { shell = nullptr; }

    GSErrCode Message(Int32 message, bool* answer = nullptr) {
        return host.Interface().SendWindowMessage(32401, message, answer);
    }
    std::vector<std::string> Taken() { return std::exchange(log, {}); }

    vinra::AddOn addOn;
    bool colorManagerAccepts = true;
    bool colorManagerFails = false;
};

using Steps = std::vector<std::string>;

TEST_F(AddOnTest, OpenMessageMakesThePaletteOnceThenEachMessageDrivesIt) {
    EXPECT_EQ(Message(6), NoError);
    EXPECT_EQ(Taken(), (Steps{"Create", "Refresh", "ShowPalette", "SetZPosition"}));
    const std::pair<Int32, Steps> cases[] = {
        {1, {"RequestClose"}},
        {2, {"HideWindow"}},
        {3, {"ShowWindow", "SetZPosition"}},
        {4, {"DisableForInput"}},
        {5, {"EnableAfterInput", "SetZPosition"}},
        {6, {"Refresh", "ShowPalette", "SetZPosition"}},
        {7, {}},
        {8, {}},
    };
    for (const auto& [message, steps] : cases) {
        EXPECT_EQ(Message(message), NoError) << message;
        EXPECT_EQ(Taken(), steps) << message;
    }
}

TEST_F(AddOnTest, TheVisibilityQuestionIsAnsweredFromThePalette) {
    Message(6);
    auto* palette = static_cast<RecordingPalette*>(addOn.Palette());
    for (bool visible : {true, false}) {
        palette->visible = visible;
        bool answer = !visible;
        Message(7, &answer);
        EXPECT_EQ(answer, visible);
    }
    EXPECT_EQ(Message(7, nullptr), NoError);
}

TEST_F(AddOnTest, MessagesForAnotherWindowAreIgnored) {
    EXPECT_EQ(addOn.PaletteWindowMessage(32402, 6, nullptr), NoError);
    EXPECT_EQ(addOn.Palette(), nullptr);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(AddOnTest, ColourPainterMakesOnePaletteAndRefreshesAndShowsItEachTime) {
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Painter"), NoError);
    EXPECT_EQ(Taken(), (Steps{"Create", "Refresh", "ShowPalette"}));
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Painter"), NoError);
    EXPECT_EQ(Taken(), (Steps{"Refresh", "ShowPalette"}));
}

TEST_F(AddOnTest, ColourPaletteOpensThePaletteOnlyWhenTheColourManagerAccepts) {
    colorManagerAccepts = false;
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), NoError);
    EXPECT_EQ(Taken(), Steps{"ColorManager"});
    EXPECT_EQ(addOn.Palette(), nullptr);
    colorManagerAccepts = true;
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), NoError);
    EXPECT_EQ(Taken(), (Steps{"ColorManager", "Create", "Refresh", "ShowPalette"}));
}

TEST_F(AddOnTest, ACatalogueThatDidNotLoadOpensNoColourManager) {
    WriteFile("vinra_product_db.xml", "<Root><Colors><Color id=\"1\"/></Colors></Root>");
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), -50);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(AddOnTest, AFailureInTheColourManagerIsCaughtByTheGuardAndNoPaletteIsMade) {
    colorManagerFails = true;
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), NoError);
    EXPECT_EQ(Taken(), Steps{"ColorManager"});
    EXPECT_EQ(addOn.Palette(), nullptr);
    ASSERT_EQ(Report().size(), 3u);
    EXPECT_TRUE(Report()[0].second);
    EXPECT_EQ(Report()[1].first, "LOAD FAILED! \nNo such colour chart: C9\n");
}

TEST_F(AddOnTest, ProjectEventsCloseThePaletteAndForgetTheTextureLibrary) {
    Message(6);
    for (API_ProjectEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit}) {
        Taken();
        vinra::textureLibraryLoaded = true;
        EXPECT_TRUE(host.Interface().SendProjectEvent(event));
        EXPECT_EQ(Taken(), Steps{"RequestClose"}) << event;
        EXPECT_FALSE(vinra::textureLibraryLoaded) << event;
    }
    // An event the shell does not act on, were the host to send it.
    vinra::textureLibraryLoaded = true;
    EXPECT_EQ(addOn.ProjectEvent(APINotify_Open), NoError);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(vinra::textureLibraryLoaded);
    vinra::textureLibraryLoaded = false;
}

TEST_F(AddOnTest, FreeDataStopsEventsClosesThePaletteAndUnregistersIt) {
    Message(6);
    Taken();
    EXPECT_EQ(addOn.FreeData(), NoError);
    EXPECT_EQ(Taken(), Steps{"RequestClose"});
    EXPECT_EQ(host.Interface().Window(32401), nullptr);
    EXPECT_FALSE(host.Interface().CatchesProjectEvents());
    // The palette object lives on until the add-on is unloaded.
    EXPECT_NE(addOn.Palette(), nullptr);
}

}  // namespace
