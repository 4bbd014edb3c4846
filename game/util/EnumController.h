#pragma once
// The game's shared enumerations, and the table of constants behind each of them.
//
// The numeric values are fixed: level files, the preference store and the game data file may hold
// them, so a constant never changes its value and new constants go at the end.
//
// Every enumeration that EnumExtension works on has an EnumInfo<T> specialisation listing its
// constants: value, name (spelled as in the declaration) and an optional display text. To add an
// enumeration, declare it and add a specialisation like the ones below; EnumExtension checks at
// compile time that the list is not empty and that no name appears twice.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

// Holds nothing; the shared enumerations are declared beside it.
class EnumController {};

enum class PoolType : int32_t {
    Default = 0,
};

enum class ParticleType : int32_t {
    ObjectChoised = 0,
    PacketClosed = 1,
    ProductsOnTable = 2,
    EarnedMoney = 3,
};

// Kept for the game's fixed interface: the packing game has no upgrades.
enum class UpgradeType : int32_t {
    FireRange = 0,
    FireRate = 1,
    Income = 2,
};

// Product kind.
enum class ProductType : int32_t {
    HeadPhone = 0,
    NailPolish = 1,
    Lipstick = 2,
    Necklace = 3,
    Phone = 4,
    Ring = 5,
    Notebook = 6,
    Laptop = 7,
    Cream = 8,
};

// Product colour. A colour chooser's position in its group is its colour.
enum class LevelOrderColorType : int32_t {
    Blue = 0,
    Green = 1,
    Orange = 2,
    Yellow = 3,
};

// States of the player character's animator.
enum class AnimationType : int32_t {
    Idle = 0,
    Running = 1,
    Idle2 = 2,
    RunAndFire = 3,
    Die = 4,
    Dance1 = 5,
    Dance2 = 6,
};

// One declared constant. `description` is the text shown to the player in place of the name, when
// the constant has one.
template <typename T>
struct EnumConstant {
    T value;
    std::string_view name;
    std::optional<std::string_view> description;
};

template <typename T>
constexpr EnumConstant<T> MakeEnumConstant(T value, std::string_view name) {
    return EnumConstant<T>{value, name, std::nullopt};
}

template <typename T>
constexpr EnumConstant<T> MakeEnumConstant(T value, std::string_view name, std::string_view description) {
    return EnumConstant<T>{value, name, description};
}

// Specialise with `static constexpr std::array<EnumConstant<T>, N> constants`, in declaration order.
template <typename T>
struct EnumInfo;

// An enumeration whose constants are listed in an EnumInfo specialisation.
template <typename T>
concept Enumeration = std::is_enum_v<T> && requires {
    { EnumInfo<T>::constants.size() } -> std::convertible_to<std::size_t>;
    { EnumInfo<T>::constants[0] } -> std::convertible_to<const EnumConstant<T>&>;
};

template <>
struct EnumInfo<PoolType> {
    static constexpr std::array constants{
        MakeEnumConstant(PoolType::Default, "Default"),
    };
};

template <>
struct EnumInfo<ParticleType> {
    static constexpr std::array constants{
        MakeEnumConstant(ParticleType::ObjectChoised, "ObjectChoised"),
        MakeEnumConstant(ParticleType::PacketClosed, "PacketClosed"),
        MakeEnumConstant(ParticleType::ProductsOnTable, "ProductsOnTable"),
        MakeEnumConstant(ParticleType::EarnedMoney, "EarnedMoney"),
    };
};

template <>
struct EnumInfo<UpgradeType> {
    static constexpr std::array constants{
        MakeEnumConstant(UpgradeType::FireRange, "FireRange"),
        MakeEnumConstant(UpgradeType::FireRate, "FireRate"),
        MakeEnumConstant(UpgradeType::Income, "Income"),
    };
};

template <>
struct EnumInfo<ProductType> {
    static constexpr std::array constants{
        MakeEnumConstant(ProductType::HeadPhone, "HeadPhone", "Headphone"),
        MakeEnumConstant(ProductType::NailPolish, "NailPolish", "Nail Polish"),
        MakeEnumConstant(ProductType::Lipstick, "Lipstick", "Lipstick"),
        MakeEnumConstant(ProductType::Necklace, "Necklace", "Necklace"),
        MakeEnumConstant(ProductType::Phone, "Phone", "Phone"),
        MakeEnumConstant(ProductType::Ring, "Ring", "Ring"),
        MakeEnumConstant(ProductType::Notebook, "Notebook", "Notebook"),
        MakeEnumConstant(ProductType::Laptop, "Laptop", "Laptop"),
        MakeEnumConstant(ProductType::Cream, "Cream", "Cream"),
    };
};

template <>
struct EnumInfo<LevelOrderColorType> {
    static constexpr std::array constants{
        MakeEnumConstant(LevelOrderColorType::Blue, "Blue"),
        MakeEnumConstant(LevelOrderColorType::Green, "Green"),
        MakeEnumConstant(LevelOrderColorType::Orange, "Orange"),
        MakeEnumConstant(LevelOrderColorType::Yellow, "Yellow"),
    };
};

template <>
struct EnumInfo<AnimationType> {
    static constexpr std::array constants{
        MakeEnumConstant(AnimationType::Idle, "Idle"),
        MakeEnumConstant(AnimationType::Running, "Running"),
        MakeEnumConstant(AnimationType::Idle2, "Idle2"),
        MakeEnumConstant(AnimationType::RunAndFire, "RunAndFire"),
        MakeEnumConstant(AnimationType::Die, "Die"),
        MakeEnumConstant(AnimationType::Dance1, "Dance1"),
        MakeEnumConstant(AnimationType::Dance2, "Dance2"),
    };
};
