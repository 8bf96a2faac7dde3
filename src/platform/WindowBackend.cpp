#include "platform/WindowBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <glm/common.hpp>
#include <thread>

#include "platform/DriverAllocations.h"
#include "platform/FrameLoop.h"
#include "platform/GlRenderer.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Time.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#elif __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
// Xlib's plain macro names stay out of the rest of this file.
#undef None
#undef Success
#undef True
#undef False
#undef Status
#undef Bool
#endif

namespace zx {
namespace {

/// SDL's event pump reaches into the video driver too.
bool PollOne(SDL_Event& e) {
    DriverAllocations quiet;
    return SDL_PollEvent(&e) != 0;
}

#ifndef __EMSCRIPTEN__
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}
#endif

#if !defined(__EMSCRIPTEN__) && __has_include(<X11/Xlib.h>)
/// Whether an X window manager runs on the display, as one says it does: by the
/// property it sets on the root window. Xlib is loaded at run time, as SDL loads it.
std::optional<bool> XWindowManagerRuns() {
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) {
        return std::nullopt;
    }
    auto open = reinterpret_cast<decltype(&XOpenDisplay)>(SDL_LoadFunction(xlib, "XOpenDisplay"));
    auto close =
        reinterpret_cast<decltype(&XCloseDisplay)>(SDL_LoadFunction(xlib, "XCloseDisplay"));
    auto atom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto root = reinterpret_cast<decltype(&XDefaultRootWindow)>(
        SDL_LoadFunction(xlib, "XDefaultRootWindow"));
    auto property = reinterpret_cast<decltype(&XGetWindowProperty)>(
        SDL_LoadFunction(xlib, "XGetWindowProperty"));
    auto release = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(xlib, "XFree"));
    std::optional<bool> runs;
    Display* display = nullptr;
    if (open && close && atom && root && property && release &&
        (display = open(nullptr)) != nullptr) {
        const Atom check = atom(display, "_NET_SUPPORTING_WM_CHECK", 1);
        runs = false;
        if (check != 0) {  // no such atom: nothing ever set it
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (property(display, root(display), check, 0, 1, 0, AnyPropertyType, &type, &format,
                         &items, &after, &data) == 0) {
                runs = items > 0;
            }
            if (data != nullptr) {
                release(data);
            }
        }
        close(display);
    }
    SDL_UnloadObject(xlib);
    return runs;
}
#endif

/// Whether a window manager frames the game's window with a title bar of its own. Only
/// an X display says so for sure; anywhere else the window counts as framed.
bool WindowsAreFramed() {
#if !defined(__EMSCRIPTEN__) && __has_include(<X11/Xlib.h>)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string(driver) == "x11") {
        return XWindowManagerRuns().value_or(true);
    }
#endif
    return true;
}

constexpr uint8_t kSettingsMagic[4] = {'Z', 'X', 'W', '1'};
constexpr size_t kSettingsSize = 13;
/// Larger than any display; a bigger number in the file is damage.
constexpr int kLargestWindow = 16384;
/// Room for the title bar above a window that fills the usable area.
constexpr int kTitleBar = 40;

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>((u >> shift) & 0xFFu));
    }
}

int32_t GetInt32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t u = 0;
    for (size_t k = 0; k < 4; ++k) {
        u |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
    }
    return static_cast<int32_t>(u);
}

class WindowBackend : public Backend {
public:
    explicit WindowBackend(const WindowOptions& options) : options_(options) {}
    ~WindowBackend() override;

