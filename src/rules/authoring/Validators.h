#pragma once

#include <memory>
#include <string_view>
#include <vector>

// For the exporter of the design spreadsheet; the game itself never calls them.

namespace mt {

/// Whether a cell's text may be exported.
class IValidatior {
public:
    virtual ~IValidatior() = default;
    virtual bool IsValid(std::string_view text) const = 0;
};

/// Valid unless the text holds "ª".
class LocalizationValidator : public IValidatior {
public:
    bool IsValid(std::string_view text) const override { return text.find("\u00AA") == std::string_view::npos; }
};

/// Asks in order, and stops at the first that objects.
class CompositeValidator : public IValidatior {
public:
    explicit CompositeValidator(std::vector<std::shared_ptr<const IValidatior>> validators)
        : _validators(std::move(validators)) {}

    bool IsValid(std::string_view text) const override {
        for (const auto& validator : _validators)
            if (!validator->IsValid(text)) return false;
        return true;
    }

private:
    std::vector<std::shared_ptr<const IValidatior>> _validators;
};

} // namespace mt
