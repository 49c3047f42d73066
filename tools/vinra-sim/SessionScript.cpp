/*
 * Turns the text of a session script into a list of actions, and writes texts and names back for
 * messages and outcome lines. Parse cuts the script into lines, checks that each is valid UTF-8
 * without NUL, skips blank and comment lines, and hands the rest to Tokens. The words after the
 * verb go into an Arguments reader, from which ParseArguments takes them in order to fill one
 * Action. The UTF-8 check has to come before the splitting, because quoted texts are converted to
 * UTF-16 without checks of their own. The first wrong line ends the parse with a ScriptError, so a
 * caller gets the whole list or nothing.
 */
#include "tools/vinra-sim/SessionScript.hpp"

#include "tessel/TextConversion.hpp"

#include <utf8.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <set>

namespace tools::session {

namespace {

// A word of a line: a bare word, or a text that stood in double quotes.
struct Token {
    // Tells which of the two fields below is filled; the other stays empty.
    bool quoted = false;
    std::string word;     // bare words, as written
    std::u16string text;  // quoted texts, escapes resolved
};

// Answers -1 for a character that is no hexadecimal digit, which cannot be mistaken for a value
// from 0 to 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Line ends need no mention here: Parse has already cut them off. Other Unicode spaces count as
// part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// No control character (C0, DEL, C1), line or paragraph separator: a file name with
// one is cut short (a NUL) or reads as something else wherever it is shown.
bool PrintableText(const std::u16string& text) {
    // Looks at single units, so an unpaired surrogate passes as printable, and so does an empty
    // text. Callers that need whole characters check that separately.
    return std::none_of(text.begin(), text.end(), [](char16_t unit) {
        return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
    });
}

// The unchecked conversion needs valid UTF-8. Script lines are validated in Parse, and the pieces
// cut from them end at ASCII bytes (a quote or a backslash), which never lie inside a longer
// character.
std::u16string Utf16(std::string_view utf8) {
    std::u16string text;
    utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(text));
    return text;
}

// Reads the quoted text starting at line[at] == '"'; at ends after the closing quote.
std::u16string QuotedText(int number, std::string_view line, std::size_t& at) {
    std::u16string text;
    const std::size_t start = ++at;
    // Start of the run of ordinary characters not yet copied into text. Runs are converted whole,
    // at the next escape or at the closing quote.
    std::size_t plain = start;
    auto tooLong = [&] {
        throw ScriptError(number, "a text in double quotes longer than " + std::to_string(maxTextLength) +
                                      " characters: " + Excerpt(line.substr(start, at - start)));
    };
    // Appends the pending run but does not move plain; that is left to the end of the escape
    // handling. An empty run, as between two escapes, adds nothing.
    auto flush = [&] {
        text += Utf16(line.substr(plain, at - plain));
        if (text.size() > maxTextLength) tooLong();
    };
    while (at < line.size()) {
        // No character takes more than six bytes (an escape): the text is too long
        // already, and is not read on to its end.
        if (at - start > 6 * maxTextLength) tooLong();
        const char c = line[at];
        // Only an unescaped quote gets here, since the escape branch steps over the backslash and
        // the quote together.
        if (c == '"') {
            flush();
            ++at;
            // Keeps "a"b from being read as two arguments; the end of the line is as good as a
            // blank.
            if (at < line.size() && !IsBlank(line[at]))
                throw ScriptError(number, "a text in double quotes must be followed by a space");
            return text;
        }
        if (c != '\\') {
            ++at;
            continue;
        }
        // The run before the escape goes in first, to keep the order. In "a\"b" the a is copied
        // here, the escape adds the quote, plain moves to the b, and the closing quote copies the
        // b.
        flush();
        // A backslash as the last byte of the line has nothing to escape, so the text is reported
        // as not closed.
        if (at + 1 >= line.size()) break;
        const char escape = line[at + 1];
        if (escape == '"' || escape == '\\') {
            text += static_cast<char16_t>(escape);
            at += 2;
        } else if (escape == 'u') {
            char16_t unit = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const int digit = at + 2 + i < line.size() ? HexDigit(line[at + 2 + i]) : -1;
                if (digit < 0) throw ScriptError(number, "\\u must be followed by four hexadecimal digits");
                unit = static_cast<char16_t>(unit * 16 + digit);
            }
            // The unit is stored without looking for its partner, so an unpaired surrogate can
            // stand in a text. WholeUtf8 refuses it where a text must become UTF-8.
            text += unit;
            at += 6;
            if (text.size() > maxTextLength) tooLong();
        } else {
            throw ScriptError(number, std::string("unknown escape \\") + escape +
                                          " in a text (the escapes are \\\" \\\\ and \\uXXXX)");
        }
        // The next run begins after the escape; otherwise the escape's own characters would be
        // copied as well.
        plain = at;
    }
    throw ScriptError(number, "a text in double quotes is not closed");
}