    bool Start(std::string* error) override;
    bool PollEvents() override;
    float FrameTime() override;
    void Present() override;
    void Pace() override;
    bool WriteScreenshot(const std::string& path, std::string* error) override;
    bool IsHeadless() const override { return false; }

private:
    void HandleKey(const SDL_KeyboardEvent& e, bool down);
    void SetPaused(bool paused);
    void SetFullscreen(bool fullscreen);
    void SaveSettings() const;
    glm::vec2 ToVirtual(float windowX, float windowY) const;
    /// The size of what the window shows in pixels (in a page: the canvas's drawing buffer).
    void DrawableSize(int& w, int& h) const;
    /// The virtual screen takes the window's shape, when it follows the window.
    void FollowWindowShape();
#ifdef __EMSCRIPTEN__
    /// What the page says: the safe area (as virtual pixels of the picture), the back
    /// gesture (as the back key, held for one frame), and the canvas's drawing buffer
    /// kept at the virtual screen's size.
    void FollowPage();
    bool backHeld_ = false;
#endif

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool vsync_ = false;
    bool swapWaits_ = false;  ///< the swap waits for the screen's refresh now
#ifndef __EMSCRIPTEN__
    bool shownUnpaced_ = false;  ///< an unpaced frame was shown since the last paced one
#endif
    bool windowHasDepth_ = false;  ///< the window's framebuffer can take the frame itself
    bool paused_ = false;
    bool fullscreen_ = false;
    /// The size to restore: the window's last size while it was not fullscreen.
    glm::ivec2 windowedSize_{Screen::kWidth, Screen::kDesignHeight};
    bool primaryDown_ = false;
    glm::vec2 mouse_{0.0f};
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame_{};
    Clock::time_point frameStart_{};
    bool firstFrame_ = true;
    double frameTimeCarry_ = 0.0;  // seconds of wall time not yet given to a frame
};

WindowBackend::~WindowBackend() {
    SaveSettings();
    DriverAllocations quiet;
    if (renderer_ && Scene::Get().renderer() == renderer_.get()) {
        Scene::Get().SetRenderer(nullptr);
    }
    renderer_.reset();
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    // The video system stays up: quitting it unloads the GL driver, whose few
    // bytes kept until exit would then show as leaks of an unknown library.
}

bool WindowBackend::Start(std::string* error) {
    DriverAllocations quiet;
    if (options_.offscreen) {
        // Rendering through EGL without any display server.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // A real touch screen reports fingers; they must not also arrive as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            *error = std::string("cannot start the video system: ") + SDL_GetError() +
                     " (run with --headless for no picture, or --offscreen)";
        }
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own frame; a window of the frame's size is drawn
    // into directly and needs a depth buffer of its own for that.
#ifdef __EMSCRIPTEN__
    // The page's canvas is the virtual screen's size and the game draws straight into it
    // (the browser scales it to the page), so it has a depth buffer of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#else
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options_.offscreen ? 0 : 24);
#endif

    int width = Screen::kWidth;
    int height = Screen::kDesignHeight;
    bool startFullscreen = false;
#ifdef __EMSCRIPTEN__
    // In a page the canvas fills the browser window (the page's style sizes it) and SDL
    // follows its size; the page, not window.dat, decides.
    const bool rememberSize = false;
#else
    const bool rememberSize = !options_.offscreen;
