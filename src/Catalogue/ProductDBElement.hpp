#pragma once
// The common base of every catalogue record.

#include <boost/container/flat_set.hpp>

#include <memory>
#include <ostream>
#include <string>

#include "src/Catalogue/IdNamePair.hpp"
#include "src/Catalogue/SharedText.hpp"
#include "tessel/Printable.hpp"

namespace vinra {

// The market of this add-on: records whose excludes hold it are withheld from the user.
inline constexpr const char* marketToken = "no";

class ProductDBElement : public IdNamePair,
                         public std::enable_shared_from_this<ProductDBElement>,
                         public tessel::Printable<ProductDBElement> {
public:
    virtual ~ProductDBElement() = default;

    // Writes "(" name ")".
    void Print(std::ostream& out) const override;
    // "{" id " " Print " } ", the form records take inside another record's text.
    void PrintBrief(std::ostream& out) const;
    bool IsWithheld() const { return excludes.count(marketToken) != 0; }

    // The picture's file name; most records (every variation) have none, and the
    // colours of a load share theirs.
    SharedText<char> icon;
    // An ordered set kept in one array: most records have no market excluded, and
    // an empty one costs no more than a pointer and two sizes.
    boost::container::flat_set<std::string> excludes;
};

// Orders records by id, comparing UTF-16 code units; a shorter prefix comes first.
struct IdLess {
    template <typename T>
    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
        return a->Id() < b->Id();
    }
};

// Writes the UTF-16 text as UTF-8; an unpaired surrogate throws UTF8-CPP's exception.
void WriteUtf8(std::ostream& out, std::u16string_view text);

}  // namespace vinra
