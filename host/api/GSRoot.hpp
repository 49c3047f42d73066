#pragma once
// The host's general support types that the add-on uses: error codes, flags,
// the UTF-16 string class and the array template.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using GSErrCode = std::int32_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using GSFlags = std::uint32_t;
using GSResModule = std::int32_t;

constexpr GSErrCode NoError = 0;

// Character codes for narrow texts crossing into the host. The host's default
// character code (CC_Default) is UTF-8 here: the one choice this stand-in makes.
enum GSCharCode { CC_Default = 0, CC_UTF8 = 1, CC_WinWestern = 1252 };

namespace GS {

// Unicode text as the host keeps it: UTF-16 code units.
class UniString {
public:
    UniString() = default;
    UniString(const char* text, GSCharCode charCode = CC_Default);
    UniString(const std::string& text, GSCharCode charCode = CC_Default);
    UniString(const char16_t* text) : units(text) {}
    UniString(std::u16string text) : units(std::move(text)) {}

    // Narrow form in the given character code; characters that code cannot hold become "?".
    std::string ToCStr(GSCharCode charCode = CC_Default) const;
    const char16_t* ToUStr() const { return units.c_str(); }
    const std::u16string& ToU16() const { return units; }

    std::size_t GetLength() const { return units.size(); }
    bool IsEmpty() const { return units.empty(); }
    char16_t operator[](std::size_t i) const { return units[i]; }

    UniString& Append(const UniString& other) {
        units += other.units;
        return *this;
    }
    UniString& operator+=(const UniString& other) { return Append(other); }
    friend UniString operator+(UniString a, const UniString& b) { return a.Append(b); }
    friend bool operator==(const UniString& a, const UniString& b) { return a.units == b.units; }
    friend bool operator!=(const UniString& a, const UniString& b) { return a.units != b.units; }

private:
    std::u16string units;
};

template <typename T>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> items) : items(items) {}

    void Push(const T& item) { items.push_back(item); }
    std::size_t GetSize() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }
    void Clear() { items.clear(); }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    typename std::vector<T>::const_iterator begin() const { return items.begin(); }
    typename std::vector<T>::const_iterator end() const { return items.end(); }
    typename std::vector<T>::iterator begin() { return items.begin(); }
    typename std::vector<T>::iterator end() { return items.end(); }

private:
    std::vector<T> items;
};

}  // namespace GS

// Copies the text into a buffer of destSize bytes, cut so that it fits with its
// terminating zero and no character of the given code is split; the copy always ends
// with a zero (nothing is written for a destSize of 0).
void CHTruncate(const char* source, char* dest, Int32 destSize, GSCharCode charCode = CC_Default);
