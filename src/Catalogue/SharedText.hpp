#pragma once
// A text of a catalogue record that many records of a load hold alike: the bases of
// variations, the picture of colours. It is one pointer to the text and the count
// of its holders, so that a hundred thousand variations hold their bases (and their
// empty picture name) in 8 bytes each instead of a string's 32. A copy shares the
// text; assigning a text gives the holder a text of its own. It reads as the string
// it holds (an empty one when none). The catalogue is used on one thread only, so
// the count is a plain one.

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace vinra {

template <typename Char>
class SharedText {
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    SharedText() = default;
    explicit SharedText(View text) : shared(text.empty() ? nullptr : new Shared{1, String(text)}) {}
    SharedText(const SharedText& other) : shared(other.shared) {
        if (shared != nullptr) ++shared->holders;
    }
    SharedText(SharedText&& other) noexcept : shared(std::exchange(other.shared, nullptr)) {}
    ~SharedText() { Release(); }

    SharedText& operator=(const SharedText& other) {
        SharedText copy(other);
        std::swap(shared, copy.shared);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        std::swap(shared, other.shared);
        return *this;
    }
    SharedText& operator=(View text) { return *this = SharedText(text); }

    bool empty() const { return shared == nullptr; }
    const String& str() const { return shared != nullptr ? shared->text : Empty(); }
    operator const String&() const { return str(); }
    operator View() const { return str(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.shared == b.shared || a.str() == b.str();
    }
    friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
    friend bool operator==(const SharedText& a, View b) { return View(a.str()) == b; }
    friend bool operator!=(const SharedText& a, View b) { return !(a == b); }

private:
    struct Shared {
        std::size_t holders;
        String text;  // never empty
    };
    static const String& Empty() {
        static const String empty;
        return empty;
    }
    void Release() {
        if (shared != nullptr && --shared->holders == 0) delete shared;
        shared = nullptr;
    }

    Shared* shared = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const SharedText<char>& text) { return out << text.str(); }

}  // namespace vinra
