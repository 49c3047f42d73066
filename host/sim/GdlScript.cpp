/*
 * Runs a small subset of GDL: assignments, DEFINE TEXTURE and DEFINE MATERIAL. Run splits the
 * script into statements, and each is parsed and carried out in one pass by recursive descent over
 * text, with at as the cursor and no syntax tree. Assignments go to variables, definitions to
 * result, and later statements can use both. Any error is thrown as a Failure and leaves Run as a
 * GdlError carrying what was defined before it. Texture pointers are filled in only at the end,
 * through textureOf.
 */
#include "host/sim/GdlScript.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <variant>

namespace host::sim {

namespace {

using Value = std::variant<double, std::u16string>;

// For error messages only: each UTF-16 unit outside ASCII becomes '?', so a surrogate pair gives
// two.
std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Changes ASCII letters only, where upper and lower case lie 32 apart.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool IsNameStart(char16_t c) { return (Upper(c) >= u'A' && Upper(c) <= u'Z') || c == u'_' || c == u'~'; }
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9'); }

// A failure inside the runner, before it is given what the script defined.
struct Failure {
    std::string message;
};

class Runner {
public:
    GdlResult Run(const std::u16string& script) {
        try {
            for (const auto& [number, statement] : Statements(script)) {
                // Set before parsing, so that messages name the line where the statement starts,
                // even when the error lies on a continuation line.
                line = number;
                text = statement;
                at = 0;
                depth = 0;
                Statement();
            }
        } catch (const Failure& failure) {
            throw GdlError(failure.message, Defined());
        } catch (const std::bad_alloc&) {
            throw GdlError(LinePrefix() + "out of memory", Defined());
        } catch (const std::length_error&) {
            // Strings and vectors throw length_error when asked to grow past their largest size,
            // which is reported like a failed allocation.
            throw GdlError(LinePrefix() + "out of memory", Defined());
        }
        Resolve(result);
        // Moved and not copied, because the materials point into result.textures and a copy's
        // pointers would still lead to the Runner's own textures.
        return std::move(result);
    }

private:
    std::string LinePrefix() const { return "line " + std::to_string(line) + ": "; }
    [[noreturn]] void Fail(const std::string& what) const { throw Failure{LinePrefix() + what}; }

    // Materials refer to their textures by position, stable once all are read.
    void Resolve(GdlResult& r) const {
        // textureOf runs parallel to materials, with -1 for no texture. Pointers taken earlier
        // could dangle when a later DEFINE TEXTURE makes the list grow.
        for (std::size_t i = 0; i < r.materials.size(); ++i)
            r.materials[i].texture = textureOf[i] >= 0 ? &r.textures[textureOf[i]] : nullptr;
    }
    // What the statements before the failing one defined; empty when even that copy
    // cannot be made.
    std::shared_ptr<const GdlResult> Defined() const {
        try {
            auto defined = std::make_shared<GdlResult>(result);
            // The copy needs its own pointers: those of result would lead into the Runner, which
            // is gone by the time the error is handled.
            Resolve(*defined);
            return defined;
        } catch (const std::bad_alloc&) {
            static const auto none = std::make_shared<const GdlResult>();
            return none;
        }
    }