std::vector<Token> Tokens(int number, std::string_view line) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        // Tested before a further word is read: a line of exactly maxWordsPerLine words passes,
        // and the next word is refused.
        if (tokens.size() == maxWordsPerLine)
            throw ScriptError(number, "the line has more than " + std::to_string(maxWordsPerLine) + " words");
        Token token;
        if (line[at] == '"') {
            token.quoted = true;
            token.text = QuotedText(number, line, at);
        } else {
            const std::size_t begin = at;
            while (at < line.size() && !IsBlank(line[at])) {
                // This refuses KEY="a b" written in one piece; in an add line the quoted value
                // stands after a blank, as in KEY= "a b".
                if (line[at] == '"')
                    throw ScriptError(number, "a double quote inside a word (texts stand alone in quotes)");
                ++at;
            }
            if (at - begin > maxTextLength)
                throw ScriptError(number, "a word of " + std::to_string(at - begin) + " bytes (at most " +
                                              std::to_string(maxTextLength) +
                                              "): " + Excerpt(line.substr(begin, at - begin)));
            token.word = std::string(line.substr(begin, at - begin));
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The arguments of one line after its verb, read in order.
class Arguments {
public:
    Arguments(int number, std::string verb, std::vector<Token> tokens)
        : number(number), verb(std::move(verb)), tokens(std::move(tokens)) {}

    bool Empty() const { return next >= tokens.size(); }
    bool NextQuoted() const { return !Empty() && tokens[next].quoted; }
    std::size_t Left() const { return tokens.size() - next; }
    // Names the line and the verb in the message. Being noreturn, it lets callers such as
    // WholeUtf8 end on a failure without returning a value.
    [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(number, verb + ": " + what); }

    // The reference stays good while later arguments are taken, because tokens is not changed
    // after construction. The point branch relies on this.
    const Token& Take(const char* what) {
        if (Empty()) Fail("missing " + std::string(what));
        return tokens[next++];
    }
    // True, having taken it, when the next argument is the bare word option.
    bool Option(const char* option) {
        // The same word in quotes is not taken as the option and is left for the next read, so a
        // quoted text can never switch an option on.
        if (Empty() || tokens[next].quoted || tokens[next].word != option) return false;
        ++next;
        return true;
    }
    std::string Word(const char* what) {
        const Token& token = Take(what);
        if (token.quoted) Fail(std::string(what) + " must be a word, not a text in quotes");
        return token.word;
    }
    std::u16string Text(const char* what) {
        const Token& token = Take(what);
        if (!token.quoted)
            Fail(std::string(what) + " must be a text in double quotes, not " + Excerpt(token.word));
        return token.text;
    }
    // A name: a word, or a text in quotes for a name with spaces.
    std::string Name(const char* what) {
        const Token& token = Take(what);
        if (!token.quoted) return token.word;
        return WholeUtf8(token.text, what);
    }
    std::int64_t Integer(const char* what, std::int64_t least, std::int64_t most) {
        const std::string word = Word(what);
        return IntegerOf(word, what, least, most);
    }
    // Works on a word already taken, so that choose can strip the # from #3 before the number is
    // read.
    std::int64_t IntegerOf(const std::string& word, const char* what, std::int64_t least, std::int64_t most) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it, so an ERANGE left by an earlier
        // call would make a good number fail.
        errno = 0;
        const long long value = std::strtoll(word.c_str(), &end, 10);
        // The whole word must be used up: 12x stops at the x and is refused. The base is fixed at
        // 10, so 010 is ten and 0x10 is refused.
        if (word.empty() || *end != '\0' || errno == ERANGE || value < least || value > most)
            Fail(std::string(what) + " must be a whole number from " + std::to_string(least) + " to " +
                 std::to_string(most) + ", not " + Excerpt(word));
        return value;
    }
    // The limits keep the number within 1 to 32767, so the cast to short loses nothing.
    short Item() { return static_cast<short>(Integer("item number", 1, std::numeric_limits<short>::max())); }
    double Coordinate(const char* what) {
        const std::string word = Word(what);
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // strtod also reads inf and nan, and turns 1e999 into infinity; the finite test keeps all
        // of these out of a point.
        if (word.empty() || *end != '\0' || !std::isfinite(value))
            Fail(std::string(what) + " must be a number, not " + Excerpt(word));
        return value;
    }
    std::string WholeUtf8(const std::u16string& text, const char* what) const {
        try {
            std::string utf8;
            utf8::utf16to8(text.begin(), text.end(), std::back_inserter(utf8));
            return utf8;
        } catch (const utf8::exception&) {
            Fail(std::string(what) + " holds an unpaired surrogate");
        }
    }
    // Called once after the verb's own arguments are read, so a surplus word is an error instead
    // of being silently ignored.
    void End() const {
        if (!Empty()) {
            const Token& extra = tokens[next];
            Fail("unexpected " + Excerpt(extra.quoted ? Quote(extra.text) : extra.word) +
                 " at the end of the line");
        }
    }

private:
    int number;
    std::string verb;
    std::vector<Token> tokens;
    std::size_t next = 0;
};

