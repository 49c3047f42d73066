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

// The message of the script error a script gives, or "runs" when it runs.
std::string ScriptError(const std::u16string& script) {
    // Only GdlError is turned into text. Any other exception passes on and fails the test, so a
    // script that breaks the runner in another way is not taken for a script error.
    try {
        RunGdlScript(script);
        return "runs";
    } catch (const GdlError& e) {
        return e.what();
    }
}

TEST(GdlScriptTest, DefinesTexturesAndMaterialsFromVariables) {
    // The script mixes what the reader has to tell apart: an exclamation mark inside a string and
    // as a comment, both kinds of quotes, and a definition that runs on over lines ending in a
    // comma. By its arithmetic r is 51 / 255 = 0.2, and half is 2 * 0.25 less a product of zero,
    // so 0.5.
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
    // IND gives the texture by its name, and the material ends up pointing to the definition
    // itself.
    ASSERT_NE(m.texture, nullptr);
    EXPECT_EQ(m.texture->name, u"t1");
}

TEST(GdlScriptTest, ScriptsItCannotRunNameTheLine) {
    // The messages are compared word for word. Variable names are reported in capitals, so c
    // becomes C. A word that is not a known statement is read as the start of an assignment, which
    // is why CALL is answered with a missing '='.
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
    for (const auto& [script, message] : cases) EXPECT_EQ(ScriptError(script), message);
}

// A material definition with the given fill, fill colour and texture arguments.
std::u16string MaterialWith(const std::u16string& tail) {
    // The text stops just before the fill, so the tail begins with the fill and goes on with its
    // colour and the texture.
    return u"DEFINE MATERIAL \"m\" 20, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, " + tail;
}

// Scripts are files a user edits: whatever they hold, the runner answers with a
// script error that names the line, and never with undefined behaviour, a stack
// overflow or an exhausted memory.
TEST(GdlScriptTest, HostileScriptsAreScriptErrors) {
    // The parentheses balance, so the depth is the only thing wrong with this expression.
    const std::u16string deepParentheses =
        u"a = " + std::u16string(15000, u'(') + u"1" + std::u16string(15000, u')');
    // A row of minus signs nests without any parentheses, so the limit has to count this way down
    // as well.
    const std::u16string deepNegation = u"a = " + std::u16string(15000, u'-') + u"1";
    std::u16string doubling = u"s = \"" + std::u16string(340, u'x') + u"\"\n";
    for (int i = 0; i < 40; ++i) doubling += u"s=s+s\n";
    // Many of these numbers do not fit the integer they are meant for, so the runner must check
    // the range while the value is still floating point; converting first would be undefined
    // behaviour. Results that overflow are refused at the operation itself, so no infinity gets
    // into a variable.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"DEFINE TEXTURE \"t\" \"f.png\", 1, 1, 1e10, 0", "line 1: the mask is out of range"},
        {u"DEFINE TEXTURE \"t\" \"f.png\", 1, 1, -32769, 0", "line 1: the mask is out of range"},
        {u"name = \"m\"\nDEFINE MATERIAL name 1e10", "line 2: only material type 20 is understood"},
        {u"DEFINE MATERIAL \"m\" 1e10", "line 1: only material type 20 is understood"},
        {u"DEFINE MATERIAL \"m\" 20.5", "line 1: only material type 20 is understood"},
        {MaterialWith(u"1e10, -1, 0"), "line 1: the fill is out of range"},
        {MaterialWith(u"65, 40000, 0"), "line 1: the fill colour is out of range"},
        {MaterialWith(u"65, -1, -2147483648"), "line 1: no such texture"},
        {MaterialWith(u"65, -1, 1e300"), "line 1: no such texture"},
        {MaterialWith(u"65, -1, -1"), "line 1: no such texture"},
        {u"DEFINE MATERIAL \"m\" 20, 1, 1, 1, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, -1, 0",
         "line 1: material parameter out of range"},
        {u"a = 1e300 * 1e300", "line 1: number out of range"},
        {u"a = -1e300 * 1e300 - 1e300", "line 1: number out of range"},
        {u"a = 1e300 / 1e-300", "line 1: number out of range"},
        {u"a = 1e400", "line 1: bad number 1e400"},
        {deepParentheses, "line 1: expression nested too deeply"},
        {deepNegation, "line 1: expression nested too deeply"},
        {doubling, "line 9: string too long"},
    };
    for (const auto& [script, message] : cases) EXPECT_EQ(ScriptError(script), message);
}

