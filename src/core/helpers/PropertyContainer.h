#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/base/OrderedMap.h"

namespace mt {

using PropertyValue = std::variant<bool, int64_t, float, double, std::string>;
using PropertyMap = OrderedMap<std::string, PropertyValue>;

namespace detail {

bool PropertyToBool(const PropertyValue& value);
int64_t PropertyToInteger(const PropertyValue& value);
double PropertyToReal(const PropertyValue& value);
std::string PropertyToText(const PropertyValue& value);
[[noreturn]] void FailProperty(const PropertyValue& value, std::string_view wanted);

} // namespace detail

/// Values by name. Numbers, text and truth values convert into each other as they are read: the text "100" is also the
/// float 100, and 2.5 is the integer 2, since halves go to the even neighbour.
class IPropertyContainer {
public:
    virtual ~IPropertyContainer() = default;

    virtual const PropertyMap& Properties() const = 0;
    virtual void SetProperty(std::string_view key, PropertyValue value) = 0;
    virtual void RemoveProperty(std::string_view key) = 0;

    bool ContainsProperty(std::string_view key) const { return Properties().contains(key); }

    /// Zero or empty when the key is missing. Throws when the value cannot be a `T`.
    template <class T>
    T GetProperty(std::string_view key) const {
        const PropertyValue* value = Find(Properties(), key);
        if (!value) return T();
        if constexpr (std::same_as<T, bool>) {
            return detail::PropertyToBool(*value);
        } else if constexpr (std::integral<T>) {
            const int64_t number = detail::PropertyToInteger(*value);
            if (!std::in_range<T>(number)) detail::FailProperty(*value, TypeName<T>());
            return static_cast<T>(number);
        } else if constexpr (std::floating_point<T>) {
            return static_cast<T>(detail::PropertyToReal(*value));
        } else {
            return detail::PropertyToText(*value);
        }
    }
};

class PropertyContainer final : public IPropertyContainer {
public:
    PropertyContainer() = default;
    explicit PropertyContainer(PropertyMap properties) : _properties(std::move(properties)) {}

    const PropertyMap& Properties() const override { return _properties; }
    void SetProperty(std::string_view key, PropertyValue value) override;
    void RemoveProperty(std::string_view key) override;

private:
    PropertyMap _properties;
};

namespace PropertyExtensions {

/// A text with a comma in it is a JSON array; any other value is a list of one.
template <class T>
std::vector<T> GetList(const IPropertyContainer& container, std::string_view id) {
    const auto text = container.GetProperty<std::string>(id);
    if (text.empty()) return {};
    if (text.find(',') == std::string::npos) return {container.GetProperty<T>(id)};
    return Parse<std::vector<T>>(Json::Parse(text, id));
}

} // namespace PropertyExtensions
} // namespace mt
