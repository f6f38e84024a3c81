#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rules/Ports.h"

// What the host shows the player and the scenes it asks for, which stand above it. The floors above the host use the
// scene port too. Each does nothing until it is connected.

namespace mt {

class SharedLogicCore;
class TessarySharedLogic;

class DialogPort {
public:
    using Action = std::function<void()>;

    /// The answer that Esc gives: the one that writes nothing and leaves things as they are.
    enum class WayOut { No, Yes };

    virtual ~DialogPort() = default;

    /// Texts are given localized; an empty `noButton` hides the second button, and leaves "yes" the way out.
    virtual void Show(std::string_view /*title*/, std::string_view /*description*/, std::string_view /*yesButton*/,
                      Action /*yes*/ = {}, std::string_view /*noButton*/ = {}, Action /*no*/ = {},
                      WayOut /*wayOut*/ = WayOut::No) {}
    /// So that the next `Show` is not dropped while an earlier dialog is still there.
    virtual void CloseCurrent() {}
    /// Lets the player choose between the game on this device and the other account's.
    virtual void ChooseSave(SharedLogicCore& /*device*/, SharedLogicCore& /*other*/, bool /*connectionToGP*/,
                            Action /*keep*/, Action /*take*/) {}
    /// A small notice, already localized.
    virtual void Notify(std::string /*text*/) {}
    /// Shows, while the game starts, how far the host has got with the server.
    virtual void WatchStartUp(TessarySharedLogic& /*host*/) {}
};

class ScenePort {
public:
    virtual ~ScenePort() = default;

    virtual void Load(std::string_view /*scene*/) {}
    /// Drops the game and starts again from the loading scene.
    virtual void FullReload() {}
};

namespace Ports {
inline Port<DialogPort> Dialogs;
inline Port<ScenePort> Scenes;
} // namespace Ports

} // namespace mt