TEST(GdlScriptTest, LimitsLeaveOrdinaryScriptsAlone) {
    // After the deep parentheses close, the same expression goes on with a minus and one more
    // pair. Had the depth not been given back on the way out, these two levels would pass the
    // limit. The fill colour of -32768 is the lowest a 16-bit integer holds.
    const std::u16string nested = u"a = " + std::u16string(maxNesting - 1, u'(') + u"2" +
                                  std::u16string(maxNesting - 1, u')') + u" * -(3)\n" +
                                  MaterialWith(u"65, -32768, 0");
    const GdlResult result = RunGdlScript(nested);
    ASSERT_EQ(result.materials.size(), 1u);
    EXPECT_EQ(result.materials[0].fillColor, -32768);
    // Texture 0 means none and is accepted, unlike the negative numbers in the test before.
    EXPECT_EQ(result.materials[0].texture, nullptr);

    // Doubling half the limit reaches it exactly, which is allowed; the single character added
    // below goes one past it.
    std::u16string longest = u"s = \"" + std::u16string(maxStringLength / 2, u'x') + u"\"\ns = s + s\n";
    EXPECT_NO_THROW(RunGdlScript(longest));
    EXPECT_THROW(RunGdlScript(longest + u"s = s + \"y\"\n"), GdlError);
}

TEST(GdlScriptTest, WhatWasDefinedBeforeAFailureIsKept) {
    try {
        // The texture argument 1 stands for the first texture defined, so numbers count from 1.
        // The material therefore depends on the line before it, and both must outlive the failure
        // of the third line.
        RunGdlScript(u"DEFINE TEXTURE \"t\" \"f.png\", 1, 1, 0, 0\n" + MaterialWith(u"65, -1, 1") +
                     u"\nDEFINE MATERIAL \"late\" 1e10\n");
        ADD_FAILURE() << "the third line fails";
    } catch (const GdlError& e) {
        EXPECT_EQ(std::string(e.what()), "line 3: only material type 20 is understood");
        ASSERT_EQ(e.Defined().materials.size(), 1u);
        EXPECT_EQ(e.Defined().materials[0].name, u"m");
        ASSERT_NE(e.Defined().materials[0].texture, nullptr);
        // The address is compared, not the name. The pointer must lead into the result that the
        // error carries, since the one the run was building is gone by now.
        EXPECT_EQ(e.Defined().materials[0].texture, &e.Defined().textures[0]);
    }
}

TEST(HostLibraryTest, LoadingALibraryRunsItsScriptsOnce) {
    namespace fs = boost::filesystem;
    testing_support::ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // host reads it. Binary mode keeps the bytes as they are, here one byte for each special
    // character. The literal is split after \xA0 because the b that follows is a hexadecimal digit
    // and would be taken into the escape.
    std::ofstream(folder / "a.gdl", std::ios::binary)
        << "DEFINE MATERIAL \"Vinra\xA0"
           "bl\xE5\" 20, 1, 0, 0, 0.5, 0.5, 0, 0, 10, 0, 1, 1, 1, 0, 0, 0, 0, 65, -1, 0\r\n";
    // Its first material stays; the hostile rest is reported.
    std::ofstream(folder / "b.gdl", std::ios::binary)
        << "DEFINE MATERIAL \"Vinra\xA0"
           "b\" 20, 1, 0, 0, 0.5, 0.5, 0, 0, 10, 0, 1, 1, 1, 0, 0, 0, 0, 65, -1, 0\r\n"
        << "x = " << std::string(15000, '(') << "\r\n";
    std::ofstream(folder / "c.txt", std::ios::binary) << "not a script";

    Host host;
    GS::Array<API_LibraryInfo> libraries;
    API_LibraryInfo library;
    library.location = IO::Location(GS::UniString(folder.string()));
    libraries.Push(library);
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &libraries, nullptr), NoError);
    // Each of the two scripts gives one material: a.gdl runs to its end, and b.gdl defines its own
    // before the line that fails.
    ASSERT_EQ(host.CurrentProject().materials.size(), 2u);
    EXPECT_EQ(host.CurrentProject().materials[0].name.ToU16(), u"Vinra\u00A0blå");
    // The script gives 10 for the shine, and the attribute record holds it a hundred times larger.
    EXPECT_EQ(host.CurrentProject().materials[0].record.material.shine, 1000);
    EXPECT_EQ(host.CurrentProject().materials[1].name.ToU16(), u"Vinra\u00A0b");
    // The single line is for b.gdl, so the text file was passed over without a message.
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(),
              "Cannot run the library part b.gdl: line 2: expression nested too deeply");

    // Setting the list again with the library in it loads nothing anew.
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &libraries, nullptr), NoError);
    // The report serves as the probe: running b.gdl once more would have added a second line for
    // the same error.
    EXPECT_EQ(host.SessionReport().size(), 1u);
    // Without the library, its materials stay.
    GS::Array<API_LibraryInfo> none;
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &none, nullptr), NoError);
    GS::Array<API_LibraryInfo> read;
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_GetLibrariesID, &read, nullptr), NoError);
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(host.CurrentProject().materials.size(), 2u);
}

}  // namespace
