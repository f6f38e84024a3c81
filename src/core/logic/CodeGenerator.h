#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mt {

class ModuleRegistry;
class SharedCommand;

/// A developer's tool: writes typed wrappers that run commands by their codes, on a core named `SL`.
namespace CodeGenerator {

/// The source text for each module, under its simple name.
std::map<std::string, std::string> GenerateCodeForSharedCommands(const ModuleRegistry& registry);
std::string GenerateClassForSharedLogicModule(std::string_view name,
                                              const std::map<int, const SharedCommand*>& commandsByCode);

} // namespace CodeGenerator
} // namespace mt