// Sets only the fields the verb uses and leaves the others at their defaults. A new verb needs a
// branch here, and End is then applied to it as well.
void ParseArguments(Action& action, const std::string& verb, Arguments& args) {
    if (verb == "menu") {
        action.verb = Verb::Menu;
        action.text = args.Text("the menu command");
        // Called for its check alone: the result is dropped, and a command with an unpaired
        // surrogate is refused.
        args.WholeUtf8(action.text, "the menu command");
    } else if (verb == "choose") {
        action.verb = Verb::Choose;
        action.item = args.Item();
        const Token& which = args.Take("the entry (a text in quotes, or #N)");
        // A quoted "#3" is an entry's text, while a bare #3 gives row 3. A lone # is refused, and
        // rows start at 1 because 0 means chosen by text.
        if (which.quoted) {
            action.text = which.text;
        } else if (which.word.size() > 1 && which.word[0] == '#') {
            action.row = static_cast<short>(
                args.IntegerOf(which.word.substr(1), "the row", 1, std::numeric_limits<short>::max()));
        } else {
            args.Fail("the entry must be a text in double quotes or #N, not " + Excerpt(which.word));
        }
    } else if (verb == "click") {
        action.verb = Verb::Click;
        action.item = args.Item();
    } else if (verb == "type") {
        action.verb = Verb::Type;
        action.item = args.Item();
        action.text = args.Text("the text");
    } else if (verb == "scroll") {
        action.verb = Verb::Scroll;
        action.item = args.Item();
        action.number =
            static_cast<std::int32_t>(args.Integer("the position", std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
    } else if (verb == "wheel") {
        action.verb = Verb::Wheel;
        action.item = args.Item();
        // The body runs before the test, so a wheel line without a step fails with a missing
        // argument. From 11 -1 -1 the item is 11 and the deltas are -1 and -1.
        do {
            action.deltas.push_back(static_cast<short>(args.Integer(
                "a wheel step", std::numeric_limits<short>::min(), std::numeric_limits<short>::max())));
        } while (!args.Empty());
    } else if (verb == "point") {
        action.verb = Verb::Point;
        const Token& first = args.Take("the element name, empty or cancel");
        // Only the bare words are special; an element really named empty or cancel can be reached
        // by putting its name in quotes.
        if (!first.quoted && first.word == "empty") {
            action.point = PointAnswer::Empty;
        } else if (!first.quoted && first.word == "cancel") {
            action.point = PointAnswer::Cancel;
        } else {
            action.point = PointAnswer::Element;
            action.name = first.quoted ? args.WholeUtf8(first.text, "the element name") : first.word;
            action.x = args.Coordinate("x");
            action.y = args.Coordinate("y");
            action.z = args.Coordinate("z");
        }
    } else if (verb == "message") {
        action.verb = Verb::Message;
        action.number = static_cast<std::int32_t>(args.Integer("the message number",
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    } else if (verb == "event") {
        action.verb = Verb::Event;
        const std::string which = args.Word("the event (new, reset, close or quit)");
        if (which == "new")
            action.event = ProjectEvent::New;
        else if (which == "reset")
            action.event = ProjectEvent::Reset;
        else if (which == "close")
            action.event = ProjectEvent::Close;
        else if (which == "quit")
            action.event = ProjectEvent::Quit;
        else
            args.Fail("unknown event " + Excerpt(which) + " (the events are new, reset, close and quit)");
    } else if (verb == "undo") {
        action.verb = Verb::Undo;
    } else if (verb == "redo") {
        action.verb = Verb::Redo;
    } else if (verb == "add") {
        action.verb = Verb::Add;
        action.kind = args.Word("the element kind");
        const auto& kinds = ElementKinds();
        if (std::find(kinds.begin(), kinds.end(), action.kind) == kinds.end())
            args.Fail("unknown element kind " + Excerpt(action.kind));
        action.name = args.Name("the element name");
        // What a project file cannot hold, a session cannot make: its save would not open.
        if (action.name.empty()) args.Fail("the element name must not be empty");
        if (action.name.find('\0') != std::string::npos)
            args.Fail("the element name must hold no NUL character, not " + Excerpt(Quote(Utf16(action.name))));
        std::set<std::string> keys;
        while (!args.Empty()) {
            const std::string pair = args.Word("KEY=VALUE");
            // The first = divides the pair, so a=b=c gives the key a and the value b=c.
            const std::size_t equals = pair.find('=');
            // A value with spaces (a material's name) follows its KEY= as a text in quotes.
            const bool quotedValue =
                equals != std::string::npos && equals > 0 && equals + 1 == pair.size() && args.NextQuoted();
            // A bare KEY= with no quoted text after it is refused; an empty value has to be
            // written as KEY= "".
            if (equals == std::string::npos || equals == 0 || (equals + 1 == pair.size() && !quotedValue))
                args.Fail("expected KEY=VALUE, not " + Excerpt(pair));
            std::string key = pair.substr(0, equals);
            // The set serves only to find repeats; the values themselves stay in the order
            // written.
            if (!keys.insert(key).second) args.Fail(Excerpt(key) + " is given twice");
            std::string value =
                quotedValue ? args.WholeUtf8(args.Text("the value"), "the value") : pair.substr(equals + 1);
            if (value.find('\0') != std::string::npos)
                args.Fail("the value of " + Excerpt(key) + " must hold no NUL character");
            action.values.emplace_back(std::move(key), std::move(value));
        }
    } else if (verb == "show") {
        action.verb = Verb::Show;
    } else if (verb == "picture") {
        action.verb = Verb::Picture;
        // The option is looked for only before the file name; after it, End reports it as
        // unexpected.
        action.numbers = args.Option("--numbers");
        const Token& file = args.Take("the picture's file name");
        const std::string name = file.quoted ? args.WholeUtf8(file.text, "the file name") : file.word;
        action.text = Utf16(name);
        // A plain file name: pictures go into the folder given on the command line.
        if (!PrintableText(action.text))
            args.Fail("the picture's file name must be printable characters only, not " +
                      Excerpt(Quote(action.text)));
        // The length test comes first because the comparison counts back four bytes from the end.
        // It also refuses a bare .png. The ending is compared exactly, so plan.PNG is refused.
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".png") != 0 ||
            name.find('/') != std::string::npos || name[0] == '.')
            args.Fail("the picture's file must be a plain file name ending in .png, not " + Excerpt(name));
    } else {
        // Thrown directly, since Fail would put the unknown verb in front of the message a second
        // time.
        throw ScriptError(action.line, "unknown verb " + Excerpt(verb));
    }
    args.End();
}

}  // namespace

// The message is kept without its line prefix too, so Message() gives the bare text while what()
// gives the prefixed one.
ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line), message(message) {}

