#include "engine/desktop/Window.h"

#include <cstdlib>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/desktop/DisplayLoss.h"
#include "engine/desktop/InputTranslator.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StopSignals.h"

namespace mt {
namespace {

constexpr IVec2 SmallestSize{480, 270};

class Video {
public:
    explicit Video(const WindowOptions& options) {
        // Left to itself, SDL falls back on a driver that shows nothing, and the game would run unseen.
        const char* drivers = std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm";
        if (options.offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
        // Tools and tests die of Ctrl+C as usual.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Through EGL a missing driver is an error that can be told; GLX ends the process with a dump of its own.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            const std::string reason = SDL_GetError();
            SDL_Quit();
            throw Error("there is no display to open a window on ({})", reason);
        }
    }
    ~Video() { SDL_Quit(); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

[[noreturn]] void FailGraphics() {
    throw Error("the graphics driver does not offer OpenGL ES 3.0 ({})", SDL_GetError());
}

IVec2 SizeForDisplay() {
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) return Screen::DefaultSize;
    const IVec2 wanted = Screen::DefaultSize * std::max(1, room.h / 1000);
    return FitWindow(wanted, {room.w, room.h}, IVec2(0));
}

} // namespace

IVec2 FitWindow(IVec2 wanted, IVec2 room, IVec2 frame) {
    const Vec2 inside = glm::max(Vec2(room - frame), Vec2(1));
    const float scale =
        std::min({1.0f, inside.x / static_cast<float>(wanted.x), inside.y / static_cast<float>(wanted.y)});
    return scale >= 1 ? wanted : glm::max(IVec2(glm::floor(Vec2(wanted) * scale)), IVec2(1));
}

namespace {

SDL_Window* OpenWindow(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const IVec2 size = options.size.x > 0 && options.size.y > 0 ? options.size : SizeForDisplay();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) FailGraphics();
    // The frame is known once the window is shown: a title bar must not push the bottom off the work area.
    if (SDL_Rect room; !options.fullscreen && options.size.x <= 0 && SDL_GetDisplayUsableBounds(0, &room) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        const IVec2 frame(left + right, top + bottom);
        const IVec2 fitted = FitWindow(size, {room.w, room.h}, frame);
        if (fitted != size) SDL_SetWindowSize(window, fitted.x, fitted.y);
        // In the middle of the work area, which a panel may leave off centre.
        SDL_SetWindowPosition(window, room.x + left + (room.w - fitted.x - frame.x) / 2,
                              room.y + top + (room.h - fitted.y - frame.y) / 2);
    }
    if (!options.icon.IsEmpty()) {
        const IVec2 side = options.icon.Size();
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(options.icon.Pixels().data()), side.x, side.y, 32,
                                               side.x * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32);
        if (icon) SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_SetWindowMinimumSize(window, std::min(size.x, SmallestSize.x), std::min(size.y, SmallestSize.y));
    if (options.opened) {
        IVec2 pixels;
        SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
        options.opened(pixels);
    }
    return window;
}

bool IsSoftwareRasteriser(std::string_view name) {
    const std::string lowered = ToLower(name);
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "swrast", "swiftshader", "software"},
                               [&](const char* word) { return lowered.find(word) != std::string::npos; });
}

} // namespace

struct Window::Parts {
    explicit Parts(const WindowOptions& options)
        : video(options),
          window(OpenWindow(options), SDL_DestroyWindow),
          context(SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext),
          translator(window.get()),
          watch(window.get(), options.takeOver) {
        if (!context) FailGraphics();
    }

    bool IsInBackground() const { return minimised || lostFocus; }

    void Handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            quitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            Handle(event.window);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) {
            const bool isFull = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN;
            if (!event.key.repeat) SDL_SetWindowFullscreen(window.get(), isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (!IsInBackground()) {
            translator.Translate(event);
        }
    }

    void Handle(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                hadFocus = true;
                lostFocus = minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST: lostFocus = hadFocus; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
            default: return;
        }
        if (IsInBackground()) translator.ReleaseAll();
    }

    void MeasureScreen() const {
        IVec2 size;
        SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
        Screen::SetSize(size);
    }

    void FollowGame() const {
        const bool awake = Screen::KeepsAwake() && !IsInBackground();
        if (awake == bool(SDL_IsScreenSaverEnabled())) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        // An input method that is always on would swallow the keys that play the game.
        const bool typing = Input::IsTyping();
        if (typing != bool(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(SDL_GLContext)> context;
    InputTranslator translator;
    DisplayWatch watch;
    bool hadFocus = false;
    bool lostFocus = false;
    bool minimised = false;
    bool quitRequested = false;
};

Window::Window(const WindowOptions& options) : _parts(std::make_unique<Parts>(options)) {
    // A picture taken in the middle of a test must not change what the game sees.
    if (options.offscreen) return;
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!rendererName) FailGraphics();
    Log::Info("Drawing with {} through {}", rendererName, SDL_GetCurrentVideoDriver());
    Device::SetPowerful(!IsSoftwareRasteriser(rendererName));
    // A late frame is better shown at once than held for the next refresh, where the driver can do that.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    _parts->MeasureScreen();
}

Window::~Window() = default;

void Window::KeepInputTablesIn(const std::filesystem::path& folder) {
    // The input method, which makes letters of dead keys and compose sequences, parses its table of them from the
    // locale's text file on opening: some 15 ms of every start before the first frame. Given a folder of the player's
    // own, which it never makes itself, it keeps the parsed table there, and checks it against the text file when it
    // reads it again.
    if (std::getenv("XCOMPOSECACHE")) return;
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!failed) setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

void Window::PollEvents(int waitMilliseconds) {
    _parts->FollowGame();
    if (waitMilliseconds > 0) SDL_WaitEventTimeout(nullptr, waitMilliseconds);
    for (SDL_Event event; SDL_PollEvent(&event);) _parts->Handle(event);
    _parts->MeasureScreen();
}

void Window::Present() { _parts->watch.Swap(); }

bool Window::IsInBackground() const { return _parts->IsInBackground(); }

bool Window::TakeQuitRequest() { return std::exchange(_parts->quitRequested, false) || StopSignals::Requested(); }

bool Window::IsDisplayLost() const { return _parts->watch.IsLost(); }

} // namespace mt
