#pragma once
// The sold colours of a loaded catalogue by their CIEDE2000 difference from a target
// colour. A colour is sold in a chart when it is placed in the chart's layout and a
// listed variation offers it in that chart. The CIELAB of each sold colour is made
// once, at the first query, so a catalogue load never pays for it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Catalogue/SrgbToLab.hpp"

namespace vinra {

class NearestColors {
public:
    // One colour in one chart that sells it.
    struct Entry {
        std::shared_ptr<Color> color;
        std::shared_ptr<ColorChart> chart;
        CieLab lab;
    };
    struct Match {
        const Entry* entry;
        double deltaE;
    };
    using Filter = std::function<bool(const Entry&)>;

    // Keeps a reference to the catalogue, which must outlive the index; reads nothing yet.
    explicit NearestColors(const ProductDB& catalogue);
    ~NearestColors();
    NearestColors(const NearestColors&) = delete;
    NearestColors& operator=(const NearestColors&) = delete;

    // The count entries nearest to target, nearest first; of equally near ones the
    // earlier in catalogue order (colour list order, then chart order) comes first.
    // With a filter, only the entries it accepts take part.
    std::vector<Match> Nearest(const CieLab& target, std::size_t count, const Filter& filter = {}) const;

    // Every sold colour in every chart that sells it, in catalogue order.
    const std::vector<Entry>& Entries() const;

    // The CIELAB of any colour, sold or not, and of any sRGB colour (components 0 to 1).
    CieLab LabOf(const Color& color) const;
    CieLab LabOf(double red, double green, double blue) const;

private:
    const SrgbToLab& Converter() const;

    // The entries and their order by lightness, made at the first query.
    struct Index {
        std::vector<Entry> entries;
        std::vector<double> lightness;           // ascending
        std::vector<std::uint32_t> byLightness;  // entry positions in that order
        bool lightnessInRange = true;            // every entry's L* lies in 0 to 100
    };
    const Index& Built() const;

    const ProductDB& catalogue;
    mutable std::unique_ptr<SrgbToLab> converter;
    mutable std::unique_ptr<Index> index;
};

}  // namespace vinra
