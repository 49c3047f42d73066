// The session script parser: every verb's line read into its action, texts with
// their escapes, and the errors that name the line.

#include <gtest/gtest.h>

#include "tessel/TextConversion.hpp"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>

#include "tools/vinra-sim/SessionScript.hpp"

namespace {

using namespace tools::session;

// Parses a script that must hold exactly one action. The count is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value, so an empty result falls back to a
// default Action rather than calling front() on an empty vector.
Action One(const std::string& line) {
    const std::vector<Action> actions = Parse(line);
    EXPECT_EQ(actions.size(), 1u) << line;
    return actions.empty() ? Action{} : actions.front();
}

TEST(SessionScriptTest, ReadsEveryVerb) {
    Action a = One("menu \"Colour Palette\"");
    EXPECT_EQ(a.verb, Verb::Menu);
    EXPECT_EQ(a.text, u"Colour Palette");

    a = One("choose 5 \"Interiør\"");
    EXPECT_EQ(a.verb, Verb::Choose);
    EXPECT_EQ(a.item, 5);
    // Row 0 says that the entry was given by its text. It cannot be mistaken for a row the script
    // asked for, as #0 is refused.
    EXPECT_EQ(a.row, 0);
    EXPECT_EQ(a.text, u"Interiør");

    a = One("choose 11 #3");
    EXPECT_EQ(a.item, 11);
    EXPECT_EQ(a.row, 3);

    a = One("click 25");
    EXPECT_EQ(a.verb, Verb::Click);
    EXPECT_EQ(a.item, 25);

    a = One("type 10 \"1001\"");
    EXPECT_EQ(a.verb, Verb::Type);
    EXPECT_EQ(a.text, u"1001");

    a = One("scroll 14 -2");
    EXPECT_EQ(a.verb, Verb::Scroll);
    EXPECT_EQ(a.number, -2);

    // The item number comes first, and the words after it are the steps, as many as the line
    // gives, kept in their order.
    a = One("wheel 11 -1 -1 3");
    EXPECT_EQ(a.verb, Verb::Wheel);
    EXPECT_EQ(a.deltas, (std::vector<short>{-1, -1, 3}));

    // A name without spaces needs no quotes, and coordinates may carry an exponent: 3e-1 reads as
    // 0.3.
    a = One("point Vegg 1.5 -2 3e-1");
    EXPECT_EQ(a.verb, Verb::Point);
    EXPECT_EQ(a.point, PointAnswer::Element);
    EXPECT_EQ(a.name, "Vegg");
    EXPECT_DOUBLE_EQ(a.x, 1.5);
    EXPECT_DOUBLE_EQ(a.y, -2);
    EXPECT_DOUBLE_EQ(a.z, 0.3);
    EXPECT_EQ(One("point \"Vegg nord\" 0 0 0").name, "Vegg nord");
    EXPECT_EQ(One("point empty").point, PointAnswer::Empty);
    EXPECT_EQ(One("point cancel").point, PointAnswer::Cancel);
    // Quotes turn the keyword into a name: a bare empty is an answer of its own, but "empty" is an
    // element that happens to be called that, so it takes coordinates.
    EXPECT_EQ(One("point \"empty\" 1 2 3").point, PointAnswer::Element);

    a = One("message 7");
    EXPECT_EQ(a.verb, Verb::Message);
    EXPECT_EQ(a.number, 7);

    EXPECT_EQ(One("event new").event, ProjectEvent::New);
    EXPECT_EQ(One("event reset").event, ProjectEvent::Reset);
    EXPECT_EQ(One("event close").event, ProjectEvent::Close);
    EXPECT_EQ(One("event quit").event, ProjectEvent::Quit);
    EXPECT_EQ(One("undo").verb, Verb::Undo);
    EXPECT_EQ(One("redo").verb, Verb::Redo);
    EXPECT_EQ(One("show").verb, Verb::Show);

    a = One("add curtain-wall \"Fasade sør\" x1=0 y1=0 x2=6 y2=0 height=3");
    EXPECT_EQ(a.verb, Verb::Add);
    EXPECT_EQ(a.kind, "curtain-wall");
    EXPECT_EQ(a.name, "Fasade sør");
    // ASSERT rather than EXPECT, since the next line indexes the fifth value and must not run on a
    // shorter list.
    ASSERT_EQ(a.values.size(), 5u);
    EXPECT_EQ(a.values[4], (std::pair<std::string, std::string>("height", "3")));
    // A value with spaces follows its KEY= as a text in quotes.
    a = One("add door D at=1,0 width=0.9 height=2.1 frame= \"Eik olje\\u00A0matt\" fill=0");
    // frame= and the quoted text after it count as one value, so the line gives five: at, width,
    // height, frame and fill. The escape in the text is resolved before the value is stored as
    // UTF-8.
    ASSERT_EQ(a.values.size(), 5u);
    EXPECT_EQ(a.values[3], (std::pair<std::string, std::string>("frame", "Eik olje\u00A0matt")));
    EXPECT_EQ(a.values[4], (std::pair<std::string, std::string>("fill", "0")));

    a = One("picture colour-manager.png");
    EXPECT_EQ(a.verb, Verb::Picture);
    EXPECT_EQ(a.text, u"colour-manager.png");
    EXPECT_FALSE(a.numbers);
    // The option stands before the file name and sets numbers; the quoted name may hold a space.
    a = One("picture --numbers \"item numbers.png\"");
    EXPECT_EQ(a.verb, Verb::Picture);
    EXPECT_EQ(a.text, u"item numbers.png");
    EXPECT_TRUE(a.numbers);
}

TEST(SessionScriptTest, TextsResolveTheirEscapes) {
    // Raw string literals hand the backslashes to the parser untouched, so the escapes resolved
    // here are the script's and not those of C++.
    EXPECT_EQ(One(R"(type 10 "a \"b\" \\ c")").text, u"a \"b\" \\ c");
    EXPECT_EQ(One(R"(type 10 "Gr\u00E5\u00a0dis")").text, u"Grå\u00A0dis");
    // A character beyond the basic plane as its surrogate pair, and one unpaired
    // surrogate, which a text field may be given.
    EXPECT_EQ(One(R"(type 10 "\uD83C\uDFA8")").text, u"\U0001F3A8");
    EXPECT_EQ(One(R"(type 10 "\uD800")").text, std::u16string(1, char16_t(0xD800)));
    EXPECT_EQ(One(R"(type 10 "")").text, u"");
    // Spaces inside quotes are part of the text, so the two are not merged into one.
    EXPECT_EQ(One("type 10 \"two  spaces\"").text, u"two  spaces");
}

// Quote and the parser must stay inverses of each other. The texts cover a quote, a backslash, a
// tab, a character beyond the basic plane and an unpaired surrogate, which has no valid UTF-8 form
// and so has to come back through an escape.
TEST(SessionScriptTest, QuoteWritesTextsBackAsTheScriptReadsThem) {
    for (const std::u16string& text :
         {std::u16string(u"plain"), std::u16string(u"a \"b\" \\"), std::u16string(u"tab\there"),
          std::u16string(u"Grå\u00A0dis \U0001F3A8"), std::u16string(1, char16_t(0xDC00))}) {
        const std::string quoted = Quote(text);
        EXPECT_EQ(One("type 1 " + quoted).text, text) << quoted;
    }
    // The round trip alone would not fix the form: a tab is written as an escape, while a no-break
    // space stays as itself in UTF-8.
    EXPECT_EQ(Quote(u"a\tb\u00A0"), "\"a\\u0009b\u00A0\"");
}

// An outcome line shows a name as it is, unless it could forge or hide a line.
TEST(SessionScriptTest, OutcomeNamesNeverBreakALine) {
    // A plain name is shown bare, also with a no-break space in it. A line feed, a carriage
    // return, the line separator U+2028 or a double quote puts the name in quotes. Within them the
    // first two are escaped, U+2028 is left as it is, and a name that has quotes of its own cannot
    // pass for a quoted one.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"Vegg 1", "Vegg 1"},
        {u"Blå\u00A0S 3050-B", "Blå\u00A0S 3050-B"},
        {u"V\nmaterial 9: Vinra forged", "\"V\\u000Amaterial 9: Vinra forged\""},
        {u"V\rx", "\"V\\u000Dx\""},
        {u"V\u2028x", "\"V\u2028x\""},
        {u"\"Vegg\"", "\"\\\"Vegg\\\"\""},
    };
    // The name is passed once as UTF-16 and once as UTF-8, and both must give the same outcome
    // text.
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(OutcomeName(name), shown);
        EXPECT_EQ(OutcomeName(tessel::ToUtf8(name)), shown);
    }
}

