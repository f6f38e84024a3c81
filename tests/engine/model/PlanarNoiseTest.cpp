/*
 * Checks the noise maps against small hand-made rows and against each other. Normalize works in
 * place on a FloatMap, so its cases compare exact results. PlanarNoise has no known values to
 * match, so its tests compare whole maps made with equal, different or added settings, and look at
 * what is left when it is refused or stopped.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/model/PlanarNoise.h"

namespace mt::test {
namespace {

FloatMap Row(std::initializer_list<float> values) {
    FloatMap map({static_cast<int>(values.size()), 1});
    std::ranges::copy(values, map.Values().begin());
    return map;
}

// In the second row 3 is the least and 7 the greatest, so 5 becomes (5 - 3) / (7 - 3) = 0.5.
TEST(PlanarNoise, NormalizingStretchesToZeroAndOneAndFlattensAFlatMap) {
    const std::pair<FloatMap, std::vector<float>> cases[] = {
        {Row({-2, 0, 2}), {0, 0.5f, 1}},
        {Row({3, 7, 5, 3}), {0, 1, 0.5f, 0}},
        // No range to stretch: an even map, not one of NaNs.
        {Row({0.4f, 0.4f, 0.4f}), {0, 0, 0}},
        {Row({-1}), {0}},
    };
    // Taken by value, since Normalize writes into the map and the cases are const.
    for (auto [map, expected] : cases) {
        Normalize(map);
        EXPECT_THAT(map.Values(), testing::Pointwise(testing::FloatEq(), expected));
    }
    FloatMap empty;
    Normalize(empty);
    EXPECT_TRUE(empty.Values().empty());
}

TEST(PlanarNoise, TheSameSettingsGiveTheSameMapAndTheCellsAddTheirSteps) {
    const PerlinNoise perlin{.frequency = 2, .lacunarity = 2, .persistence = 0.5f, .octaves = 3, .seed = 4};
    const FloatMap gradients = PlanarNoise({64, 48}, perlin);
    ASSERT_EQ(gradients.Size(), IVec2(64, 48));
    EXPECT_EQ(gradients, PlanarNoise({64, 48}, perlin));
    EXPECT_NE(gradients, PlanarNoise({64, 48}, {.frequency = 2, .lacunarity = 2, .octaves = 3, .seed = 5}));
    for (const float value : gradients.Values()) EXPECT_TRUE(std::isfinite(value) && std::abs(value) < 2) << value;

    // Cells without any displacement add nothing.
    EXPECT_EQ(PlanarNoise({64, 48}, perlin, CellNoise{.frequency = 2, .displacement = 0, .seed = 4}), gradients);
    const FloatMap summed = PlanarNoise({64, 48}, perlin, CellNoise{.frequency = 2, .displacement = 1, .seed = 4});
    float largest = 0;
    for (size_t i = 0; i < summed.Values().size(); ++i)
        largest = std::max(largest, std::abs(summed.Values()[i] - gradients.Values()[i]));
    EXPECT_GT(largest, 0.05f);
}

TEST(PlanarNoise, OctavesOutOfRangeAreRefused) {
    for (const int octaves : {0, 31}) EXPECT_THROW(PlanarNoise({4, 4}, {.octaves = octaves}), std::exception);
}

TEST(PlanarNoise, AStopLeavesTheRestOfTheMapAlone) {
    std::stop_source stop;
    stop.request_stop();
    // The stop is requested before the call, so no value is written and the map keeps its zeros.
    const FloatMap map = PlanarNoise({16, 16}, {.frequency = 3, .seed = 2}, {}, stop.get_token());
    EXPECT_THAT(map.Values(), testing::Each(0.0f));
}

} // namespace
} // namespace mt::test
