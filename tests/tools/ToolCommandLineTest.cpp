// Every tool's command line as a newcomer first tries it: --help prints the usage on
// standard output and succeeds, --version prints the project's version, a wrong
// command line still fails with status 2 and its usage on standard error; and
// vinra-image-gen makes an output folder that is not there yet.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <string>

#include "tests/support/Scratch.hpp"
#include "tests/support/ToolRun.hpp"

namespace {

namespace fs = boost::filesystem;

struct CommandLine {
    const char* name;
    const char* tool;       // its path
    const char* arguments;
    int status;
    const char* out;        // standard output starts with this ("": is empty)
    const char* err;        // standard error holds this ("": is empty)
};

std::ostream& operator<<(std::ostream& out, const CommandLine& line) { return out << line.name; }

class ToolCommandLineTest : public ::testing::TestWithParam<CommandLine> {};

TEST_P(ToolCommandLineTest, AnswersOnTheRightStreamWithItsStatus) {
    const CommandLine& line = GetParam();
    testing_support::ScratchFolder scratch;
    const testing_support::ToolStreams run =
        testing_support::RunToolApart(line.tool, line.arguments, (scratch.path / "stderr").string());
    EXPECT_EQ(run.status, line.status) << run.out << run.err;
    if (*line.out == '\0')
        EXPECT_EQ(run.out, "");
    else
        EXPECT_EQ(run.out.rfind(line.out, 0), 0u) << run.out;
    if (*line.err == '\0')
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(line.err), std::string::npos) << run.err;
}

