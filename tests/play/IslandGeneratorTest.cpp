#include <thread>

#include "engine/physics/Physics.h"
#include "support/Game.h"
#include "world/generation/IslandObjectsGenerator.h"

namespace mt::test {
namespace {

TEST(IslandGeneratorTest, TheDeveloperSceneGrowsAnIslandWithThingsStandingOnIt) {
    Game game({.scene = "Dev/IslandGenerator", .developer = true});
    const Ref<Node> generator = Scene::Top().Find("Generator");
    ASSERT_TRUE(generator);
    const auto groups = [&] {
        std::vector<Ref<Node>> found;
        for (const char* name : {"Palms/Palms", "Bushes/Bushes", "Rocks/Rocks"})
            if (const Ref<Node> group = generator->Find(name)) found.push_back(group);
        return found;
    };
    // The frames run far ahead of the clock on the wall, while the workers take the time that they need.
    game.WaitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return groups().size() == 3;
        },
        1800);

    for (const Ref<Node>& group : groups()) {
        ASSERT_GT(group->ChildCount(), 0) << group->Path();
        for (const Ref<Node>& object : group->Children()) {
            const auto ground =
                Physics::Raycast({object->Position() + Axis::Up * 5.0f, -Axis::Up}, 20, LayerMask::Of({"Ground"}));
            ASSERT_TRUE(ground) << object->Path();
            // Sunk in by the generator's offset, and standing above the sea.
            EXPECT_NEAR(object->Position().y, ground->point.y, 0.5f) << object->Path();
            EXPECT_GT(object->Position().y, 5) << object->Path();
        }
    }
    Shot("island_generator");
}

} // namespace
} // namespace mt::test
