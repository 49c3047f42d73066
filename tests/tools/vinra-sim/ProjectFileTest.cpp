// Project files: every field of the attribute records and the library list comes
// back as it was saved, files that are wrong are refused naming the place, and a
// save replaces the old file whole or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <fstream>

#include "tests/support/Scratch.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"
#include "tools/vinra-sim/SignalCleanup.hpp"

namespace {

namespace fs = boost::filesystem;
using namespace tools::session;

// Builds a project in memory with Sample, turns it into JSON text and checks what comes back,
// either straight from the text or by way of a file on disk. The text tests hand ProjectFromJson a
// string and the name p.json, which then leads the error messages. Many refusals come from
// changing one spot in a text that reads correctly, so their search patterns depend on the values
// in Sample and on the spacing ProjectToJson writes. The fixture tests save into a scratch folder
// and look at its listing as well as the file, since a leftover shows only in the listing. The
// constant none stands for a project without elements and is shared by the tests.
const Elements none;

// The record is zeroed before the header is filled in, because ExpectSameSlots compares records
// byte by byte and would trip over stray values in padding or unset fields. The name is held
// beside the record, not in it.
host::sim::AttributeSlot Slot(API_AttrTypeID type, API_AttributeIndex index, const std::u16string& name) {
    host::sim::AttributeSlot slot;
    ZeroRecord(slot.record);
    slot.record.header.typeID = type;
    slot.record.header.index = index;
    slot.name = GS::UniString(name);
    return slot;
}

// A project whose every field holds a value of its own, so a field that is lost or
// swapped with another shows.
host::sim::Project Sample() {
    // The values here are tied to the refusal cases below, which search the saved text for pieces
    // such as "shine":15 or "bitPattern":[129. Changing a value means changing the pattern that
    // looks for it.
    host::sim::Project project;
    // The quotes in the name must be escaped in JSON, so the round trip covers that as well.
    host::sim::AttributeSlot fill = Slot(API_FilltypeID, 1, u"Skravur \"45\"");
    fill.record.header.flags = 3;
    fill.record.filltype.subType = APIFill_Vector;
    // Gives eight different bytes, 129, 146, 163 and so on up to 129 + 17 * 7 = 248, so a swapped
    // pair shows and none wraps past 255.
    for (int i = 0; i < 8; ++i) fill.record.filltype.bitPat[i] = static_cast<std::uint8_t>(0x81 + 17 * i);
    // Neither 0.1 nor 1/3 has an exact binary form, so they come back bit for bit only if enough
    // digits are written.
    fill.record.filltype.hXSpac = 0.1;
    fill.record.filltype.hYSpac = 1.0 / 3.0;
    fill.record.filltype.hAngle = -0.7853981633974483;
    // In decimal this is 18364758544493064720, above the largest signed 64-bit number, so it
    // survives only if it is written and read as unsigned.
    fill.record.filltype.hostExtra = 0xFEDCBA9876543210ull;
    fill.definitions = {0.0, 1e-300, -2.5};
    project.fills.push_back(fill);
    host::sim::AttributeSlot solid = Slot(API_FilltypeID, 2, u"Solid");
    solid.record.filltype.subType = APIFill_Solid;
    // A deleted slot still takes its place in the list: slots are listed by index from 1 without
    // gaps, so it has to be saved too.
    solid.deleted = true;
    project.fills.push_back(solid);

    // No-break spaces and a letter outside ASCII check the way from UTF-16 to the file's UTF-8 and
    // back.
    host::sim::AttributeSlot material = Slot(API_MaterialID, 1, u"Vinra\u00A0Kart\u00A0Grå\u00A0dis");
    API_MaterialType& m = material.record.material;
    // Negative values here and in emissionAtt show that the sign is kept.
    m.head.flags = -7;
    m.mtype = 2;
    m.ambientPc = 11;
    m.diffusePc = 12;
    m.specularPc = 13;
    m.transpPc = 14;
    m.shine = 15;
    m.transpAtt = 16;
    m.emissionAtt = -17;
    m.surfaceRGB = {0.1, 0.2, 0.3};
    m.specularRGB = {0.4, 0.5, 0.6};
    m.emissionRGB = {0.7, 0.8, 0.9};
    m.ifill = 65;
    m.fillCol = 19;
    m.useMaterialSettings = 1;
    m.texture.status = 21;
    m.texture.xSize = 1.25;
    m.texture.ySize = 2.5;
    m.texture.rotAng = 0.5;
    const std::u16string file = u"vinra_struktur_fin";
    // Copies 18 characters and no terminator; the zeroed record supplies the NUL after them.
    std::copy(file.begin(), file.end(), m.texture.fileName);
    material.definitions = {4.0};
    project.materials.push_back(material);
    // The other extreme: an empty name, no definitions and a record with nothing but its header
    // set.
    project.materials.push_back(Slot(API_MaterialID, 2, u""));

    API_LibraryInfo library;
    library.location = IO::Location(GS::UniString(u"/prosjekt/Vinra Bibliotek"));
    library.name = GS::UniString(u"VinraLibrary");
    library.readOnly = true;
    project.libraries.push_back(library);
    return project;
}

// Compares slot by slot. The name, the deleted mark and the definitions are checked on their own
// because they lie outside the record that memcmp covers.
void ExpectSameSlots(const std::vector<host::sim::AttributeSlot>& a,
                     const std::vector<host::sim::AttributeSlot>& b) {
    // Guards the indexing of b below. A failed ASSERT leaves only this helper, so the calling test
    // goes on with its next check.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].deleted, b[i].deleted);
        EXPECT_EQ(a[i].definitions, b[i].definitions);
        // Both records start zeroed and carry no GUID, so the bytes compare whole.
        EXPECT_EQ(std::memcmp(&a[i].record, &b[i].record, sizeof a[i].record), 0) << "slot " << i + 1;
    }
}