#endif
    if (rememberSize) {
        // Offscreen runs always draw the virtual screen's size, so their pictures compare.
        SDL_Rect usable{0, 0, 0, 0};
        WindowSettings fallback{width, height, false};
        const bool framed = WindowsAreFramed();
        if (!framed) {
            Log::Line("Window: no window manager frames the window; it may fill the display");
        }
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const glm::ivec2 size = DefaultWindowSize(usable.w, usable.h, framed);
            fallback = {size.x, size.y, false};
        }
        const WindowSettings saved = LoadWindowSettings(fallback, usable.w, usable.h, framed);
        width = saved.width;
        height = saved.height;
        startFullscreen = saved.fullscreen;
    }
    windowedSize_ = {width, height};
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer to the virtual screen; at the device's
    // density SDL would first make it (and its depth buffer) three times the page's size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (options_.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow("Zantorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) {
        if (error) {
            *error = std::string("cannot open the window: ") + SDL_GetError();
        }
        return false;
    }
    SDL_SetWindowMinimumSize(window_, Screen::kWidth / 4, Screen::kDesignHeight / 4);
    FollowWindowShape();
    if (startFullscreen) {
        SetFullscreen(true);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        if (error) {
            *error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        }
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifdef __EMSCRIPTEN__
    vsync_ = true;  // the browser draws once per screen refresh
#else
    vsync_ = !options_.offscreen && SDL_GL_SetSwapInterval(1) == 0;
#endif
    swapWaits_ = vsync_;
    if (!options_.offscreen) {
        // A black picture at once, before the shaders and the game's first scene are built: the
        // game fades in from black, so the window shows what it would anyway, only sooner.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }
#ifdef __EMSCRIPTEN__
    WebPage::MarkTime("rendererStart");
#endif
    renderer_ = GlRenderer::Create(ShaderSources::Standard(), error);
#ifdef __EMSCRIPTEN__
    WebPage::MarkTime("rendererBuilt");
#endif
    if (!renderer_) {
        return false;
    }
    Scene::Get().SetRenderer(renderer_.get());
#ifndef __EMSCRIPTEN__
    if (!options_.offscreen) {
        // A window shows one of a run of unpaced frames (a picture standing still behind
        // the load steps); the others are never seen unless a screenshot reads them.
        renderer_->frameUnseen = [this] {
            return !FrameLoop::Paced() && shownUnpaced_ && !FrameLoop::PictureWanted();
        };
    }
#endif
    int depthBits = 0;
    windowHasDepth_ = !options_.offscreen &&
                      SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 24;
#ifdef __EMSCRIPTEN__
    // The page made the context (with a depth buffer); SDL's attribute is not its word.
    windowHasDepth_ = true;
    WebPage::SizeCanvas(Screen::width(), Screen::height());
#endif
#ifdef __EMSCRIPTEN__
    // A phone's finger arrives as touches, a desktop browser's mouse as the mouse.
    Input::SetDesktopDevice(!WebPage::PrefersTouch());
    Log::Line(Input::IsDesktopDevice() ? "Window: the mouse plays (a desktop browser)"
                                       : "Window: fingers play (a touch screen)");
    // Frames stop while the page is hidden: the pause (and its save) runs at once.
    WebPage::SetVisibilityHandler([this](bool hidden) { SetPaused(hidden); });
#else
    Input::SetDesktopDevice(true);
#endif
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Line(std::string("Window: ") + SDL_GetCurrentVideoDriver() + " driver, " +
              (version ? version : "unknown OpenGL") + " on " + (device ? device : "unknown"));
    return true;
}

glm::vec2 WindowBackend::ToVirtual(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(w, h).WindowToVirtual({windowX, windowY}, h);
}

void WindowBackend::DrawableSize(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    // SDL counts the page's pixels times the device's density; the canvas is sized to the
    // virtual screen instead.
    WebPage::CanvasSize(w, h);
#else
    SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
}

void WindowBackend::FollowWindowShape() {
    if (!options_.followShape || window_ == nullptr) {
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int before = Screen::height();
    Screen::SetHeight(Screen::HeightFor(w, h));
    if (Screen::height() != before) {
        Log::Line("Window: " + std::to_string(w) + " x " + std::to_string(h) +
                  ", the virtual screen is " + std::to_string(Screen::width()) + " x " +
                  std::to_string(Screen::height()));
    }
}

#ifdef __EMSCRIPTEN__
void WindowBackend::FollowPage() {
    WebPage::SizeCanvas(Screen::width(), Screen::height());
    // The insets are the page's; the picture may not reach the page's edges (bars beyond
    // 3:4 and 21:9), so only what reaches into the picture counts, in its own pixels.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Letterbox box = Letterbox::Fit(w, h);
    if (box.width > 0 && box.height > 0) {
        const WebPage::Insets page = WebPage::SafeArea();
        const float toVirtual = static_cast<float>(Screen::width()) / static_cast<float>(box.width);
        const float barX = static_cast<float>(box.x);
        const float barY = static_cast<float>(box.y);
        auto into = [toVirtual](float inset, float bar) {
            return std::max(0.0f, inset - bar) * toVirtual;
        };
        Screen::SetSafeArea({into(page.top, barY), into(page.bottom, barY), into(page.left, barX),
                             into(page.right, barX)});
    }
    if (backHeld_) {
        Input::SetKey(Key::Back, false);
        backHeld_ = false;
    } else if (WebPage::TakeBackPress()) {
        Input::SetKey(Key::Back, true);
        backHeld_ = true;
    }
}
#endif

void WindowBackend::SetPaused(bool paused) {
    if (paused_ != paused) {
        paused_ = paused;
        Scene::Get().SendApplicationPause(paused);
    }
}

void WindowBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    } else {
        Log::Line(std::string("WARNING: the window cannot change to ") +
                  (fullscreen ? "fullscreen" : "a window") + ": " + SDL_GetError());
    }
}

