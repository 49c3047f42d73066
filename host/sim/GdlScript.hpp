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
// where the texture is IND(TEXTURE, name) or the texture's name. Coefficients are
// 0 to 1, shining 0 to 100.

#include <stdexcept>
#include <string>
#include <vector>

namespace host::sim {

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

// A script the host cannot run; the message names the line.
class GdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a script given as UTF-16 text (decoded from the file's code page).
GdlResult RunGdlScript(const std::u16string& script);

}  // namespace host::sim