TEST(ProjectFileTest, EveryFieldComesBack) {
    const host::sim::Project saved = Sample();
    const std::string text = ProjectToJson(saved, none);
    const host::sim::Project opened = ProjectFromJson(text, "p.json").project;
    ExpectSameSlots(saved.fills, opened.fills);
    ExpectSameSlots(saved.materials, opened.materials);
    // ASSERT and not EXPECT, since the lines below index the first library.
    ASSERT_EQ(opened.libraries.size(), 1u);
    GS::UniString path;
    ASSERT_EQ(opened.libraries[0].location.ToPath(&path), NoError);
    EXPECT_EQ(path, GS::UniString(u"/prosjekt/Vinra Bibliotek"));
    EXPECT_EQ(opened.libraries[0].name, GS::UniString(u"VinraLibrary"));
    EXPECT_TRUE(opened.libraries[0].readOnly);
    // Saving the opened project must give the same text again. This also catches differences in
    // anything that is saved but not compared field by field above.
    EXPECT_EQ(ProjectToJson(opened, none), text);
}

TEST(ProjectFileTest, RefusesWhatIsWrongNamingThePlace) {
    const std::string good = ProjectToJson(Sample(), none);
    // Returns a copy of the good text with the first match of from exchanged. A pattern that is
    // not found is reported here, or the case would fail later for a reason hard to see.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"{\"format\": ", "p.json: not valid JSON: parse error at line 1, column 12"},
        {"[]", "p.json: /: expected an object"},
        // A number beyond a double's range is refused like any other unreadable text.
        {replaced("\"version\": 1", "\"version\": 1e999"),
         "p.json: not valid JSON: number overflow parsing '1e999'"},
        // A value nested 100 000 deep overflowed the stack where the library copies it.
        {"{\"a\":1,\"d\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"e\":1}",
         "p.json: not valid JSON: line 1, column 75: nesting deeper than 64 levels"},
        {"{\n \"d\": [{\"e\":\n" + std::string(200, '['),
         "p.json: not valid JSON: line 3, column 62: nesting deeper than 64 levels"},
        {replaced("\"version\": 1", "\"version\": 2"),
         "p.json: /version: this is version 2; only version 1 can be read"},
        {replaced("\"version\": 1", "\"version\": \"1\""), "p.json: /version: expected a whole number"},
        {replaced("\"vinra-sim project\"", "\"other\""), "p.json: /format: expected \"vinra-sim project\""},
        {replaced("\"elements\": []", "\"elements\": [{\"kind\":\"stair\"}]"),
         "p.json: /elements/0/kind: unknown kind stair"},
        {replaced("\"elements\": []", "\"elements\": [{\"kind\":\"wall\"}]"),
         "p.json: /elements/0/name: missing"},
        {replaced("\"elements\": []",
                  "\"elements\": "
                  "[{\"kind\":\"wall\",\"name\":\"V\",\"geometry\":{\"height\":3},\"materials\":[]}]"),
         "p.json: /elements/0/geometry/height: expected a text"},
        {replaced(
             "\"elements\": []",
             "\"elements\": "
             "[{\"kind\":\"wall\",\"name\":\"V\",\"geometry\":{},\"materials\":[{\"group\":\"roof\"}]}]"),
         "p.json: /elements/0/materials/0/group: unknown group roof"},
        {replaced("\"kind\":\"vector\"", "\"kind\":\"dots\""),
         "p.json: /attributes/fills/0/kind: unknown kind dots (vector, symbol, solid or image)"},
        {replaced("\"index\":2,\"name\":\"Solid\"", "\"index\":3,\"name\":\"Solid\""),
         "p.json: /attributes/fills/1/index: expected 2: slots are listed by index from 1"},
        {replaced("\"shine\":15", "\"shine\":40000"),
         "p.json: /attributes/materials/0/shine: expected a whole number from -32768 to 32767"},
        {replaced("\"shine\":15", "\"shine\":1.5"),
         "p.json: /attributes/materials/0/shine: expected a whole number from -32768 to 32767"},
        {replaced("\"shine\":15,", ""), "p.json: /attributes/materials/0/shine: missing"},
        {replaced("\"shine\":15", "\"shine\":15,\"shininess\":3"),
         "p.json: /attributes/materials/0/shininess: unknown field"},
        {replaced("\"surfaceColour\":[0.1,0.2,0.3]", "\"surfaceColour\":[0.1,0.2]"),
         "p.json: /attributes/materials/0/surfaceColour: expected three numbers, red, green and blue"},
        {replaced("\"rotation\":0.5", "\"rotation\":null"),
         "p.json: /attributes/materials/0/texture/rotation: expected a number"},
        {replaced("\"fileName\":\"vinra_struktur_fin\"", "\"fileName\":\"" + std::string(257, 'x') + "\""),
         "p.json: /attributes/materials/0/texture/fileName: expected at most 256 characters and no NUL"},
        {replaced("\"readOnly\":true", "\"readOnly\":1"),
         "p.json: /libraries/0/readOnly: expected true or false"},
        {replaced("/prosjekt/Vinra Bibliotek", "/prosjekt\\u0000/etc"),
         "p.json: /libraries/0/location: expected a text without NUL characters"},
        {replaced("\"bitPattern\":[129", "\"bitPattern\":[300"),
         "p.json: /attributes/fills/0/bitPattern/0: expected a whole number from 0 to 255"},
        {replaced("\"hostExtra\":18364758544493064720", "\"hostExtra\":-1"),
         "p.json: /attributes/fills/0/hostExtra: expected a whole number from 0"},
    };
    // Each case must throw ProjectFileError. Another type of exception is not caught here and
    // fails the test.
    for (const Case& c : cases) {
        try {
            ProjectFromJson(c.text, "p.json");
            ADD_FAILURE() << c.error << ": no error";
        } catch (const ProjectFileError& e) {
            // Only the start of the message is compared, as long as the expected text, so a case
            // may leave out what follows, such as the rest of a JSON library's message.
            EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error) << e.what();
        }
    }
}

