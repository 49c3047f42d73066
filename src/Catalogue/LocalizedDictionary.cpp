/*
 * Maps keys to localized texts, with all characters in one string, a list of entries giving
 * offsets and lengths into it, and a hash index of entry positions. Entries come in one at a time
 * through Add, which refuses a known key, or in bulk through Append followed by one IndexAppended.
 * Offsets are stored instead of pointers because the string moves when it grows.
 */
#include "src/Catalogue/LocalizedDictionary.hpp"

#include <algorithm>
#include <stdexcept>

namespace vinra {

void LocalizedDictionary::Reserve(std::size_t count) {
    entries.reserve(count);
    positions.Reserve(count);
}

void LocalizedDictionary::MakeRoom(std::size_t length) {
    if (entries.size() == entries.capacity()) entries.reserve(std::max<std::size_t>(16, 2 * entries.size()));
    // At least doubles the capacity, since reserving just the length needed could move the whole
    // text at each entry.
    if (units.size() + length > units.capacity())
        units.reserve(std::max(units.size() + length, 2 * units.capacity()));
}

// Neither checks for a repeated key nor enters the key in the index, so IndexAppended has to run
// before Position can find it.
void LocalizedDictionary::Append(std::u16string_view key, std::u16string_view text) {
    MakeRoom(key.size() + text.size());
    const std::size_t offset = units.size();
    units.append(key).append(text);
    entries.push_back(
        {offset, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(text.size())});
}

std::optional<std::u16string> LocalizedDictionary::IndexAppended() {
    // Entries are indexed in list order, so the index's size is also the position of the first
    // entry not yet indexed.
    const std::size_t indexed = positions.Size();
    if (indexed == entries.size()) return std::nullopt;
    std::vector<FlatIndex::Entry> appended;
    appended.reserve(entries.size() - indexed);
    for (std::size_t p = indexed; p < entries.size(); ++p)
        appended.push_back({IdSlotHash(At(p).first), static_cast<std::uint32_t>(p)});
    // The largest value to begin with, so that std::min settles on the earliest repeat, in
    // whatever order the repeats are reported.
    std::uint32_t repeated = FlatIndex::none;
    positions.InsertAll(
        appended,
        [&](std::uint32_t listed, std::uint32_t entering) { return At(listed).first == At(entering).first; },
        [&](std::uint32_t, std::uint32_t entering) { repeated = std::min(repeated, entering); });
    if (repeated == FlatIndex::none) return std::nullopt;
    // Copied before the text is cut, as At returns views into it. Appending keys a, b, a, c to an
    // empty dictionary returns "a" and keeps only the first two entries; c goes too.
    std::u16string key(At(repeated).first);
    // The entries from the repeated key on are taken off, and the table made again
    // of those before it, whose keys are distinct.
    units.resize(entries[repeated].offset);
    entries.resize(repeated);
    positions.Rebuild(entries.size(), [&](std::size_t p) { return IdSlotHash(At(p).first); });
    return key;
}

bool LocalizedDictionary::Add(std::u16string_view key, std::u16string_view text) {
    if (Position(key) != FlatIndex::none) return false;
    // Room for all of it made first, so that a failure leaves the dictionary as it was.
    MakeRoom(key.size() + text.size());
    positions.Reserve(entries.size() + 1);
    const std::size_t offset = units.size();
    units.append(key).append(text);
    entries.push_back(
        {offset, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(text.size())});
    // Position found no such key above, so nothing needs comparing.
    positions.Insert(IdSlotHash(key), static_cast<std::uint32_t>(entries.size() - 1),
                     [](std::uint32_t) { return false; });
    return true;
}

// Tries the entry after the last one found before hashing, which suits keys asked for in list
// order. On a miss, text and next stay as they were.
bool LocalizedDictionary::Find(std::u16string_view key, std::u16string_view& text) const {
    std::uint32_t position = next;
    if (position >= entries.size() || At(position).first != key) {
        position = Position(key);
        if (position == FlatIndex::none) return false;
    }
    next = position + 1;
    text = At(position).second;
    return true;
}

std::u16string_view LocalizedDictionary::at(std::u16string_view key) const {
    std::u16string_view text;
    if (!Find(key, text)) throw std::out_of_range("no localized string of the key");
    return text;
}

// The views hold only until units is next moved or cut.
LocalizedDictionary::value_type LocalizedDictionary::At(std::size_t position) const {
    const Entry& entry = entries[position];
    const std::u16string_view all(units);
    return {all.substr(entry.offset, entry.keyLength),
            all.substr(entry.offset + entry.keyLength, entry.textLength)};
}

std::uint32_t LocalizedDictionary::Position(std::u16string_view key) const {
    return positions.Find(IdSlotHash(key), [&](std::uint32_t p) { return At(p).first == key; });
}

}  // namespace vinra
