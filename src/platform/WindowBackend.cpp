#include "platform/WindowBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/GlRenderer.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace zx {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

class WindowBackend : public Backend {
public:
    explicit WindowBackend(const WindowOptions& options) : options_(options) {}
    ~WindowBackend() override;

    bool Start(std::string* error) override;
    bool PollEvents() override;
    float FrameTime() override;
    void EndFrame() override;
    bool WriteScreenshot(const std::string& path, std::string* error) override;
    bool IsHeadless() const override { return false; }

private:
    void HandleKey(const SDL_KeyboardEvent& e, bool down);
    void SetPaused(bool paused);
    glm::vec2 ToVirtual(float windowX, float windowY) const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool vsync_ = false;
    bool paused_ = false;
    bool fullscreen_ = false;
    bool primaryDown_ = false;
    glm::vec2 mouse_{0.0f};
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame_{};
    Clock::time_point frameStart_{};
    bool firstFrame_ = true;
};

WindowBackend::~WindowBackend() {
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
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own frame

    int width = Screen::kWidth;
    int height = Screen::kHeight;
    if (!options_.offscreen) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            glm::ivec2 size = DefaultWindowSize(usable.w, usable.h);
            width = size.x;
            height = size.y;
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
    SDL_SetWindowMinimumSize(window_, Screen::kWidth / 4, Screen::kHeight / 4);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        if (error) {
            *error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        }
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = !options_.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    renderer_ = GlRenderer::Create(ShaderSources::Standard(), error);
    if (!renderer_) {
        return false;
    }
    Scene::Get().SetRenderer(renderer_.get());
    Input::SetDesktopDevice(true);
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

void WindowBackend::SetPaused(bool paused) {
    if (paused_ != paused) {
        paused_ = paused;
        Scene::Get().SendApplicationPause(paused);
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
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            break;
        case SDLK_LEFT:
            key = Key::Left;
            break;
        case SDLK_RIGHT:
            key = Key::Right;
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
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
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
                        open = false;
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
    return open;
}

float WindowBackend::FrameTime() {
    auto now = Clock::now();
    frameStart_ = now;
    if (options_.offscreen) {
        // No one watches an offscreen run: frames step by the fixed 1/60 s, so
        // screenshots of the same frame show the same moment.
        return 1.0f / static_cast<float>(Screen::kFrameRate);
    }
    if (firstFrame_) {
        firstFrame_ = false;
        lastFrame_ = now;
        return 1.0f / static_cast<float>(Screen::kFrameRate);
    }
    float dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(dt, 0.0f, 0.1f);
}

void WindowBackend::EndFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->Present(w, h);
    SDL_GL_SwapWindow(window_);
    if (options_.offscreen) {
        return;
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

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options, std::string* error) {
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
    return std::make_unique<WindowBackend>(options);
}

}  // namespace zx