// A file larger than a project has, or with more values, is refused before it is
// built: the document takes several times the text in memory.
TEST(ProjectFileTest, RefusesAFileBeyondTheLimitsWithThePlace) {
    // Start and end are checked apart, so the exact column between them need not be spelled out.
    struct Case {
        std::string text;
        std::string start, end;
    };
    // The size case is one byte over the limit, 33554432 + 1. The second case stays far below it
    // at about 8 million bytes, so it is the count of values that stops it. Its zeros stand two
    // columns apart after a prefix of 7 characters, which puts the four-millionth near column
    // 8000006; the expected start gives just the leading digits. In the last case 6 characters
    // come before the brackets, so bracket 64 at column 70 opens level 65.
    const std::vector<Case> cases = {
        {std::string(maxProjectFileSize + 1, ' '), "p.json: cannot be read: 33554433 bytes",
         "more than a project file may have (33554432)"},
        {"{\"x\": [" +
             [] {
                 std::string zeros;
                 // With the last 0 added after the loop, the array holds one value more than
                 // maxProjectValues.
                 for (std::size_t i = 0; i < maxProjectValues; ++i) zeros += "0,";
                 return zeros;
             }() +
             "0]}",
         "p.json: not valid JSON: line 1, column 800000", ": more than 4000000 values"},
        {"{\"a\": " + std::string(1000, '[') + std::string(1000, ']') + "}",
         "p.json: not valid JSON: line 1, column 70", ": nesting deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        try {
            ProjectFromJson(c.text, "p.json");
            ADD_FAILURE() << c.start << ": no error";
        } catch (const ProjectFileError& e) {
            const std::string what = e.what();
            // Finding the text at position 0 means the message starts with it.
            EXPECT_EQ(what.rfind(c.start, 0), 0u) << what;
            // The min keeps the start of substr from wrapping below zero when the message is
            // shorter than the expected end.
            EXPECT_EQ(what.substr(what.size() - std::min(what.size(), c.end.size())), c.end) << what;
        }
    }
    // The format's own depth is far within the limit: 64 levels are read.
    const std::string deep = "{\"a\": " + std::string(63, '[') + std::string(63, ']') + "}";
    try {
        ProjectFromJson(deep, "p.json");
    } catch (const ProjectFileError& e) {
        // The complaint is about the missing format and not about nesting, which shows that the
        // depth was accepted.
        EXPECT_EQ(std::string(e.what()), "p.json: /format: missing");
    }
}

