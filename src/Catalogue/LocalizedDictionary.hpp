#pragma once
// The catalogue's localized strings by key. A catalogue holds one for each of up to a
// million colours: the keys and texts are kept in one text and found through a table
// of positions, where a hash table held a node and two strings for each.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/Catalogue/FlatIndex.hpp"

namespace vinra {

class LocalizedDictionary {
    struct Entry {
        std::size_t offset;  // of the key in units; the text follows it
        std::uint32_t keyLength, textLength;
    };

public:
    using value_type = std::pair<std::u16string_view, std::u16string_view>;  // key, text

    // Visits the entries in the order they were added.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LocalizedDictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator(const LocalizedDictionary* dictionary, std::size_t position)
            : dictionary(dictionary), position(position) {}
        value_type operator*() const { return dictionary->At(position); }
        const_iterator& operator++() {
            ++position;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return position == other.position; }
        bool operator!=(const const_iterator& other) const { return position != other.position; }

    private:
        const LocalizedDictionary* dictionary;
        std::size_t position;
    };

    // Room for entries entries without growing the table.
    void Reserve(std::size_t entries);
    // Adds the key's text and returns true, or returns false when the key has a text
    // already, which stays.
    bool Add(std::u16string_view key, std::u16string_view text);
    // Appends the key's text without looking for the key: a load appends every entry
    // of a catalogue, then enters them into the table all at once, nearly in the
    // order of its slots. Add and Find see an appended entry once IndexAppended ran.
    void Append(std::u16string_view key, std::u16string_view text);
    // Enters the entries appended since it last ran. When one of them has the key of
    // an entry before it, that entry and every one after it are taken off again
    // (as Add would have refused the first of them and never seen the others), and
    // its key is returned; otherwise nothing.
    std::optional<std::u16string> IndexAppended();

    // Whether the key has a text, then in text; it stays valid until the next Add.
    // Not for use from two threads at once.
    bool Find(std::u16string_view key, std::u16string_view& text) const;
    // The key's text; std::out_of_range when it has none.
    std::u16string_view at(std::u16string_view key) const;

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries.size()}; }

private:
    value_type At(std::size_t position) const;
    std::uint32_t Position(std::u16string_view key) const;
    // Makes room for one more entry of the given length, so that adding it fails in
    // nothing but leaves the dictionary as it was.
    void MakeRoom(std::size_t units);

    std::u16string units;
    std::vector<Entry> entries;
    FlatIndex positions;  // in entries, by the hash of the key
    // The entry after the one found last, which Find tries first: a catalogue lists
    // its colours in the order of their names, and a probe of the table of a large
    // catalogue mostly misses the processor's caches. Keys are distinct, so the entry
    // it finds is the table's.
    mutable std::uint32_t next = 0;
};

}  // namespace vinra