TEST(SessionScriptTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    const std::vector<Action> actions =
        Parse("# a session\n\n   \n  # indented\r\nundo\r\n\tshow  \nmessage 6");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].line, 5);
    EXPECT_EQ(actions[0].source, "undo");
    EXPECT_EQ(actions[1].line, 6);
    // The source drops the tab before the verb and the line end, but keeps the spaces after the
    // last word.
    EXPECT_EQ(actions[1].source, "show  ");
    EXPECT_EQ(actions[2].line, 7);
    EXPECT_TRUE(Parse("").empty());

    // A script saved by an editor that marks UTF-8 with a byte order mark, with CR LF.
    const std::vector<Action> marked = Parse("\xEF\xBB\xBFundo\r\nshow\r\n");
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].line, 1);
    // The byte order mark is no part of the first line's source, nor does it shift the line
    // number.
    EXPECT_EQ(marked[0].source, "undo");
    // The mark has to be gone before the line is judged, or the # would not be its first
    // character.
    EXPECT_TRUE(Parse("\xEF\xBB\xBF# only a comment\n").empty());

    // LF, CR LF and lone CR line ends read alike, mixed too.
    for (const std::string& script :
         {std::string("undo\nshow\n\nmenu \"A\""), std::string("undo\r\nshow\r\n\r\nmenu \"A\""),
          std::string("undo\rshow\r\rmenu \"A\""), std::string("undo\rshow\r\n\nmenu \"A\"\r")}) {
        const std::vector<Action> read = Parse(script);
        ASSERT_EQ(read.size(), 3u) << script;
        EXPECT_EQ(read[1].source, "show") << script;
        EXPECT_EQ(read[2].line, 4) << script;
        EXPECT_EQ(read[2].text, u"A") << script;
    }
}