// The list is built on the first call and shared afterwards. The add verb compares against it
// exactly, capitals included.
const std::vector<std::string>& ElementKinds() {
    static const std::vector<std::string> kinds = {
        "wall",  "slab",   "roof", "shell",  "mesh", "beam",     "column",      "column-segment",
        "morph", "window", "door", "object", "lamp", "skylight", "curtain-wall"};
    return kinds;
}

std::vector<Action> Parse(std::string_view script) {
    std::vector<Action> actions;
    int number = 0;
    // A byte order mark, which editors may write at the start of a UTF-8 file, is no
    // part of the first line.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t at = script.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    while (at < script.size()) {
        // number counts the lines already read, so the limit itself is allowed and the error names
        // the line after it. A line end at the very end of the script starts no further line.
        if (static_cast<std::size_t>(number) == maxScriptLines)
            throw ScriptError(number + 1,
                              "the script has more than " + std::to_string(maxScriptLines) + " lines");
        ++number;
        // LF, CR LF and a lone CR (an old editor's line end) all end a line.
        std::size_t end = script.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(at, end - at);
        // For "a\r\nb" end is 1 and at becomes 3, so CR LF counts as one line end. On a last line
        // without a line end, at passes the size and the loop stops.
        at = end + (script.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        // Must stay ahead of Tokens, whose conversion to UTF-16 does not check. It also comes
        // before the comment test, so comment lines have to be valid too.
        if (!utf8::is_valid(line.begin(), line.end()))
            throw ScriptError(number, "the line is not valid UTF-8");
        if (line.find('\0') != std::string_view::npos)
            throw ScriptError(number, "the line holds a NUL character");
        const std::size_t first = line.find_first_not_of(" \t");
        // Skipped lines have already been counted, so the numbers in messages match those in an
        // editor.
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<Token> tokens = Tokens(number, line);
        // There is a first token for certain, because the line holds a character that is not
        // blank.
        if (tokens.front().quoted) throw ScriptError(number, "a line starts with its verb, not a text");
        Action action;
        action.line = number;
        action.source = std::string(line.substr(first));
        const std::string verb = tokens.front().word;
        tokens.erase(tokens.begin());
        Arguments args(number, verb, std::move(tokens));
        ParseArguments(action, verb, args);
        actions.push_back(std::move(action));
    }
    return actions;
}

