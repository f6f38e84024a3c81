/*
 * Moves the player as a person would, by mouse and keyboard input. Each turn is worked out from
 * where the eyes are and where they point, then converted to mouse movement with the sensitivity
 * setting. Walking holds W down and steers along a navigation path, and the overloads for nodes
 * reduce to those for points.
 */
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "services/settings/SettingsController.h"
#include "support/Game.h"

namespace mt::test {
namespace {

constexpr float DegreesPerPixelAndSetting = 0.03f;
constexpr float WaypointRadius = 0.5f;
constexpr float Stride = 2;
constexpr int PatienceInFrames = 4 * Driver::FramesPerSecond;

Node& Eyes() { return FindPlayer()->Require<FirstPersonControl>().CameraParent(); }

float GroundDistanceTo(Vec3 point) { return glm::length(Flat(point - Eyes().Position())); }

/// Degrees to the right and up.
Vec2 TurnToward(Vec3 point) {
    const Vec3 wanted = EulerAngles(LookRotation(point - Eyes().Position()));
    const Vec3 present = Eyes().Angles();
    // The pitch changes sign because the result counts upward as positive.
    return {DeltaAngle(present.y, wanted.y), -DeltaAngle(present.x, wanted.x)};
}

// At a setting of 2, a pixel turns the view by 0.06 degrees, so 30 degrees take 500 pixels.
Vec2 MouseMovement(Vec2 turn) {
    return turn / (DegreesPerPixelAndSetting * SettingsController::GetSettingsByType(SettingsType::Sensetivity));
}

} // namespace

void Game::TurnTo(Vec3 point) { Look(MouseMovement(TurnToward(point))); }

void Game::LookAt(Vec3 point) {
    // The remaining angle is measured afresh after each turn. Yaw and pitch count together: 0.6
    // degrees off in both gives 0.85 and passes, 0.8 in both gives 1.13 and does not.
    for (int attempt = 0; attempt < 10; ++attempt) {
        TurnTo(point);
        if (glm::length(TurnToward(point)) < 1) return;
    }
    throw Error("the player cannot look at ({}, {}, {})", point.x, point.y, point.z);
}

void Game::LookAt(const Node& node) {
    const Ref<Collider> collider = node.Get<Collider>();
    LookAt(collider ? collider->GetBounds().Center() : node.Position());
}

void Game::WalkTo(Vec3 point, float within, const std::function<bool()>& givesUp) {
    const Tracked requester;
    std::optional<NavPath> path;
    Navigation::RequestPath(&requester, FindPlayer()->Position(), point, [&](const NavPath& found) { path = found; });
    WaitUntil([&] { return path.has_value(); });
    // With the target itself at the end, the path has an entry to steer for even if the one found
    // was empty.
    path->push_back(point);

    const Ref<Node> walker = FindPlayer();
    Input::Send(InputEvents::KeyDown{Key::W});
    size_t next = 0;
    // Patience lasts while the player gets on, to the next waypoint or a stride further along a long leg.
    Vec3 progress = walker->Position();
    // Returning does not prove arrival: the loop also ends quietly when the walker is gone or
    // `givesUp` says so. Only running out of patience throws.
    for (int patience = PatienceInFrames; walker && GroundDistanceTo(point) > within && !(givesUp && givesUp());
         --patience) {
        if (patience == 0) {
            const Vec3 place = walker->Position();
            throw Error("the player is stuck at ({}, {}, {})", place.x, place.y, place.z);
        }
        // Several close waypoints can be passed in one frame, but the last is never skipped, so
        // `next` stays a valid index.
        for (; next + 1 < path->size() && GroundDistanceTo((*path)[next]) < WaypointRadius; ++next)
            patience = PatienceInFrames;
        if (glm::length(Flat(walker->Position() - progress)) > Stride) {
            progress = walker->Position();
            patience = PatienceInFrames;
        }
        const Vec3 waypoint = (*path)[next];
        // The waypoint is lifted to eye height, which keeps the view level while walking.
        Send(InputEvents::Look{MouseMovement(TurnToward({waypoint.x, Eyes().Position().y, waypoint.z}))});
    }
    Send(InputEvents::KeyUp{Key::W});
}

void Game::WalkTo(const Node& node, float within) {
    WalkTo(node.Position(), within);
    LookAt(node);
}

} // namespace mt::test
