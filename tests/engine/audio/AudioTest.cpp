/*
 * Checks sounds both by what a loopback device mixes and by what the game reports as playing.
 * Sounds, playlists and an empty scene are provided as resources, and each started sound is
 * recorded by name. With a device, a helper lets the game update and measures the mixed output for
 * each ear. Without one, sounds still run their course in game frames, which lets the timing tests
 * go without any mixing.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaylistPlayer.h"
#include "engine/base/Resources.h"
#include "engine/render/Camera.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

class Sounds : public testing::Test, public Tracked {
protected:
    Sounds() {
        // Beep lasts half a second and allows two voices at a time; Hum loops until something ends
        // it.
        Resources::Provide("Sounds/Beep", R"({"range": [2, 30], "voices": 2, "layers": [{"length": 0.5}]})");
        Resources::Provide("Sounds/Hum",
                           R"({"range": [2, 30], "loop": 0.5, "layers": [{"length": 0.5, "release": 0}]})");
        Resources::Provide("Playlists/Two", R"({"tracks": ["Beep", "Hum"], "pause": 1, "fade": 0})");
        Resources::Provide("Scenes/Other", "{}");
        Audio::Started().Add(this, [this](const std::string& name) { started.push_back(name); });
    }

    /// How loud the left and the right ear find the next moment.
    Vec2 Listen(AudioDevice& device) {
        // Synthesis must be finished or the mix could still be silent. The frames then pass new
        // positions and volumes on to the device.
        device.FinishSynthesis();
        game.Frames(3);
        // This first stretch is thrown away, so that a level still changing does not blur the
        // measurement.
        device.Mix(0.05f);
        const std::vector<Vec2> frames = device.Mix(0.05f);
        Vec2 energy;
        for (const Vec2& frame : frames) energy += frame * frame;
        // The root mean square for each ear, with x for the left and y for the right.
        return glm::sqrt(energy / float(frames.size()));
    }
    float Loudness(AudioDevice& device) { return glm::length(Listen(device)); }

    Driver game;
    Node& node = Node::Create("Speaker");
    std::vector<std::string> started;
};

TEST_F(Sounds, FadeWithDistanceAndComeFromTheirSide) {
    AudioDevice device(AudioDevice::Output::Loopback);
    Node& ears = Node::Create("Ears");
    ears.Add<Camera>();
    ears.SetPosition({100, 0, 0});
    Audio::PlayOn("Hum", node);

    node.SetPosition({100, 0, 2});
    const float near = Loudness(device);
    EXPECT_GT(near, 0.2f);
    node.SetPosition({100, 0, 8});
    // Loudness falls with distance from the near end of the range: 2 / 8 = 0.25. At 31 the node is
    // past the far end, 30, and silent.
    EXPECT_NEAR(Loudness(device) / near, 0.25f, 0.05f);
    node.SetPosition({100, 0, 31});
    EXPECT_LT(Loudness(device), 1e-4f);

    node.SetPosition({104, 0, 0});
    const Vec2 fromTheRight = Listen(device);
    EXPECT_GT(fromTheRight.y, fromTheRight.x * 1.5f);
    // The speaker stays put; turning the listener round moves it from the right ear to the left.
    ears.SetAngles({0, 180, 0});
    const Vec2 fromTheLeft = Listen(device);
    EXPECT_GT(fromTheLeft.x, fromTheLeft.y * 1.5f);
}

TEST_F(Sounds, TheMusicVolumeReachesMusicAloneAndTheMasterVolumeAll) {
    AudioDevice device(AudioDevice::Output::Loopback);
    node.Add<PlaylistPlayer>().Play("Two");
    const float full = Loudness(device);
    Audio::SetMusicVolume(0.5f);
    EXPECT_NEAR(Loudness(device) / full, 0.5f, 0.05f);
    // With the music silenced, whatever is heard comes from Hum, which must not be affected by the
    // music volume.
    Audio::SetMusicVolume(0);
    Audio::Play("Hum");
    EXPECT_NEAR(Loudness(device) / full, 1, 0.05f);
    Audio::SetMasterVolume(0);
    EXPECT_LT(Loudness(device), 1e-4f);
}

TEST_F(Sounds, AVoiceEndsWithItsSoundOrItsDevice) {
    {
        AudioDevice device(AudioDevice::Output::Loopback);
        Audio::PlayOn("Beep", node);
        Audio::PlayOn("Hum", node);
        Listen(device);
        // A second of mixing outlasts Beep's half second. The frame after it lets the game learn
        // that the voice has ended.
        device.Mix(1);
        game.Frames(1);
        EXPECT_FALSE(Audio::IsPlaying("Beep", node));
        EXPECT_TRUE(Audio::IsPlaying("Hum", node));
        // Nothing waits for this request, so the device is destroyed right after being asked for
        // new work.
        Audio::Prepare("Music/Lagoon");
    }
    game.Frames(1);
    // Hum would loop on, but its voice goes with the device.
    EXPECT_FALSE(Audio::IsPlaying("Hum", node));
}

TEST_F(Sounds, OnlyAShortSoundFromNowhereOutlastsTheScene) {
    AudioDevice device(AudioDevice::Output::Loopback);
    // These three end with the scene for different reasons: the first loops, the second belongs to
    // a node and the third has a place. The Beep played further down has none of these ties and is
    // heard in the next scene.
    Audio::Play("Hum");
    Audio::PlayOn("Hum", node);
    Audio::PlayAt("Beep", {});
    EXPECT_GT(Loudness(device), 0.2f);
    Scene::Load("Other");
    game.Frames(1);
    EXPECT_LT(Loudness(device), 1e-4f);
    Audio::Play("Beep");
    Scene::Load("Other");
    game.Frames(1);
    EXPECT_GT(Loudness(device), 0.2f);
}

TEST_F(Sounds, TakeTheirTimeWithoutADevice) {
    // Sounds must end even while game time stands still: Beep is there after 0.4 seconds and gone
    // after 0.6.
    Time::SetScale(0);
    Audio::PlayOn("Beep", node);
    Audio::PlayOn("Hum", node);
    game.Seconds(0.4f);
    EXPECT_TRUE(Audio::IsPlaying("Beep", node));
    game.Seconds(0.2f);
    EXPECT_FALSE(Audio::IsPlaying("Beep", node));
    EXPECT_TRUE(Audio::IsPlaying("Hum", node));
    Audio::Stop("Hum", node);
    EXPECT_FALSE(Audio::IsPlaying("Hum", node));

    // The expectation has to be set before the call that logs. A sound that is not found is not
    // announced as started either.
    ExpectLoggedError("Sounds/Nothing");
    Audio::Play("Nothing");
    EXPECT_THAT(started, ElementsAre("Beep", "Hum"));
}

TEST_F(Sounds, OneTooManyCutsTheOldest) {
    Node& other = Node::Create("Other");
    Audio::PlayOn("Beep", node);
    Audio::PlayOn("Beep", other);
    EXPECT_TRUE(Audio::IsPlaying("Beep", node));
    // Beep allows two voices, so the third start ends the one on the first node, wherever the new
    // one plays.
    Audio::Play("Beep");
    EXPECT_FALSE(Audio::IsPlaying("Beep", node));
    EXPECT_TRUE(Audio::IsPlaying("Beep", other));
}

TEST_F(Sounds, ASourcePlaysWhileItIsEnabled) {
    Resources::Provide("Fire",
                       R"({"components": {"AudioSource": {"clip": "Beep", "loop": true, "playOnEnable": true}}})");
    auto& source = Instantiate<AudioSource>("Fire");
    // Four times the length of Beep, so it is still playing only because the source loops it.
    game.Seconds(2);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    // Disabling has stopped the loop, and a disabled source must not start anything new.
    source.PlayOnce(source.clip);
    EXPECT_FALSE(Audio::IsPlaying("Beep", source.Owner()));
}

TEST_F(Sounds, APlaylistGoesRoundWithPauses) {
    node.Add<PlaylistPlayer>().Play("Two");
    // Beep ends at 0.5 and the pause lasts until 1.5, so Hum has not begun at 1.3. Hum then plays
    // from 1.5 to 2 and Beep returns at 3, before the node is destroyed at 3.3. After that no
    // further track may start.
    game.Seconds(1.3f);
    EXPECT_THAT(started, ElementsAre("Beep"));
    game.Seconds(2);
    node.Destroy();
    game.Seconds(5);
    EXPECT_THAT(started, ElementsAre("Beep", "Hum", "Beep"));
}

} // namespace
} // namespace mt::test
