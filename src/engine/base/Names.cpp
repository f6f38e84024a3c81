/*
 * Turns what the compiler knows of types and enums into readable names: type names are demangled
 * and stripped, and enum members are read out of a function signature's text.
 */
#include "engine/base/Names.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/Text.h"

namespace mt {
namespace {

// The search ends at the first `<`, so colons inside template arguments do not count:
// `A::Box<B::C>` gives `Box<B::C>`.
std::string_view LastSegment(std::string_view name) {
    const size_t colon = name.rfind(':', name.find('<'));
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

std::string QualifiedName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    return ReplaceAll(ReplaceAll(readable ? readable.get() : type.name(), "mt::", ""), "(anonymous namespace)::", "");
}

std::string SimpleName(const std::type_info& type) { return std::string(LastSegment(QualifiedName(type))); }

std::vector<EnumMember> detail::ParseEnumMembers(std::string_view signature, int first) {
    // The list looks like "Values = {Fruit::Apple, (Fruit)1}]", with angle brackets under Clang.
    signature.remove_prefix(signature.find("= ") + 3);
    signature.remove_suffix(2);

    std::vector<EnumMember> members;
    int value = first;
    for (const std::string_view entry : Split(signature, ',')) {
        const std::string_view name = entry.substr(entry.find_last_of(":) ") + 1);
        // A cast such as `(Fruit)-1` is cut to `-1` and skipped, but still counts: in `(Fruit)-1,
        // Fruit::Apple` from -1, Apple gets 0.
        if (name.find_first_of("-0123456789") != 0) members.push_back({value, std::string(name)});
        ++value;
    }
    return members;
}

} // namespace mt