std::string Excerpt(std::string_view text) {
    constexpr std::size_t whole = 80, shown = 60;
    if (text.size() <= whole) return std::string(text);
    // text[end] is the first byte left out. If a two-byte character fills bytes 59 and 60, byte 60
    // is a continuation byte, so end steps back to 59 and the character is dropped whole.
    std::size_t end = shown;
    // Not inside a character: back to the first byte of the one cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string OutcomeName(const std::u16string& text) {
    // The emptiness test guards text[0]; an empty name is shown as nothing, not as a pair of
    // quotes.
    if (PrintableText(text) && (text.empty() || text[0] != u'"')) return tessel::ToUtf8Lossy(text);
    return Quote(text);
}

std::string OutcomeName(const std::string& utf8) { return OutcomeName(Utf16(utf8)); }  // valid UTF-8: a name read

std::string Quote(const std::u16string& text) {
    std::string quoted = "\"";
    static const char* const hex = "0123456789ABCDEF";
    auto escape = [&](char16_t unit) {
        quoted += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) quoted += hex[(unit >> shift) & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'"' || unit == u'\\') {
            quoted += '\\';
            quoted += static_cast<char>(unit);
        } else if (unit < 0x20 || unit == 0x7F) {
            escape(unit);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            utf8::utf16to8(text.begin() + static_cast<std::ptrdiff_t>(i),
                           text.begin() + static_cast<std::ptrdiff_t>(i + 2), std::back_inserter(quoted));
            // Steps over the low half, which would otherwise be met again and escaped as unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            escape(unit);
        } else {
            utf8::utf16to8(&unit, &unit + 1, std::back_inserter(quoted));
        }
    }
    return quoted + "\"";
}

}  // namespace tools::session
