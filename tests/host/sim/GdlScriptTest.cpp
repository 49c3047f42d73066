// The stand-in host's reading of master scripts, and its loading of libraries.

#include "host/sim/GdlScript.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>

#include "host/api/ACAPinc.hpp"
#include "host/sim/Host.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using namespace host::sim;

TEST(GdlScriptTest, DefinesTexturesAndMaterialsFromVariables) {
    const GdlResult result = RunGdlScript(
        u"! header\r\nbaseR = 51\r\nname = \"Vinra\u00A0x\" ! trailing comment\r\n"
        u"r = baseR / 255\r\nhalf = (1 + 1) * 0.25 - -0.5 * 0\r\n"
        u"DEFINE TEXTURE 't1' \"tre!.png\", 2, 3, 256, 45\r\n"
        u"DEFINE MATERIAL name 20,\r\n  r, 0.4, 0.6, half, 0.81, 0.25, 0, 25,\r\n  0, 1, 1, 1, 0, 0, 0, 0, "
        u"65, -1, IND(TEXTURE, 't1')\r\n");
    ASSERT_EQ(result.textures.size(), 1u);
    EXPECT_EQ(result.textures[0].file, u"tre!.png");
    EXPECT_DOUBLE_EQ(result.textures[0].angle, 45);
    ASSERT_EQ(result.materials.size(), 1u);
    const GdlMaterial& m = result.materials[0];
    EXPECT_EQ(m.name, u"Vinra\u00A0x");
    EXPECT_DOUBLE_EQ(m.surface[0], 0.2);
    EXPECT_DOUBLE_EQ(m.ambient, 0.5);
    EXPECT_DOUBLE_EQ(m.shining, 25);
    EXPECT_EQ(m.fill, 65);
    EXPECT_EQ(m.fillColor, -1);
    ASSERT_NE(m.texture, nullptr);
    EXPECT_EQ(m.texture->name, u"t1");
}

TEST(GdlScriptTest, ScriptsItCannotRunNameTheLine) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a = 1\nb = c", "line 2: unknown variable C"},
        {u"a = \"open", "line 1: unterminated string"},
        {u"DEFINE MATERIAL \"m\" 0, 1", "line 1: only material type 20 is understood"},
        {u"a = 1 / 0", "line 1: division by zero"},
        {u"DEFINE MATERIAL \"m\" 20, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, IND(TEXTURE, "
         u"\"t\")",
         "line 1: no texture named t"},
        {u"a = \"x\" * 2", "line 1: a number is needed for the product"},
        {u"CALL \"macro\"", "line 1: expected '='"},
    };
    for (const auto& [script, message] : cases) {
        try {
            RunGdlScript(script);
            ADD_FAILURE() << message;
        } catch (const GdlError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(HostLibraryTest, LoadingALibraryRunsItsScriptsOnce) {
    namespace fs = boost::filesystem;
    testing_support::ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    std::ofstream(folder / "a.gdl", std::ios::binary)
        << "DEFINE MATERIAL \"Vinra\xA0"
           "bl\xE5\" 20, 1, 0, 0, 0.5, 0.5, 0, 0, 10, 0, 1, 1, 1, 0, 0, 0, 0, 65, -1, 0\r\n";
    std::ofstream(folder / "b.gdl", std::ios::binary) << "x = y\r\n";
    std::ofstream(folder / "c.txt", std::ios::binary) << "not a script";

    Host host;
    GS::Array<API_LibraryInfo> libraries;
    API_LibraryInfo library;
    library.location = IO::Location(GS::UniString(folder.string()));
    libraries.Push(library);
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &libraries, nullptr), NoError);
    ASSERT_EQ(host.CurrentProject().materials.size(), 1u);
    EXPECT_EQ(host.CurrentProject().materials[0].name.ToU16(), u"Vinra\u00A0blå");
    EXPECT_EQ(host.CurrentProject().materials[0].record.material.shine, 1000);
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(),
              "Cannot run the library part b.gdl: line 1: unknown variable Y");

    // Setting the list again with the library in it loads nothing anew.
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &libraries, nullptr), NoError);
    EXPECT_EQ(host.SessionReport().size(), 1u);
    // Without the library, its materials stay.
    GS::Array<API_LibraryInfo> none;
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &none, nullptr), NoError);
    GS::Array<API_LibraryInfo> read;
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_GetLibrariesID, &read, nullptr), NoError);
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(host.CurrentProject().materials.size(), 1u);
}

}  // namespace