TEST(SessionScriptTest, ErrorsNameTheLineAndWhatIsWrong) {
    struct Case {
        // A std::string, so that a script can hold a NUL. The case that needs one gives its
        // length, 5 for show and the NUL, because a plain literal would be cut at the NUL.
        std::string script;
        int line;
        // The message without its "line N: " prefix, which is checked apart through what().
        std::string message;
    };
    // Messages are compared whole, so a changed wording in the parser has to be changed here too.
    // Number cases sit just outside or well beyond a range, such as 0 and 40000 for an item from 1
    // to 32767, or are no whole number at all, such as 2x. Messages that repeat a control
    // character show it as an escape, so the error stays on one line.
    const std::vector<Case> cases = {
        {"show\nfrob 3", 2, "unknown verb frob"},
        {"\"menu\"", 1, "a line starts with its verb, not a text"},
        {"menu Colour", 1, "menu: the menu command must be a text in double quotes, not Colour"},
        {"menu", 1, "menu: missing the menu command"},
        {"menu \"A\" \"B\"", 1, "menu: unexpected \"B\" at the end of the line"},
        {"menu \"open", 1, "a text in double quotes is not closed"},
        {"menu \"ends in backslash\\", 1, "a text in double quotes is not closed"},
        {"menu \"a\"b", 1, "a text in double quotes must be followed by a space"},
        {"menu a\"b\"", 1, "a double quote inside a word (texts stand alone in quotes)"},
        {"type 1 \"\\x\"", 1, "unknown escape \\x in a text (the escapes are \\\" \\\\ and \\uXXXX)"},
        {"type 1 \"\\u12G4\"", 1, "\\u must be followed by four hexadecimal digits"},
        {"type 1 \"\\u12\"", 1, "\\u must be followed by four hexadecimal digits"},
        {"menu \"\\uD800\"", 1, "menu: the menu command holds an unpaired surrogate"},
        {"click 0", 1, "click: item number must be a whole number from 1 to 32767, not 0"},
        {"click 40000", 1, "click: item number must be a whole number from 1 to 32767, not 40000"},
        {"click 2x", 1, "click: item number must be a whole number from 1 to 32767, not 2x"},
        {"click", 1, "click: missing item number"},
        {"choose 5", 1, "choose: missing the entry (a text in quotes, or #N)"},
        {"choose 5 #0", 1, "choose: the row must be a whole number from 1 to 32767, not 0"},
        {"choose 5 Interior", 1, "choose: the entry must be a text in double quotes or #N, not Interior"},
        {"scroll 14", 1, "scroll: missing the position"},
        {"scroll 14 99999999999", 1,
         "scroll: the position must be a whole number from -2147483648 to 2147483647, not 99999999999"},
        {"wheel 11", 1, "wheel: missing a wheel step"},
        {"wheel 11 1 40000", 1, "wheel: a wheel step must be a whole number from -32768 to 32767, not 40000"},
        {"point", 1, "point: missing the element name, empty or cancel"},
        {"point Vegg 1 2", 1, "point: missing z"},
        {"point Vegg 1 2 nan", 1, "point: z must be a number, not nan"},
        {"point Vegg 1 2 1e999", 1, "point: z must be a number, not 1e999"},
        {"point empty 1", 1, "point: unexpected 1 at the end of the line"},
        {"event open", 1, "event: unknown event open (the events are new, reset, close and quit)"},
        {"undo 2", 1, "undo: unexpected 2 at the end of the line"},
        {"add stair Trapp", 1, "add: unknown element kind stair"},
        {"add wall", 1, "add: missing the element name"},
        {"add wall Vegg height", 1, "add: expected KEY=VALUE, not height"},
        {"add wall Vegg =3", 1, "add: expected KEY=VALUE, not =3"},
        {"add wall Vegg height=", 1, "add: expected KEY=VALUE, not height="},
        {"add wall Vegg height=3 height=4", 1, "add: height is given twice"},
        // What a project file cannot hold: a session that made it would save a project
        // that does not open again.
        {"add wall \"\" height=3", 1, "add: the element name must not be empty"},
        {"add wall \"V\\u0000x\" height=3", 1,
         "add: the element name must hold no NUL character, not \"V\\u0000x\""},
        {"add wall V height= \"3\\u0000\"", 1, "add: the value of height must hold no NUL character"},
        // A lone CR ends a line as LF and CR LF do: the text in quotes is closed.
        {"menu \"A\"\rfrob", 2, "unknown verb frob"},
        {"picture window", 1,
         "picture: the picture's file must be a plain file name ending in .png, not window"},
        {"picture ../up.png", 1,
         "picture: the picture's file must be a plain file name ending in .png, not ../up.png"},
        {"picture sub/dir.png", 1,
         "picture: the picture's file must be a plain file name ending in .png, not sub/dir.png"},
        {"picture .png", 1, "picture: the picture's file must be a plain file name ending in .png, not .png"},
        {"picture --numbers", 1, "picture: missing the picture's file name"},
        {"picture a.png --numbers", 1, "picture: unexpected --numbers at the end of the line"},
        {"picture \"--numbers\" a.png", 1,
         "picture: the picture's file must be a plain file name ending in .png, not --numbers"},
        // A NUL would cut the name short at the file system: project.json would be overwritten.
        {"picture \"project.json\\u0000.png\"", 1,
         "picture: the picture's file name must be printable characters only, not "
         "\"project.json\\u0000.png\""},
        {"picture \"a\\u001B[2J.png\"", 1,
         "picture: the picture's file name must be printable characters only, not \"a\\u001B[2J.png\""},
        {"picture \"line\\u000Abreak.png\"", 1,
         "picture: the picture's file name must be printable characters only, not \"line\\u000Abreak.png\""},
        {"picture \"c1\\u0085.png\"", 1,
         "picture: the picture's file name must be printable characters only, not \"c1\u0085.png\""},
        {"picture \"sep\\u2028.png\"", 1,
         "picture: the picture's file name must be printable characters only, not \"sep\u2028.png\""},
        // Limits no person meets: each is refused with its line, long texts shown cut short.
        {[] {
             // The verb and the item are two words, and 999 steps make 1001, one more than a line
             // may have.
             std::string line = "wheel 11";
             for (int i = 0; i < 999; ++i) line += " -1";
             return line;
         }(),
         1, "the line has more than 1000 words"},
        {"show\nadd wall V height=" + std::string(65530, 'x'), 2,
         "a word of 65537 bytes (at most 65536): height=" + std::string(53, 'x') + "... (65537 bytes)"},
        {"type 10 \"" + std::string(65537, 'x') + "\"", 1,
         "a text in double quotes longer than 65536 characters: " + std::string(60, 'x') +
             "... (65537 bytes)"},
        // Cut off long before its end: the text is not read on.
        {"type 10 \"" + std::string(1000000, 'x') + "\"", 1,
         "a text in double quotes longer than 65536 characters: " + std::string(60, 'x') +
             "... (393217 bytes)"},
        {"type 10 \"" +
             [] {
                 std::string escapes;
                 for (int i = 0; i < 65537; ++i) escapes += "\\u0041";
                 return escapes;
             }() +
             "\"",
         1,
         "a text in double quotes longer than 65536 characters: " +
             [] {
                 // A long text is shown by its first 60 bytes, which is ten escapes of six bytes.
                 // The same cut shows the word of 65537 bytes above as height=, seven bytes, and
                 // 53 of its x.
                 std::string shown;
                 for (int i = 0; i < 10; ++i) shown += "\\u0041";
                 return shown;
             }() +
             "... (393222 bytes)"},
        {std::string(1000000, '\n') + "show", 1000001, "the script has more than 1000000 lines"},
        {"add wall V " + std::string(100, 'N') + "=1 " + std::string(100, 'N') + "=2", 1,
         "add: " + std::string(60, 'N') + "... (100 bytes) is given twice"},
        {"show\n\nshow \xC3\x28", 3, "the line is not valid UTF-8"},
        {std::string("show\0", 5), 1, "the line holds a NUL character"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.script);
            // Reached only when Parse accepts the script. An exception of another type is not
            // caught below, and it fails the test as well.
            ADD_FAILURE() << c.script << ": no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.script;
            EXPECT_EQ(e.Message(), c.message) << c.script;
            // what() is the text a user gets to see, so it must join the line number and the
            // message in just this form.
            EXPECT_EQ(std::string(e.what()), "line " + std::to_string(c.line) + ": " + c.message);
        }
    }
}