void WindowBackend::SaveSettings() const {
#ifdef __EMSCRIPTEN__
    return;  // the page sizes the canvas
#endif
    if (options_.offscreen || window_ == nullptr || Storage::SaveDir().empty()) {
        return;
    }
    std::string error;
    if (!SaveWindowSettings({windowedSize_.x, windowedSize_.y, fullscreen_}, &error)) {
        Log::Line("WARNING: the window size was not saved: " + error);
    }
}

void WindowBackend::HandleKey(const SDL_KeyboardEvent& e, bool down) {
    Key key;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            break;
        case SDLK_SPACE:
            key = Key::Space;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            break;
        case SDLK_a:
            key = Key::A;
            break;
        case SDLK_F11:
            key = Key::F11;
            if (down && e.repeat == 0) {
                SetFullscreen(!fullscreen_);
            }
            break;
        case SDLK_LEFT:
            key = Key::Left;
            break;
        case SDLK_RIGHT:
            key = Key::Right;
            break;
        case SDLK_AC_BACK:
            key = Key::Back;
            break;
        default:
            return;
    }
    Input::SetKey(key, down);
}

bool WindowBackend::PollEvents() {
    // A scene made anew (Scene::Reset) starts without systems; keep drawing it.
    if (Scene::Get().renderer() != renderer_.get()) {
        Scene::Get().SetRenderer(renderer_.get());
    }
    bool open = true;
    SDL_Event e;
    while (PollOne(e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Closing is leaving for good: the game saves as it does for the background.
                SetPaused(true);
                open = false;
                break;
            case SDL_WINDOWEVENT:
#ifdef __EMSCRIPTEN__
                // The page's own visibility handler pauses and resumes; SDL's copies of
                // those events arrive only once frames run again.
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
                    e.window.event != SDL_WINDOWEVENT_RESIZED) {
                    break;
                }
#endif
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        // The offscreen window is hidden from the start; that is no pause.
                        if (!options_.offscreen) {
                            SetPaused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        SetPaused(true);
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (!fullscreen_ &&
                            (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0) {
                            windowedSize_ = {e.window.data1, e.window.data2};
                        }
                        FollowWindowShape();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    mouse_ =
                        ToVirtual(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    mouse_ =
                        ToVirtual(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        primaryDown_ = down;
                        // Report the edge now so a click within one frame is not lost.
                        Input::SetMouse(mouse_, down);
                    } else if (e.button.button == SDL_BUTTON_RIGHT) {
                        Input::SetMouseButton(1, down);
                    } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                        Input::SetMouseButton(2, down);
                    }
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                glm::vec2 p = ToVirtual(e.tfinger.x * static_cast<float>(w),
                                        e.tfinger.y * static_cast<float>(h));
                int id = static_cast<int>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    Input::TouchDown(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::TouchMove(id, p);
                } else {
                    Input::TouchUp(id, p);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    Input::SetMouse(mouse_, primaryDown_);
#ifdef __EMSCRIPTEN__
    FollowPage();
#endif
    if (windowHasDepth_) {
        // A window of exactly the frame's size shows the frame unscaled and without
        // bars: it is drawn there at once instead of copied over after.
        int w = 0, h = 0;
        DrawableSize(w, h);
        // While the capture key is held the frames stay in the renderer's own frame:
        // the store screenshot taken on its release reads the frame shown before,
        // which the window's back buffer no longer holds after the swap.
        renderer_->DrawIntoWindow(w == Screen::width() && h == Screen::height() &&
                                  !Input::GetKey(Key::A));
    }
    return open;
}

float WindowBackend::FrameTime() {
    auto now = Clock::now();
    frameStart_ = now;
    if (options_.offscreen || options_.fixedStep) {
        // No one watches an offscreen run: frames step by the fixed 1/60 s, so
        // screenshots of the same frame show the same moment.
        return 1.0f / static_cast<float>(Screen::kFrameRate);
    }
    if (firstFrame_) {
        firstFrame_ = false;
        lastFrame_ = now;
        return 1.0f / static_cast<float>(Screen::kFrameRate);
    }
    const double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // Whole ticks, the rest carried to the next frame (no more than a tick of it:
    // time a stalled frame lost stays lost, as before).
    constexpr double kTick = 1.0 / Time::kFrameTicksPerSecond;
    const double exact = frameTimeCarry_ + std::clamp(dt, 0.0, Time::kMaxFrameTicks * kTick);
    const int ticks =
        std::clamp(static_cast<int>(std::floor(exact / kTick + 0.5)), 0, Time::kMaxFrameTicks);
    frameTimeCarry_ = std::clamp(exact - ticks * kTick, -kTick, kTick);
    return Time::FrameTicksToSeconds(ticks);
}

void WindowBackend::Present() {
    if (options_.offscreen) {
        // The hidden window is never seen and screenshots read the renderer's own
        // frame, so the copy into the window (two thirds of an empty frame) is skipped.
        renderer_->Flush();
        return;
    }
    int w = 0, h = 0;
    DrawableSize(w, h);
    DriverAllocations quiet;
#ifndef __EMSCRIPTEN__
    // Unpaced frames stand for a picture standing still: the first of them is shown, the
    // rest are gone through without their pixels (see Start) and not shown, and none waits
    // for the screen (the browser shows every frame itself).
    const bool paced = FrameLoop::Paced();
    if (renderer_->frameDiscarded() || (!paced && shownUnpaced_)) {
        renderer_->Flush();
        return;
    }
    shownUnpaced_ = !paced;
    if (vsync_ && swapWaits_ != paced) {
        swapWaits_ = paced;
        SDL_GL_SetSwapInterval(swapWaits_ ? 1 : 0);
    }
#endif
    renderer_->Present(w, h);
    SDL_GL_SwapWindow(window_);
}

void WindowBackend::Pace() {
#ifdef __EMSCRIPTEN__
    return;  // the browser calls each frame when the screen wants one
#endif
    if (options_.offscreen) {
        return;  // offscreen frames run as fast as they go
    }
    // Without vsync (or while minimised, when swaps return at once) sleep out the frame.
    auto target = frameStart_ + std::chrono::microseconds(1000000 / Screen::kFrameRate);
    auto now = Clock::now();
    if ((!vsync_ || paused_) && now < target) {
        std::this_thread::sleep_for(target - now);
    }
}

bool WindowBackend::WriteScreenshot(const std::string& path, std::string* error) {
    Image image;
    if (!renderer_->ReadFrame(image, error)) {
        return false;
    }
    return image.WritePng(path, error);
}

}  // namespace

std::vector<uint8_t> EncodeWindowSettings(const WindowSettings& settings) {
    std::vector<uint8_t> out(std::begin(kSettingsMagic), std::end(kSettingsMagic));
    PutInt32(out, settings.width);
    PutInt32(out, settings.height);
    out.push_back(settings.fullscreen ? 1 : 0);
    return out;
}

std::optional<WindowSettings> DecodeWindowSettings(std::span<const uint8_t> bytes,
                                                   std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<WindowSettings> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    if (bytes.size() != kSettingsSize) {
        return fail("it has " + std::to_string(bytes.size()) + " bytes instead of " +
                    std::to_string(kSettingsSize));
    }
    if (!std::equal(std::begin(kSettingsMagic), std::end(kSettingsMagic), bytes.begin())) {
        return fail("it does not begin with ZXW1");
    }
    WindowSettings s;
    s.width = GetInt32(bytes, 4);
    s.height = GetInt32(bytes, 8);
    if (s.width <= 0 || s.height <= 0 || s.width > kLargestWindow || s.height > kLargestWindow) {
        return fail("the size " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                    " is no window size");
    }
    if (bytes[12] > 1) {
        return fail("the fullscreen flag is " + std::to_string(bytes[12]) + ", not 0 or 1");
    }
    s.fullscreen = bytes[12] == 1;
    return s;
}

bool SaveWindowSettings(const WindowSettings& settings, std::string* error) {
    return Storage::WriteAtomic(Storage::SaveDir() + kWindowSettingsFile,
                                EncodeWindowSettings(settings), error);
}

glm::ivec2 ClampWindowSize(glm::ivec2 size, int usableWidth, int usableHeight, bool framed) {
    const glm::ivec2 smallest{Screen::kWidth / 4, Screen::kDesignHeight / 4};
    glm::ivec2 out = glm::max(size, smallest);
    if (usableWidth > 0) {
        out.x = std::min(out.x, std::max(usableWidth, smallest.x));
    }
    if (usableHeight > 0) {
        out.y = std::min(out.y, std::max(usableHeight - (framed ? kTitleBar : 0), smallest.y));
    }
    return out;
}

WindowSettings LoadWindowSettings(const WindowSettings& fallback, int usableWidth, int usableHeight,
                                  bool framed) {
    const std::string path = Storage::SaveDir() + kWindowSettingsFile;
    if (Storage::SaveDir().empty() || !Storage::Exists(path)) {
        Log::Line("Window: no saved window size, opening at " + std::to_string(fallback.width) +
                  " x " + std::to_string(fallback.height));
        return fallback;
    }
    const FileRead file = Storage::Read(path, kSettingsSize);
    std::string error = file.error;
    std::optional<WindowSettings> saved;
    if (file.read() && file.tooLarge) {
        error = "it has more than " + std::to_string(kSettingsSize) + " bytes";
    } else if (file.read()) {
        saved = DecodeWindowSettings(file.bytes, &error);
    }
    if (!saved) {
        Log::Line("WARNING: " + std::string(kWindowSettingsFile) + " is unusable (" + error +
                  "); opening at the default size " + std::to_string(fallback.width) + " x " +
                  std::to_string(fallback.height));
        return fallback;
    }
    const glm::ivec2 size =
        ClampWindowSize({saved->width, saved->height}, usableWidth, usableHeight, framed);
    return {size.x, size.y, saved->fullscreen};
}

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options, std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)error;  // a page always has its canvas
#else
    // With no display SDL would quietly pick its offscreen driver and show nothing.
    if (!options.offscreen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") &&
        !EnvSet("SDL_VIDEODRIVER")) {
        if (error) {
            *error =
                "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run "
                "with --headless to play without a picture, or --offscreen to render without a "
                "window";
        }
        return nullptr;
    }
#endif
    return std::make_unique<WindowBackend>(options);
}

}  // namespace zx