class ProjectFileWriteTest : public ::testing::Test {
protected:
    // Names of all entries in the scratch folder itself, folders and links included, without going
    // into subfolders. They are sorted because a directory iterator gives them in no set order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (fs::directory_iterator it(scratch.path), end; it != end; ++it)
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads bytes without any newline translation, so the result can be compared with the JSON
    // text. A file that cannot be opened gives an empty string.
    std::string Read(const fs::path& path) const {
        std::ifstream in(path.string(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay declared before file, whose initializer uses scratch.path: members are initialized
    // in the order of their declaration.
    testing_support::ScratchFolder scratch;
    const fs::path file = scratch.path / "project.json";
};

TEST_F(ProjectFileWriteTest, ASaveReplacesTheOldFileAndLeavesNothingElse) {
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the save begins.
    std::ofstream(file.string()) << "old";
    WriteProjectFile(Sample(), none, file.string());
    EXPECT_EQ(Read(file), ProjectToJson(Sample(), none));
    EXPECT_EQ(Files(), std::vector<std::string>{"project.json"});
    ExpectSameSlots(ReadProjectFile(file.string()).project.materials, Sample().materials);
}

TEST_F(ProjectFileWriteTest, AProjectThatCannotBeWrittenLeavesTheOldFileAsItWas) {
    std::ofstream(file.string()) << "old";
    host::sim::Project project = Sample();
    // An unpaired surrogate has no UTF-8 form.
    project.materials[1].name = GS::UniString(std::u16string(1, char16_t(0xD800)));
    // The bad name sits in the second material, so the failure comes after part of the project
    // could already have been turned into text. The old file must not be touched by then.
    EXPECT_THROW(WriteProjectFile(project, none, file.string()), ProjectFileError);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"project.json"});

    // The second way to fail is in the file system: the folder that should take the file does not
    // exist.
    try {
        WriteProjectFile(Sample(), none, (scratch.path / "missing" / "project.json").string());
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const ProjectFileError& e) {
        // Searched for within the message, as the path of the scratch folder comes before it.
        EXPECT_NE(std::string(e.what()).find("cannot save: No such file or directory"), std::string::npos);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"project.json"});
}

