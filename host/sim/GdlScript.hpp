#pragma once
// The part of GDL that material master scripts use, as the host runs them when it
// loads a library: comments ("!"), assignments of numbers and strings with
// arithmetic (+ - * /, parentheses, unary minus), statements continued over lines
// that end with ",", and the definitions
//
//   DEFINE TEXTURE name file, width, height, mask, angle
//   DEFINE MATERIAL name 20, surface r, g, b, ambient, diffuse, specular,
//       transparency, shining, transparency attenuation, specular r, g, b,
//       emission r, g, b, emission attenuation, fill, fill colour, texture
//
// where the texture is IND(TEXTURE, name), the texture's name, or 0 for none.
// Coefficients are 0 to 1, shining 0 to 100.
//
// Scripts are files a user may edit, so no script may take the host down: every
// number must stay finite and fit the record field it ends in, expressions nest at
// most maxNesting deep, strings hold at most maxStringLength characters, and running
// out of memory is a script error like any other.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace host::sim {

inline constexpr int maxNesting = 200;
inline constexpr std::size_t maxStringLength = 65536;
// Coefficients and shining are kept as 16-bit percentages in the host's record.
inline constexpr double maxCoefficient = 327.67;

struct GdlTexture {
    std::u16string name;
    std::u16string file;
    double width = 0, height = 0, angle = 0;
    int mask = 0;
};

struct GdlMaterial {
    std::u16string name;
    int type = 0;
    double surface[3] = {}, specularColor[3] = {}, emission[3] = {};
    double ambient = 0, diffuse = 0, specular = 0, transparency = 0, shining = 0;
    double transparencyAttenuation = 0, emissionAttenuation = 0;
    int fill = 0, fillColor = 0;
    const GdlTexture* texture = nullptr;  // into GdlResult::textures
};

struct GdlResult {
    std::vector<GdlTexture> textures;
    std::vector<GdlMaterial> materials;
};

// A script the host cannot run; the message names the line. What the script defined
// before the failing statement is kept, as the host keeps it.
class GdlError : public std::runtime_error {
public:
    GdlError(const std::string& message, std::shared_ptr<const GdlResult> defined)
        : std::runtime_error(message), defined(std::move(defined)) {}
    // Never null.
    const GdlResult& Defined() const { return *defined; }

private:
    std::shared_ptr<const GdlResult> defined;
};

// Runs a script given as UTF-16 text (decoded from the file's code page).
GdlResult RunGdlScript(const std::u16string& script);

}  // namespace host::sim