#define VERSION_OF(tool) tool " " VINRA_VERSION "\n"

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolCommandLineTest,
    ::testing::Values(
        CommandLine{"SimHelp", VINRA_SIM_TOOL, "--help", 0, "usage: vinra-sim [--catalogue FILE]", ""},
        CommandLine{"SimShortHelp", VINRA_SIM_TOOL, "-h", 0, "usage: vinra-sim", ""},
        CommandLine{"SimVersion", VINRA_SIM_TOOL, "--version", 0, VERSION_OF("vinra-sim"), ""},
        // Asked for among other arguments, it is answered before any of them is read.
        CommandLine{"SimHelpAfterAScript", VINRA_SIM_TOOL, "missing.vsim --help", 0, "usage: vinra-sim", ""},
        CommandLine{"SimUnknownOption", VINRA_SIM_TOOL, "--helpme", 2, "", "usage: vinra-sim"},
        CommandLine{"SimNoScript", VINRA_SIM_TOOL, "", 2, "", "error: no script given\nusage: vinra-sim"},
        CommandLine{"CatalogueHelp", VINRA_CATALOGUE_TOOL, "--help", 0, "usage: vinra-catalogue FILE [--dump]",
                    ""},
        CommandLine{"CatalogueVersion", VINRA_CATALOGUE_TOOL, "--version", 0, VERSION_OF("vinra-catalogue"), ""},
        CommandLine{"CatalogueNothing", VINRA_CATALOGUE_TOOL, "", 2, "", "usage: vinra-catalogue"},
        CommandLine{"CatalogueCheckAndDump", VINRA_CATALOGUE_TOOL, "--check --dump x.xml", 2, "",
                    "usage: vinra-catalogue"},
        CommandLine{"CatalogueKnownWithoutCheck", VINRA_CATALOGUE_TOOL, "x.xml --known k.txt", 2, "",
                    "usage: vinra-catalogue"},
        CommandLine{"CatalogueKnownWithoutValue", VINRA_CATALOGUE_TOOL, "--check x.xml --known", 2, "",
                    "usage: vinra-catalogue"},
        // Output cut short by a full disk is never a success, nor the status of a whole one.
        CommandLine{"CatalogueCheckOntoAFullDisk", VINRA_CATALOGUE_TOOL,
                    "--check " VINRA_SOURCE_DIR "/data/vinra_product_db.xml >/dev/full", 4, "",
                    "vinra-catalogue: error: standard output could not be written whole"},
        CommandLine{"ContrastOntoAFullDisk", VINRA_CATALOGUE_TOOL,
                    "--contrast 1385 1035 " VINRA_SOURCE_DIR "/data/vinra_product_db.xml >/dev/full", 4, "",
                    "vinra-catalogue: error: standard output could not be written whole"},
        CommandLine{"NearestHelp", VINRA_CATALOGUE_TOOL, "--nearest --help", 0, "usage: vinra-catalogue", ""},
        CommandLine{"GeneratorHelp", VINRA_CATALOGUE_GEN_TOOL, "--help", 0, "usage: catalogue-gen [--colors N]", ""},
        CommandLine{"GeneratorVersion", VINRA_CATALOGUE_GEN_TOOL, "--version", 0, VERSION_OF("catalogue-gen"), ""},
        CommandLine{"GeneratorValueMissing", VINRA_CATALOGUE_GEN_TOOL, "--colors", 2, "",
                    "catalogue-gen: --colors needs a value"},
        CommandLine{"GeneratorBadNumber", VINRA_CATALOGUE_GEN_TOOL, "--colors -3", 2, "",
                    "catalogue-gen: bad argument --colors -3"},
        CommandLine{"GeneratorOntoAFullDisk", VINRA_CATALOGUE_GEN_TOOL, ">/dev/full", 1, "",
                    "catalogue-gen: standard output could not be written whole"},
        CommandLine{"ImagesHelp", VINRA_IMAGE_GEN_TOOL, "--help", 0, "usage: vinra-image-gen", ""},
        CommandLine{"ImagesVersion", VINRA_IMAGE_GEN_TOOL, "--version", 0, VERSION_OF("vinra-image-gen"), ""},
        CommandLine{"ImagesUnknownOption", VINRA_IMAGE_GEN_TOOL, "--icon x", 2, "", "usage: vinra-image-gen"},
        CommandLine{"BenchHelp", VINRA_BENCH_TOOL, "--help", 0, "usage: vinra-bench", ""},
        CommandLine{"BenchVersion", VINRA_BENCH_TOOL, "--version", 0, VERSION_OF("vinra-bench"), ""},
        // A mistyped option is refused before any benchmark runs (the filter keeps a
        // run that ignored it short).
        CommandLine{"BenchUnknownOption", VINRA_BENCH_TOOL, "--benchmark_filter=NoSuchBenchmark --filter=Contrast", 2,
                    "", "usage: vinra-bench"}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

// A first run into a new place: the folders are made, and every picture is drawn.
TEST(ImageGeneratorTest, MakesMissingOutputFolders) {
    testing_support::ScratchFolder scratch;
    const fs::path icons = scratch.path / "new" / "Icons", images = scratch.path / "other" / "Images";
    const testing_support::ToolRun run = testing_support::RunTool(
        VINRA_IMAGE_GEN_TOOL, "--icons " + icons.string() + " --images " + images.string());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("cannot write"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_regular_file(icons / "brush.png"));
    EXPECT_TRUE(fs::is_regular_file(icons / "color_icon_prototype.png"));
    EXPECT_TRUE(fs::is_regular_file(images / "506.png"));

    // A folder that cannot be made is named, once, instead of every file in it.
    const fs::path file = scratch.path / "a-file";
    std::ofstream(file.string()) << "x";
    const testing_support::ToolRun blocked =
        testing_support::RunTool(VINRA_IMAGE_GEN_TOOL, "--icons " + (file / "Icons").string() + " --images " +
                                                           images.string());
    EXPECT_EQ(blocked.status, 1) << blocked.out;
    EXPECT_EQ(blocked.out.rfind("cannot make the folder " + (file / "Icons").string() + ": ", 0), 0u)
        << blocked.out;
}

}  // namespace