    // Lines without comments, joined where a line ends with ",".
    static std::vector<std::pair<int, std::u16string>> Statements(const std::u16string& script) {
        std::vector<std::pair<int, std::u16string>> statements;
        std::u16string pending;
        int start = 0, number = 0;
        std::size_t begin = 0;
        while (begin <= script.size()) {
            std::size_t end = script.find(u'\n', begin);
            if (end == std::u16string::npos) end = script.size();
            std::u16string l = script.substr(begin, end - begin);
            begin = end + 1;
            ++number;
            // Reset for each line, so a string cannot run over a line end. Inside a string a '!'
            // does not start a comment, and only the quote that opened it closes it.
            bool inString = false;
            char16_t quote = 0;
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (inString) {
                    if (l[i] == quote) inString = false;
                } else if (l[i] == u'"' || l[i] == u'\'') {
                    inString = true;
                    quote = l[i];
                } else if (l[i] == u'!') {
                    // Cutting the comment comes before trimming blanks, so that "1, ! width" ends
                    // with its comma and is still joined to the next line.
                    l.resize(i);
                    break;
                }
            }
            while (!l.empty() && (l.back() == u'\r' || l.back() == u' ' || l.back() == u'\t')) l.pop_back();
            // Only the first of several joined lines sets the number that is reported.
            if (pending.empty()) start = number;
            pending += l;
            if (!pending.empty() && pending.back() == u',') {
                pending += u' ';
                continue;
            }
            std::size_t first = pending.find_first_not_of(u" \t");
            if (first != std::u16string::npos) statements.emplace_back(start, pending);
            pending.clear();
            if (end == script.size()) break;
        }
        return statements;
    }