TEST_F(ProjectFileWriteTest, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directory(scratch.path / "real");
    std::ofstream((scratch.path / "real/target.json").string()) << "old";
    // The target is relative, so it counts from the folder that holds the link and not from the
    // working directory of the test.
    fs::create_symlink("real/target.json", file);
    WriteProjectFile(Sample(), none, file.string());
    // symlink_status looks at the link itself, where status would follow it. A save that renamed
    // its new file over the link would leave a plain file here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(Read(scratch.path / "real/target.json"), ProjectToJson(Sample(), none));
    EXPECT_EQ(Files(), (std::vector<std::string>{"project.json", "real"}));
    EXPECT_EQ(fs::directory_iterator(scratch.path / "real")->path().filename(), "target.json");
    // A link to a file not there yet makes the file where the link leads.
    fs::create_symlink("real/new.json", scratch.path / "new.json");
    WriteProjectFile(Sample(), none, (scratch.path / "new.json").string());
    EXPECT_EQ(Read(scratch.path / "real/new.json"), ProjectToJson(Sample(), none));
}

TEST_F(ProjectFileWriteTest, ASaveKeepsTheFilesPermissionsAndRefusesAReadOnlyFile) {
    // The modes are 0600 and 0640. Both let the owner write, so the next round can open the file
    // again to put the old text back.
    for (const fs::perms mode :
         {fs::owner_read | fs::owner_write, fs::owner_read | fs::owner_write | fs::group_read}) {
        std::ofstream(file.string()) << "old";
        // Set explicitly, because the mode of a newly created file depends on the umask.
        fs::permissions(file, mode);
        WriteProjectFile(Sample(), none, file.string());
        // A new file renamed into place brings its own mode, so the old one has to be carried over
        // to it.
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(Read(file), ProjectToJson(Sample(), none));
    }
    // Written first and made read-only after, since the stream could not open it for writing the
    // other way round.
    std::ofstream(file.string(), std::ios::trunc) << "old";
    fs::permissions(file, fs::owner_read | fs::group_read | fs::others_read);
    // Renaming over a file needs write permission for the folder and not for the file, so the
    // rename alone would not stop a read-only file from being replaced.
    try {
        WriteProjectFile(Sample(), none, file.string());
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ": cannot save: the file is read-only");
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"project.json"});
}

TEST_F(ProjectFileWriteTest, ASaveTakesOverTheFileASaveThatWasKilledLeft) {
    std::ofstream(file.string()) << "old";
    // The name of the project file with .saving added is where a save puts its new content. One
    // left behind must neither block the next save nor end up in its result.
    std::ofstream((file.string() + ".saving")) << "half a project";
    WriteProjectFile(Sample(), none, file.string());
    EXPECT_EQ(Read(file), ProjectToJson(Sample(), none));
    EXPECT_EQ(Files(), std::vector<std::string>{"project.json"});
}

