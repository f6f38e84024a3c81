/*
 * Turns one resource into captioned pictures, choosing the way by its path: icons are rasterised,
 * sounds drawn as waveforms, scenes and UI captured as screens, and the rest photographed from one
 * or more sides. DrawSubject resets the global state first, so one subject leaves nothing behind
 * for the next. Things and screens then run for a while before the camera is set up. Sounds can be
 * encoded as WAV files too.
 */
#include "Subjects.h"

#include "app/Application.h"
#include "app/Ports.h"
#include "core/SharedTime.h"
#include "engine/audio/Synthesizer.h"
#include "engine/base/Resources.h"
#include "engine/model/Model.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "host/Game.h"
#include "rules/save/ConcreteSLCreater.h"
#include "services/localization/GameLocalization.h"
#include "services/settings/SettingsController.h"

namespace mt {
namespace {

// Angles in degrees. An empty name marks the side that carries the thing's title instead.
struct Side {
    const char* name;
    float pitch;
    float yaw;
};

// Things face +Z, so their front is seen by a camera that is turned half round.
constexpr std::array<Side, PreviewOptions::MostViews> Sides{
    {{"", 20, 215}, {"front", 4, 180}, {"right", 4, 270}, {"from behind", 20, 35}, {"left", 4, 90}, {"top", 89, 0}}};

// Cuts off the first folder only: "Sounds/A/B" gives "A/B". Without a slash, find gives npos,
// which plus one is 0, so the whole path comes back.
std::string_view AfterFolder(std::string_view path) { return path.substr(path.find('/') + 1); }

std::string NameIn(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// Templates show texts and read the rules. This game has no server, and is never saved.
void BeginNewGame() {
    ConnectPorts();
    GameLocalization::ChangeLanguage(SettingsController::Language());
    // Feeds the clock with the machine's own time, in place of a server's answer.
    SharedTime::SyncTime(SharedTime::MakeSyncData(SharedTime::GetTimestamp(false)), SharedTime::GetTicks());
    SetCurrentGame(ConcreteSLCreater::CreateNewSharedLogic());
}

// Steps at 30 frames a second: half a second is 15 frames. Even zero seconds gives one frame, so
// that things get to start.
void Settle(float seconds) {
    constexpr float step = 1.0f / 30;
    for (int frame = std::max(RoundToInt(seconds / step), 1); frame > 0; --frame) Frame::Step(step);
}

Bounds BoundsOfAll() {
    Bounds bounds;
    for (const auto& renderer : Scene::FindAll<MeshRenderer>()) bounds.Add(renderer->WorldBounds());
    // With nothing to see, a cube of side 2 at the origin gives Aim something to frame.
    return bounds.IsEmpty() ? Bounds{Vec3(-1), Vec3(1)} : bounds;
}

// The other cameras are disabled so that the new one is the view that gets captured.
Camera& TakeOverTheView() {
    for (const auto& camera : Camera::All()) camera->SetEnabled(false);
    return Node::Create("Preview camera").Add<Camera>();
}

// Backs the camera off until the sphere round the bounds just touches the cone of view. For a
// radius of 1 and a field of 30 degrees that is 1 / sin(15) = 3.86.
void Aim(Camera& camera, const Bounds& bounds, const Side& side) {
    // The floor keeps the distance above zero for a thing without size.
    const float radius = std::max(glm::length(bounds.Size()) / 2, 0.01f);
    const float distance = radius / std::sin(Radians(camera.fieldOfView / 2));
    const Quat rotation = Euler(side.pitch, side.yaw, 0);
    camera.Owner().SetPose({bounds.Center() - rotation * Axis::Forward * distance, rotation});
    camera.nearClip = distance / 20;
    camera.farClip = std::max(distance * 4, 1000.0f);
    // Shadows are spent only on the depth that the sphere takes up.
    camera.shadowRange = Vec2(distance - radius, distance + radius);
}

std::vector<Tile> DrawThing(const std::string& path, const PreviewOptions& options, Renderer& renderer) {
    if (path.starts_with("Models/"))
        Node::Create("Model").Add<Model>().Show(path);
    else
        Instantiate(path).SetActive(true);
    // Runs before measuring, as things may grow or move in their first frames. The bounds are then
    // taken once, so all sides are drawn to the same scale.
    Settle(options.seconds);
    const Bounds bounds = BoundsOfAll();
    Camera& camera = TakeOverTheView();
    camera.fieldOfView = 30;
    camera.backdrop = Backdrop::Color;
    camera.backdropColor = Color::Hex(0x9DB8C4);

    std::vector<Tile> tiles;
    const Vec3 size = bounds.Size();
    // Needs between 1 and MostViews views, which the command line checks.
    for (const Side& side : std::span(Sides).first(size_t(options.views))) {
        Aim(camera, bounds, side);
        // The light keeps its place over the camera's shoulder, so that no side is seen in the dark.
        Graphics::SetGlobal("_lightMain", Euler(0, side.yaw, 0) * Normalized(Vec3(-0.5f, 0.8f, -0.6f)));
        const std::string title = fmt::format("{}  {:.3g} x {:.3g} x {:.3g} m", NameIn(path), size.x, size.y, size.z);
        const int usual = options.views > 1 ? 400 : 270;
        // A size of 0 means none was asked for: tiles are then 400 wide with several views, 270
        // with one.
        tiles.push_back({renderer.Capture(IVec2(options.size ? options.size : usual)), *side.name ? side.name : title});
    }
    return tiles;
}

Tile DrawScreen(const std::string& path, const PreviewOptions& options, Renderer& renderer) {
    if (path.starts_with("Scenes/"))
        Scene::Open(AfterFolder(path));
    else
        Instantiate(path, Node::Create("Canvas").Add<Canvas>().Owner()).SetActive(true);
    Settle(options.seconds);
    // A chosen viewpoint overrides the scene's camera. Failing both, the whole is framed from 30
    // degrees above.
    if (options.from) {
        Node& eye = TakeOverTheView().Owner();
        eye.SetPosition(*options.from);
        eye.LookAt(options.at);
    } else if (!Camera::Main()) {
        Aim(TakeOverTheView(), BoundsOfAll(), {"", 30, 0});
    }
    Bitmap picture = renderer.Capture(options.screen);
    // Read after the capture, so that the figures are those of this picture.
    const RenderStatistics& cost = renderer.Statistics();
    return {std::move(picture), fmt::format("{}  {} draw calls, {} triangles", path, cost.drawCalls, cost.triangles)};
}

Tile DrawSound(const std::string& path, int width) {
    const SoundPtr sound = SoundRecipe::Load(AfterFolder(path));
    const std::vector<int16_t> samples = Synthesize(*sound, 0).samples;
    // A width of 540 gives a middle of 90 and a height of 181, one row of which is the centre
    // line.
    const int middle = width / 6;
    Bitmap picture({width, 2 * middle + 1});
    for (size_t i = 0; i < samples.size(); ++i) {
        const int x = int(i * size_t(width) / samples.size());
        // The lowest sample, -32768, lands on 90 + 90 = 180, the last row, and the highest on row
        // 1.
        const int y = middle - samples[i] * middle / 32768;
        // Many samples share a column. Each fills from the centre line to its own height, so the
        // column ends up showing the largest swing both ways.
        for (int row = std::min(y, middle); row <= std::max(y, middle); ++row) picture.At(x, row) = {28, 189, 134, 255};
    }
    return {std::move(picture), fmt::format("{}  {:.2f} s{}", sound->name, sound->length, sound->loop ? " loop" : "")};
}

} // namespace

// The size and quality are set after the reset, which would otherwise undo them. Icons and sounds
// return before a game is begun, as they need none, and models skip it too.
std::vector<Tile> DrawSubject(const std::string& path, const PreviewOptions& options, Renderer& renderer) {
    ResetGlobals();
    RegisterGameComponents();
    Screen::SetSize(options.screen);
    Graphics::SetQuality(options.quality);
    if (const auto svg = Resources::TryLoadText(path, ".svg"))
        return {{Bitmap::FromSvg(*svg, IVec2(options.size ? options.size : 128)), NameIn(path)}};
    if (IsSound(path)) return {DrawSound(path, options.size ? options.size : 540)};
    if (!path.starts_with("Models/")) BeginNewGame();
    if (path.starts_with("Scenes/") || path.starts_with("UI/")) return {DrawScreen(path, options, renderer)};
    return DrawThing(path, options, renderer);
}

bool IsSound(std::string_view path) { return path.starts_with("Sounds/"); }

Bytes EncodeWav(std::string_view path) {
    const Waveform wave = Synthesize(*SoundRecipe::Load(AfterFolder(path)), 0);
    Bytes file;
    const auto word = [&](std::string_view text) { file.insert(file.end(), text.begin(), text.end()); };
    // Writes the lowest byte first, as WAV requires: 300 in two bytes is 0x2C, 0x01.
    const auto number = [&](int64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(uint8_t(value >> 8 * i));
    };
    // Two bytes for each sample, counted over all channels.
    const int64_t dataSize = 2 * std::ssize(wave.samples);
    word("RIFF");
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's head make 36.
    number(36 + dataSize, 4);
    word("WAVEfmt ");
    number(16, 4);
    // 1 stands for plain, uncompressed samples.
    number(1, 2);
    number(wave.channels, 2);
    number(Waveform::SampleRate, 4);
    // Bytes per second, and after it the bytes of one moment across all channels.
    number(Waveform::SampleRate * wave.channels * 2, 4);
    number(wave.channels * 2, 2);
    number(16, 2);
    word("data");
    number(dataSize, 4);
    for (const int16_t sample : wave.samples) number(sample, 2);
    return file;
}

} // namespace mt
