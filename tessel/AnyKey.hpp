#pragma once
// A copyable, hashable key that holds a value of any type with a Boost hash and ==.
// Keys of different value types never compare equal.

#include <boost/container_hash/hash.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace glm {
// Boost hash of a point: its members in order, combined from seed 0.
inline std::size_t hash_value(const tvec2<double>& v) {
    std::size_t seed = 0;
    boost::hash_combine(seed, v.x);
    boost::hash_combine(seed, v.y);
    return seed;
}
}  // namespace glm

namespace tessel {

class AnyKey {
public:
    class Concept {
    public:
        virtual std::uint64_t Hash() const = 0;
        virtual bool Equals(const Concept& other) const = 0;
        virtual std::unique_ptr<Concept> Clone() const = 0;
        virtual ~Concept() = default;
    };

    template <typename T>
    class Model : public Concept {
    public:
        explicit Model(T value) : value(std::move(value)) {}
        std::uint64_t Hash() const override {
            std::size_t seed = 0;
            boost::hash_combine(seed, typeid(T).hash_code());
            boost::hash_combine(seed, boost::hash<T>()(value));
            return seed;
        }
        bool Equals(const Concept& other) const override {
            if (typeid(other) != typeid(*this)) return false;
            return static_cast<const Model&>(other).value == value;
        }
        std::unique_ptr<Concept> Clone() const override { return std::make_unique<Model>(value); }
        const T& Value() const { return value; }

    private:
        T value;
    };

    class EmptyKeyModel : public Concept {
    public:
        std::uint64_t Hash() const override { return 0; }
        bool Equals(const Concept& other) const override { return typeid(other) == typeid(*this); }
        std::unique_ptr<Concept> Clone() const override { return std::make_unique<EmptyKeyModel>(); }
    };

    AnyKey() : model(std::make_unique<EmptyKeyModel>()) {}
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, AnyKey>>>
    AnyKey(T value) : model(std::make_unique<Model<std::decay_t<T>>>(std::move(value))) {}
    AnyKey(const AnyKey& other) : model(other.model->Clone()) {}
    AnyKey& operator=(const AnyKey& other) {
        if (this != &other) model = other.model->Clone();
        return *this;
    }

    std::uint64_t Hash() const { return model->Hash(); }
    bool IsEmpty() const { return dynamic_cast<const EmptyKeyModel*>(model.get()) != nullptr; }
    // The value held; std::bad_cast when the key is empty or holds another type.
    template <typename T>
    const T& Get() const {
        return dynamic_cast<const Model<T>&>(*model).Value();
    }
    friend bool operator==(const AnyKey& a, const AnyKey& b) { return a.model->Equals(*b.model); }
    friend bool operator!=(const AnyKey& a, const AnyKey& b) { return !(a == b); }

private:
    std::unique_ptr<Concept> model;  // never null: keys are copied, never moved from
};

}  // namespace tessel

template <>
struct std::hash<tessel::AnyKey> {
    std::size_t operator()(const tessel::AnyKey& key) const { return static_cast<std::size_t>(key.Hash()); }
};