// A save ended by SIGTERM or SIGINT at any moment leaves the old project or the new
// one, and nothing beside it. Before, a kill between the new file and the rename left
// it (up to the size of the project) in more than half of the kills.
TEST_F(ProjectFileWriteTest, ASaveEndedBySignalLeavesNoFileBehind) {
    // The project is made large so that a save takes long enough for signals to land in the middle
    // of one.
    host::sim::Project large = Sample();
    for (int i = 0; i < 20000; ++i) {
        host::sim::AttributeSlot slot = large.materials[0];
        // Sample has two materials, so the copies get the indices 3 to 20002, without the gap that
        // reading would refuse.
        slot.record.header.index = static_cast<API_AttributeIndex>(large.materials.size() + 1);
        slot.name = GS::UniString("Materiale " + std::to_string(i), CC_UTF8);
        large.materials.push_back(slot);
    }
    const std::string text = ProjectToJson(large, none);
    // Puts a whole project in place before the first kill, so the earliest signal already finds an
    // old file to keep.
    WriteProjectFile(large, none, file.string());
    // A fixed seed gives the same waits on every run; only the timing of the system varies.
    std::uint32_t seed = 7;
    int signalled = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Installed in the child only, so the test process keeps its own signal handling.
            SignalCleanup::Install();
            // The loop has no end of its own: the child saves over and over until the signal stops
            // it.
            for (;;) WriteProjectFile(large, none, file.string());
        }
        seed = seed * 1664525u + 1013904223u;
        // Waits from 1000 to 400999 microseconds. In the first round the seed becomes 7 * 1664525
        // + 1013904223 = 1025555898, which gives 4006077 % 400000 = 6077 and a wait of 7077.
        usleep(1000 + (seed >> 8) % 400000);
        kill(child, round % 2 == 0 ? SIGTERM : SIGINT);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // True only for a child that died of the signal. A handler that cleaned up and then called
        // exit would not be counted.
        signalled += WIFSIGNALED(status) ? 1 : 0;
        EXPECT_EQ(Files(), std::vector<std::string>{"project.json"}) << "round " << round;
        if (fs::exists(file)) {
            // Each save writes the same project, so old and new have the same length and any other
            // size means a file cut short.
            EXPECT_EQ(Read(file).size(), text.size()) << "round " << round;
        }
        // Clears a leftover after a failed check, so that it is not reported again in the rounds
        // that follow. Removing a file that is not there is no error.
        fs::remove(file.string() + ".saving");
    }
    EXPECT_EQ(signalled, 20);
}

TEST_F(ProjectFileWriteTest, AFileThatCannotBeReadIsNamed) {
    try {
        ReadProjectFile(file.string());
        ADD_FAILURE() << "read a missing file";
    } catch (const ProjectFileError& e) {
        // The test never creates the file, and the message must give the full path followed by the
        // system's reason.
        EXPECT_EQ(std::string(e.what()), file.string() + ": cannot be read: No such file or directory");
    }
}

}  // namespace

namespace {

// A library part placed with frame= and fill= and saved after the frame's material
// was deleted opens again, its parameters holding what was saved.
TEST(ProjectFileTest, APartWhoseNamedMaterialIsGoneOpensAgainWithItsMaterials) {
    std::string text;
    {
        // This host lives only within the block, so nothing but the text carries over to the one
        // that opens the project.
        host::sim::Host host;
        host.Setup().materials = {Slot(API_MaterialID, 1, u"Eik"), Slot(API_MaterialID, 2, u"Tre")};
        Elements elements;
        // The materials are given by name and resolved while both exist: Tre is index 2 and Eik is
        // index 1.
        elements.Add(host, "door", "D",
                     {{"at", "0,0"}, {"width", "1"}, {"height", "2"}, {"frame", "Tre"}, {"fill", "Eik"}});
        // Marked as deleted after the part is placed and before the save, so the text has a part
        // that refers to a deleted slot.
        host.Setup().materials[1].deleted = true;
        text = ProjectToJson(host.CurrentProject(), elements);
    }
    host::sim::Host host;
    Elements elements;
    // Looking up the name Tre again while opening would find no usable material, so the saved
    // indices have to be enough.
    ASSERT_NO_THROW(OpenProject(host, ProjectFromJson(text, "p.json"), elements, "p.json"));
    ASSERT_EQ(host.CurrentProject().elements.size(), 1u);
    std::vector<API_AttributeIndex> held;
    for (const MaterialSlot& slot : Elements::Materials(host.CurrentProject().elements[0]))
        held.push_back(slot.material);
    // Frame first, then fill: 2 for Tre although it is deleted, and 1 for Eik.
    EXPECT_EQ(held, (std::vector<API_AttributeIndex>{2, 1}));
}

}  // namespace
