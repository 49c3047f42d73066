#pragma once
// The session script of vinra-sim: one user action per line, in plain text. Parse
// turns a whole script into its actions with their line numbers, or throws
// ScriptError naming the first line that is wrong. It runs nothing and reads
// nothing but the text, so any text can be tried on it.
//
//   menu "Colour Palette"          choose 5 "Interiør"   choose 11 #3
//   click 25    type 10 "tekst"    scroll 14 2           wheel 11 -1 -1
//   point NAME X Y Z | point empty | point cancel        message 6
//   event new|reset|close|quit     undo    add KIND NAME KEY=VALUE ...
//   show        picture [--numbers] FILE.png
//
// Blank lines and lines whose first non-blank character is # are skipped. Texts
// are in double quotes, UTF-8, with the escapes \" \\ and \uXXXX (UTF-16 code
// units; a surrogate pair is two of them).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools::session {

// A script line that cannot be parsed or played; what() is "line N: " and what is wrong.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int Line() const { return line; }
    const std::string& Message() const { return message; }

private:
    int line;
    std::string message;
};

enum class Verb {
    Menu,
    Choose,
    Click,
    Type,
    Scroll,
    Wheel,
    Point,
    Message,
    Event,
    Undo,
    Redo,
    Add,
    Show,
    Picture
};

enum class PointAnswer { Element, Empty, Cancel };

enum class ProjectEvent { New, Reset, Close, Quit };

struct Action {
    int line = 0;
    std::string source;  // the line as written, for --echo
    Verb verb = Verb::Show;
    // The menu command, the chosen or typed text, the picture's file name (UTF-16 as
    // the dialogs take texts; menu texts and file names are checked to be whole UTF-8).
    std::u16string text;
    short item = 0;             // choose, click, type, scroll, wheel
    short row = 0;              // choose #N; 0 when chosen by text
    std::int32_t number = 0;    // scroll value, message number
    std::vector<short> deltas;  // wheel: one vertical step each
    PointAnswer point = PointAnswer::Element;
    std::string name;  // point: the element; add: the new element's name
    double x = 0, y = 0, z = 0;
    ProjectEvent event = ProjectEvent::New;
    std::string kind;                                         // add: the element kind
    std::vector<std::pair<std::string, std::string>> values;  // add: KEY=VALUE in order
    bool numbers = false;                                     // picture: each item's number drawn on it
};

// Limits no person's script meets and no script passes: more is refused with the line.
inline constexpr std::size_t maxWordsPerLine = 1000;    // words and texts of a line, verb included
inline constexpr std::size_t maxTextLength = 65536;     // a word (bytes) or a text in quotes (UTF-16 units)
inline constexpr std::size_t maxScriptLines = 1000000;  // lines of a script, blank ones included
// A word or text as an error message shows it: whole up to 80 bytes, else its first
// 60 bytes (whole characters), "..." and its length.
std::string Excerpt(std::string_view text);

// The element kinds an `add` line may name.
const std::vector<std::string>& ElementKinds();

std::vector<Action> Parse(std::string_view script);

// A text written back as the script writes it: in double quotes, with \" and \\, and
// \uXXXX for control characters and unpaired surrogates.
std::string Quote(const std::u16string& text);
// A name as an outcome line shows it: as it is, unless it holds a control character or
// a line or paragraph separator (which would start a line of its own, or hide in one)
// or begins with a double quote; then in double quotes, as Quote writes it.
std::string OutcomeName(const std::u16string& text);
std::string OutcomeName(const std::string& utf8);

}  // namespace tools::session