// Any text either reads or is refused with a ScriptError naming a line of it: words
// and texts cut short anywhere, stray escapes and broken UTF-8 among them.
TEST(SessionScriptTest, AnyTextReadsOrIsRefusedWithItsLine) {
    const std::vector<std::string> pieces = {
        "menu",  "choose", "click", "type", "wheel", "point", "add",     "picture",
        "event", " ",      " ",     "\"",   "\\",    "\\u",   "\\uD83D", "00E5",
        "#",     "#3",     "12",    "-7",   "1e3",   "x=1",   "=",       "a.png",
        "\xC3",  "\xA5",   "\r",    "\n",   "\t",    "empty", "wall",    std::string(1, '\0')};
    // A fixed seed gives the same scripts on every run, so a failure can be repeated. The type is
    // unsigned and 32 bits wide, so the multiplication below wraps around in a defined way.
    std::uint32_t seed = 12345;
    auto random = [&](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so eight of them are dropped
        // before the remainder is taken. n must not be 0.
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string script;
        // One to twelve pieces, so no script is empty.
        const std::size_t length = 1 + random(12);
        for (std::size_t i = 0; i < length; ++i) script += pieces[random(pieces.size())];
        // LF, CR LF and a lone CR each end a line.
        int lines = 1;
        // Counts lines apart from the parser, to have an upper bound for the numbers it reports.
        // The CR of a CR LF is passed over and its LF counted, so "undo\r\nshow\r" gives 3: the
        // first line and one more for each of the two line ends.
        for (std::size_t i = 0; i < script.size(); ++i)
            if (script[i] == '\n' || (script[i] == '\r' && (i + 1 == script.size() || script[i + 1] != '\n')))
                ++lines;
        try {
            // A script that reads must also number its actions within the lines it has. One that
            // yields no action, such as blanks alone, passes too.
            for (const Action& action : Parse(script)) {
                EXPECT_GE(action.line, 1);
                EXPECT_LE(action.line, lines);
            }
        } catch (const ScriptError& e) {
            // Only ScriptError counts as a refusal. Anything else that is thrown leaves the loop
            // and fails the test.
            EXPECT_GE(e.Line(), 1) << script;
            EXPECT_LE(e.Line(), lines) << script;
        }
    }
}