    void SkipSpace() {
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    }
    // Skips blanks even when the character is not there, so the cursor may move although the
    // result is false.
    bool Take(char16_t c) {
        SkipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    void Expect(char16_t c) {
        if (!Take(c)) Fail(std::string("expected '") + static_cast<char>(c) + "'");
    }
    std::u16string Name() {
        SkipSpace();
        std::size_t start = at;
        if (at >= text.size() || !IsNameStart(text[at])) Fail("expected a name");
        while (at < text.size() && IsNameChar(text[at])) ++at;
        std::u16string name;
        // Names are kept in upper case, which makes variables and keywords independent of case:
        // wood and WOOD are the same variable.
        for (std::size_t i = start; i < at; ++i) name.push_back(Upper(text[i]));
        return name;
    }
    // Despite its name this consumes the word when it matches, and moves the cursor back only when
    // it does not. Whole names are compared, so DEFINED is not taken for DEFINE.
    bool PeekKeyword(const std::u16string& word) {
        SkipSpace();
        std::size_t save = at;
        if (at < text.size() && IsNameStart(text[at]) && Name() == word) return true;
        at = save;
        return false;
    }

    void Statement() {
        if (PeekKeyword(u"DEFINE")) {
            if (PeekKeyword(u"TEXTURE")) return DefineTexture();
            if (PeekKeyword(u"MATERIAL")) return DefineMaterial();
            Fail("unknown DEFINE");
        }
        const std::u16string name = Name();
        Expect(u'=');
        Value value = Expression();
        End();
        // Assigned last, so a statement with text left over changes nothing, and the right-hand
        // side of "a = a + 1" still sees the old value.
        variables[name] = value;
    }
    void End() {
        SkipSpace();
        if (at != text.size()) Fail("unexpected text after the statement");
    }

    void DefineTexture() {
        GdlTexture texture;
        texture.name = String(Expression(), "texture name");
        // No comma stands between name and file: the first expression ends where the second string
        // begins, as no operator follows it.
        texture.file = String(Expression(), "texture file");
        Expect(u',');
        texture.width = Number(Expression(), "width");
        Expect(u',');
        texture.height = Number(Expression(), "height");
        Expect(u',');
        texture.mask = Integer(Expression(), "mask", std::numeric_limits<std::int16_t>::min(),
                               std::numeric_limits<std::int16_t>::max());
        Expect(u',');
        texture.angle = Number(Expression(), "angle");
        End();
        // Added only once the whole statement has been read, so a failing one leaves no partial
        // texture behind.
        result.textures.push_back(texture);
    }

    void DefineMaterial() {
        GdlMaterial m;
        m.name = String(Expression(), "material name");
        const double type = Number(Expression(), "material type");
        if (type != 20) Fail("only material type 20 is understood");
        m.type = 20;
        double* const coefficients[] = {&m.ambient,
                                        &m.diffuse,
                                        &m.specular,
                                        &m.transparency,
                                        &m.shining,
                                        &m.transparencyAttenuation,
                                        &m.emissionAttenuation};
        // The order here is the order of the values in the script, each preceded by a comma.
        // Reordering the list would change what a script means.
        double* fields[] = {&m.surface[0],
                            &m.surface[1],
                            &m.surface[2],
                            &m.ambient,
                            &m.diffuse,
                            &m.specular,
                            &m.transparency,
                            &m.shining,
                            &m.transparencyAttenuation,
                            &m.specularColor[0],
                            &m.specularColor[1],
                            &m.specularColor[2],
                            &m.emission[0],
                            &m.emission[1],
                            &m.emission[2],
                            &m.emissionAttenuation};
        for (double* field : fields) {
            Expect(u',');
            *field = Number(Expression(), "material parameter");
        }
        // Only the coefficients are limited; the colour components are stored as read.
        for (double* coefficient : coefficients)
            if (std::fabs(*coefficient) > maxCoefficient) Fail("material parameter out of range");
        Expect(u',');
        m.fill = Integer(Expression(), "fill", std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
        Expect(u',');
        m.fillColor = Integer(Expression(), "fill colour", std::numeric_limits<std::int16_t>::min(),
                              std::numeric_limits<std::int16_t>::max());
        Expect(u',');
        Value texture = Expression();
        End();
        int index = -1;
        // A texture is given by name or by number, and either way it must have been defined
        // earlier in the script.
        if (auto* name = std::get_if<std::u16string>(&texture)) {
            index = TextureIndex(*name);
        } else {
            // Texture numbers count from 1; 0 is none.
            const double number = std::trunc(std::get<double>(texture));
            // Compared as a double before the cast, so a huge number is refused instead of
            // overflowing int. With 2 textures, 2.9 is cut to 2 and gives index 1, while 3 fails.
            if (number < 0 || number > static_cast<double>(result.textures.size())) Fail("no such texture");
            if (number >= 1) index = static_cast<int>(number) - 1;
        }
        result.materials.push_back(m);
        // Pushed along with the material, since Resolve looks up both lists by the same index.
        textureOf.push_back(index);
    }

    int TextureIndex(const std::u16string& name) {
        // The first match wins when names repeat. Unlike variable names, texture names are
        // compared with their case.
        for (std::size_t i = 0; i < result.textures.size(); ++i)
            if (result.textures[i].name == name) return static_cast<int>(i);
        Fail("no texture named " + Narrow(name));
    }

    double Number(const Value& v, const char* what) {
        if (auto* d = std::get_if<double>(&v)) return *d;
        Fail(std::string("a number is needed for the ") + what);
    }
    // A whole number within [low, high]; a fraction is cut off towards 0, as GDL does.
    int Integer(const Value& v, const char* what, double low, double high) {
        // Cut before the range check, so 32767.9 still fits a 16-bit field as 32767. The check
        // must precede the cast, which is undefined for values that int cannot hold.
        const double d = std::trunc(Number(v, what));
        if (!(d >= low && d <= high)) Fail(std::string("the ") + what + " is out of range");
        return static_cast<int>(d);
    }
    // Every number a script computes stays finite.
    double Checked(double d) {
        if (!std::isfinite(d)) Fail("number out of range");
        return d;
    }
    std::u16string Joined(const std::u16string& a, const std::u16string& b) {
        // Checked before joining, so that repeated doubling of a string fails here and not by
        // using up memory.
        if (a.size() + b.size() > maxStringLength) Fail("string too long");
        return a + b;
    }
    std::u16string String(const Value& v, const char* what) {
        if (auto* s = std::get_if<std::u16string>(&v)) return *s;
        Fail(std::string("a string is needed for the ") + what);
    }

    Value Expression() {
        // Looping over terms makes operators of equal rank group from the left: 10 - 2 - 3 is 8 -
        // 3 = 5.
        Value left = Term();
        for (;;) {
            if (Take(u'+')) {
                Value right = Term();
                // Index 1 of Value is the string. Two strings are joined; a string with a number
                // fails in Number, as nothing is converted.
                if (left.index() == 1 && right.index() == 1)
                    left = Joined(std::get<1>(left), std::get<1>(right));
                else
                    left = Checked(Number(left, "sum") + Number(right, "sum"));
            } else if (Take(u'-')) {
                left = Checked(Number(left, "difference") - Number(Term(), "difference"));
            } else {
                return left;
            }
        }
    }
    Value Term() {
        // Products are read below sums, so they bind tighter: 2 + 3 * 4 gives 14.
        Value left = Factor();
        for (;;) {
            if (Take(u'*')) {
                left = Checked(Number(left, "product") * Number(Factor(), "product"));
            } else if (Take(u'/')) {
                double divisor = Number(Factor(), "quotient");
                // Tested apart from Checked so that the message names the cause; it catches -0 as
                // well.
                if (divisor == 0) Fail("division by zero");
                left = Checked(Number(left, "quotient") / divisor);
            } else {
                return left;
            }
        }
    }
    // Each nested parenthesis, negation and argument costs stack; the depth is bounded
    // so that no expression can overflow it.
    struct Nested {
        explicit Nested(Runner& runner) : runner(runner) {
            // When this throws, the destructor does not run and depth stays raised. That does no
            // harm, because the failure ends the script.
            if (++runner.depth > maxNesting) runner.Fail("expression nested too deeply");
        }
        ~Nested() { --runner.depth; }
        Runner& runner;
    };

    Value Factor() {
        Nested nested(*this);
        SkipSpace();
        if (at >= text.size()) Fail("expected a value");
        const char16_t c = text[at];
        if (c == u'-') {
            ++at;
            // Takes a single factor, so -2 * 3 is (-2) * 3. Negating a finite number keeps it
            // finite, so Checked is not needed.
            return -Number(Factor(), "negation");
        }
        if (c == u'(') {
            ++at;
            Value v = Expression();
            Expect(u')');
            return v;
        }
        if (c == u'"' || c == u'\'') {
            // There are no escapes: a string holding one kind of quote has to be written in the
            // other kind.
            std::size_t end = text.find(c, at + 1);
            if (end == std::u16string::npos) Fail("unterminated string");
            if (end - at - 1 > maxStringLength) Fail("string too long");
            std::u16string s = text.substr(at + 1, end - at - 1);
            at = end + 1;
            return s;
        }
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            std::string digits;
            // A sign belongs to the number only right after the exponent letter, so 1e-3 is one
            // number while 1-2 stays a difference.
            while (at < text.size() &&
                   ((text[at] >= u'0' && text[at] <= u'9') || text[at] == u'.' || Upper(text[at]) == u'E' ||
                    ((text[at] == u'-' || text[at] == u'+') && !digits.empty() &&
                     (digits.back() == 'e' || digits.back() == 'E'))))
                digits.push_back(static_cast<char>(text[at++]));
            try {
                // stod throws for text without a number, such as a lone ".", and for values too
                // large, such as 1e999; both are reported as a bad number.
                return std::stod(digits);
            } catch (const std::exception&) {
                Fail("bad number " + digits);
            }
        }
        const std::u16string name = Name();
        // Tested before the variables, so a variable called IND can be assigned but not read back.
        if (name == u"IND") {
            Expect(u'(');
            if (Name() != u"TEXTURE") Fail("IND understands TEXTURE only");
            Expect(u',');
            const std::u16string texture = String(Expression(), "texture name");
            Expect(u')');
            // Counts from 1, matching the texture numbers that DefineMaterial accepts.
            return static_cast<double>(TextureIndex(texture) + 1);
        }
        auto found = variables.find(name);
        if (found == variables.end()) Fail("unknown variable " + Narrow(name));
        return found->second;
    }

    GdlResult result;
    std::vector<int> textureOf;
    std::map<std::u16string, Value> variables;
    std::u16string text;
    std::size_t at = 0;
    int line = 0;
    int depth = 0;
};

}  // namespace

// A new Runner for each script, so no variables or definitions carry over from one run to the
// next.
GdlResult RunGdlScript(const std::u16string& script) { return Runner().Run(script); }

}  // namespace host::sim
