/*
 * Refuses a call whose command was bound without a runner, or whose argument count differs, before
 * the module is touched.
 */
#include "core/logic/SharedCommand.h"

namespace mt {

Bytes SharedCommand::Run(Module& module, PackedValue arguments) const {
    if (!_run) throw Error("{} takes an argument that cannot be encoded", _name);
    if (arguments.ItemCount() != _parameterTypes.size())
        throw Error("{} takes {} arguments, not {}", _name, _parameterTypes.size(), arguments.ItemCount());
    return _run(module, arguments);
}

} // namespace mt