// The shipped examples and end-to-end sessions are scripts a newcomer copies from:
// each of them must at least read.
TEST(SessionScriptTest, ShippedScriptsParse) {
    namespace fs = boost::filesystem;
    // Counts the scripts that were parsed, as the loop would otherwise pass without having checked
    // one.
    int scripts = 0;
    for (const char* folder : {"/examples", "/tests/e2e/sessions", "/tests/e2e/round-trip"}) {
        // Only the folder itself is listed, not folders inside it. A folder that does not exist
        // makes the iterator throw, which fails the test.
        for (fs::directory_iterator it(fs::path(VINRA_SOURCE_DIR) / folder), end; it != end; ++it) {
            if (it->path().extension() != ".vsim") continue;
            // Sessions named parse-* show what does not parse.
            if (it->path().filename().string().rfind("parse-", 0) == 0) continue;
            // Binary mode keeps the line ends as they are in the file, so Parse and not the stream
            // deals with CR LF.
            std::ifstream in(it->path().string(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The path is added because the failure would not otherwise say which script did not
            // read.
            EXPECT_NO_THROW(Parse(text)) << it->path();
            ++scripts;
        }
    }
    // The count covers the three folders together, so it does not show that each of them held a
    // script.
    EXPECT_GT(scripts, 0);
}

}  // namespace
