// Tests that need an OpenGL ES context. They run in a child copy of this test
// program: without a GL driver the parent skips cleanly, and the driver's own
// allocations kept until exit stay out of this process's leak check.

#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Camera.h"
#include "platform/GlRenderer.h"
#include "platform/GlShaders.h"
#include "platform/Gui.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/WindowBackend.h"
#include "scenario/ProcessRunner.h"

namespace {

// Starts this test program again as a child with an environment flag set, and judges the child by
// its exit status and printed summary. The same fixture tests exist in both processes: without the
// flag they skip, with it they open a hidden window and draw through a real GL context. Most of
// them build a small scene, step it once and compare single pixels of the frame read back, while
// others push window events, build shader programs or check mipmaps. The scene, the GUI queue, the
// input state and the current GL context are shared by whatever runs in the process, so each test
// sets them up and takes them down again in a fixed order.
constexpr const char* kChildFlag = "ZX_TEST_GL_CHILD";

bool InChild() {
    return std::getenv(kChildFlag) != nullptr;
}

TEST(GlRenderer, ContextTestsPassInAChild) {
    // Keeps a child from starting children of its own, should this test be run with the flag set.
    if (InChild()) {
        GTEST_SKIP() << "this is the child";
    }
    zxtest::TempDir dir;
    // The link is resolved here, so the child is this very binary whatever its name. The cache
    // folder is moved into the temporary directory, which has to live until the child has ended.
    const zxtest::ProcessResult child = zxtest::RunProcess(
        {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=GlChild*"},
        {{{kChildFlag, "1"},
          {"ASAN_OPTIONS", "detect_leaks=0"},
          {"XDG_CACHE_HOME", dir.file("cache")}},
         {}});
    const std::string& output = child.output;
    const int status = child.status;
    // Checked before the status and the summary: where no context could be made the child's tests
    // skip, so the count of passed tests below could not be met.
    if (output.find("NO GL CONTEXT") != std::string::npos) {
        GTEST_SKIP() << output;
    }
    EXPECT_EQ(status, 0) << output;
    // The number is that of the GlChild tests in this program and has to change with them. Skipped
    // tests are not counted as passed, so a child that quietly left one out fails here.
    EXPECT_NE(output.find("[  PASSED  ] 11 tests"), std::string::npos) << output;
}

class GlChild : public zxtest::SceneTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, but googletest still calls TearDown,
        // which therefore asks the same question.
        if (!InChild()) {
            GTEST_SKIP() << "runs in the child of GlRenderer.ContextTestsPassInAChild";
        }
        zxtest::SceneTest::SetUp();
        std::string error;
        backend = zx::MakeWindowBackend(zx::WindowOptions{true}, &error);
        if (!backend || !backend->Start(&error)) {
            // The parent looks for these exact words in the output to tell a machine without GL
            // from a failing test.
            std::printf("NO GL CONTEXT: %s\n", error.c_str());
            GTEST_SKIP() << error;
        }
        // Takes whatever events the start left in the queue, so that a test which pushes its own
        // begins with an empty one.
        backend->PollEvents();
    }
    void TearDown() override {
        if (!InChild()) {
            return;
        }
        // Queued GUI commands and scene objects go first, while the backend and its context still
        // exist; the backend follows. After a failed start the pointer may be null, and resetting
        // it then does nothing.
        zx::Gui::Clear();
        zx::Scene::Reset();
        backend.reset();
        zxtest::SceneTest::TearDown();
    }
    glm::ivec3 At(const zx::Image& img, int x, int y) {
        // Rows are packed without gaps, four bytes a pixel, top row first; alpha is left out. In a
        // frame 768 wide, pixel (50, 50) starts at byte (50 * 768 + 50) * 4 = 153800. Nothing
        // checks the range.
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<zx::Backend> backend;
};

TEST_F(GlChild, FrameReadsBackTopRowFirst) {
    auto* renderer = static_cast<zx::GlRenderer*>(zx::Scene::Get().renderer());
    ASSERT_NE(renderer, nullptr);
    struct Painter : zx::Component {
        void OnGUI() override {
            // Different colours above and below make a frame read upside down visible. The two
            // squares in the corner test depth: the white one is issued last but has the higher
            // number, so green must win.
            zx::Gui::DrawRect({0, 0, 768, 512}, {1, 0, 0, 1});
            zx::Gui::DrawRect({0, 512, 768, 512}, {0, 0, 1, 1});
            zx::Gui::DrawRect({0, 0, 100, 100}, {0, 1, 0, 1}, -5);  // on top
            zx::Gui::DrawRect({0, 0, 100, 100}, {1, 1, 1, 1}, 10);  // underneath everything
        }
    };
    zx::Scene::Get().CreateObject("Painter")->AddComponent<Painter>();
    Step();
    zx::Image img;
    std::string error;
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 10), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(img, 384, 1000), glm::ivec3(0, 0, 255));
    EXPECT_EQ(At(img, 50, 50), glm::ivec3(0, 255, 0));
}

// The frames a window does not show (a run of unpaced frames behind the load steps)
// go through every step but the driver's pixels.
TEST_F(GlChild, AnUnseenFrameRasterisesNothingAndTheNextSeenOneDrawsInFull) {
    auto* renderer = static_cast<zx::GlRenderer*>(zx::Scene::Get().renderer());
    ASSERT_NE(renderer, nullptr);
    struct Painter : zx::Component {
        glm::vec4 color{1, 0, 0, 1};
        void OnGUI() override { zx::Gui::DrawRect({0, 0, 768, 1024}, color); }
    };
    auto* painter = zx::Scene::Get().CreateObject("Painter")->AddComponent<Painter>();
    zx::Image img;
    std::string error;
    Step();
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(255, 0, 0));
    EXPECT_FALSE(renderer->frameDiscarded());

    // The colour changes together with the switch, so a frame that was drawn after all would turn
    // blue; the old red proves that the picture was left as it was.
    renderer->frameUnseen = [] { return true; };
    painter->color = {0, 0, 1, 1};
    Step();
    EXPECT_TRUE(renderer->frameDiscarded());
    // An unseen frame still has to empty the queue, or its commands would pile up and be drawn
    // with the next one.
    EXPECT_TRUE(zx::Gui::TakeSorted().empty()) << "the GUI pass took its commands as ever";
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(255, 0, 0)) << "no clear, no pixel";

    renderer->frameUnseen = [] { return false; };
    Step();
    EXPECT_FALSE(renderer->frameDiscarded());
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(0, 0, 255));
    renderer->frameUnseen = nullptr;
}

TEST_F(GlChild, BrokenMeshShaderFallsBackToPlainColours) {
    zx::ShaderSources sources = zx::ShaderSources::Standard();
    // The version line is valid, so it is the body that fails to compile. The plain shader's
    // sources stay intact, since the fallback needs them.
    sources.meshFragment = "#version 300 es\nthis is not a shader";
    std::string error;
    std::unique_ptr<zx::GlRenderer> renderer = zx::GlRenderer::Create(sources, &error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_TRUE(renderer->usingFallbackShader());
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: mesh fragment shader did not compile"));
    // The scene gets a bare pointer to a renderer that this test owns, so it is taken back at the
    // end, before the renderer is destroyed.
    zx::Scene::Get().SetRenderer(renderer.get());

    zx::SceneObject* cam = zx::Scene::Get().CreateObject("Camera");
    cam->AddComponent<zx::Camera>()->backgroundColor = {0, 0, 0, 1};
    zx::SceneObject* box = zx::Scene::Get().CreateObject("Box");
    box->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    box->transform().SetLocalScale(glm::vec3(20.0f, 20.0f, 1.0f));
    auto* r = box->AddComponent<zx::MeshRenderer>();
    r->mesh = zx::Meshes::Box();
    r->material.color = {0.0f, 1.0f, 0.0f, 1.0f};
    Step();
    zx::Image img;
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(0, 255, 0));  // unlit, the plain colour
    EXPECT_EQ(renderer->lastStats().meshesDrawn, 1);
    zx::Scene::Get().SetRenderer(nullptr);
}

// A window of another size than the frame shows all of it, filtered, between black
// bars: the game's own present program gives the driver's scaling blit's picture,
// and the blit stands in when the program is refused.
TEST_F(GlChild, AScaledWindowShowsTheWholeFrameAsTheDriversBlitWould) {
    struct Painter : zx::Component {
        void OnGUI() override {
            zx::Gui::DrawRect({0, 0, 768, 512}, {1, 0, 0, 1});
            zx::Gui::DrawRect({0, 512, 768, 512}, {0, 0, 1, 1});
            zx::Gui::DrawRect({0, 0, 96, 96}, {0, 1, 0, 1}, -5);
            // Fine stripes, so any shift or other filtering shows.
            for (int x = 300; x < 460; x += 3) {
                zx::Gui::DrawRect({static_cast<float>(x), 600, 1, 200}, {1, 1, 1, 1}, -5);
            }
        }
    };
    zx::Scene::Get().CreateObject("Painter")->AddComponent<Painter>();
    struct Window {
        int width, height;
    };
    // Smaller at the frame's shape; wider than it (bars left and right); taller (bars
    // above and below). The hidden window is 768 x 1024; the rest of it stays unused.
    const Window windows[] = {{708, 944}, {760, 700}, {500, 1000}};
    // Presents into the lower left w.width x w.height pixels of the window and returns them,
    // bottom row first as GL reads them. Magenta occurs neither in the picture nor in the bars, so
    // a spot that the present missed stands out.
    auto shown = [](zx::GlRenderer& renderer, Window w) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // what the present must cover or bar
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Present(w.width, w.height);
        std::vector<uint8_t> px(static_cast<size_t>(w.width) * w.height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w.width, w.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // Alpha is not part of what a window shows, so it is evened out before the two ways of
        // presenting are compared byte by byte.
        for (size_t i = 3; i < px.size(); i += 4) {
            px[i] = 255;
        }
        return px;
    };
    std::vector<std::vector<uint8_t>> ownPictures;
    // The order matters twice: the first pass stores the pictures that the second compares with,
    // and it must find no shader warning in the log before the second pass causes one.
    for (const bool ownProgram : {true, false}) {
        zx::ShaderSources sources = zx::ShaderSources::Standard();
        if (!ownProgram) {
            sources.presentFragment = "#version 300 es\nnot a shader";
        }
        std::string error;
        std::unique_ptr<zx::GlRenderer> renderer = zx::GlRenderer::Create(sources, &error);
        ASSERT_NE(renderer, nullptr) << error;
        EXPECT_EQ(zx::Log::CapturedContains("WARNING: present fragment shader did not compile"),
                  !ownProgram);
        zx::Scene::Get().SetRenderer(renderer.get());
        Step();
        for (const Window& w : windows) {
            SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height) +
                         (ownProgram ? ", own program" : ", blit"));
            const std::vector<uint8_t> px = shown(*renderer, w);
            const zx::Letterbox box = zx::Letterbox::Fit(w.width, w.height);
            auto at = [&](int x, int y) {  // window pixels, top row first
                // Turns a row counted from the top into one counted from the bottom: in a window
                // 700 high, y = 0 reads row 699.
                const uint8_t* p = &px[(static_cast<size_t>(w.height - 1 - y) * w.width + x) * 4];
                return glm::ivec3(p[0], p[1], p[2]);
            };
            // The box counts y from the window's bottom edge, while the checks count from the top,
            // so its upper edge is what remains above it.
            const int top = w.height - box.y - box.height;
            EXPECT_EQ(at(box.x + box.width / 2, top + box.height / 4), glm::ivec3(255, 0, 0));
            EXPECT_EQ(at(box.x + box.width / 2, top + box.height - 5), glm::ivec3(0, 0, 255));
            EXPECT_EQ(at(box.x + 2, top + 2), glm::ivec3(0, 255, 0));
            if (box.x > 0) {
                // Looks at the columns directly beside the picture, where a box that is one pixel
                // off would show first.
                EXPECT_EQ(at(box.x - 1, w.height / 2), glm::ivec3(0, 0, 0)) << "a bar";
                EXPECT_EQ(at(box.x + box.width, w.height / 2), glm::ivec3(0, 0, 0)) << "a bar";
            }
            if (box.y > 0) {
                EXPECT_EQ(at(w.width / 2, top - 1), glm::ivec3(0, 0, 0)) << "a bar";
                EXPECT_EQ(at(w.width / 2, top + box.height), glm::ivec3(0, 0, 0)) << "a bar";
            }
            if (ownProgram) {
                ownPictures.push_back(px);
                continue;
            }
            // The loop variable refers into the array, so the difference of the addresses is the
            // window's index, and with it the index of the picture stored in the first pass.
            const std::vector<uint8_t>& own = ownPictures.at(&w - windows);
            int largest = 0;
            size_t differing = 0;
            for (size_t i = 0; i < px.size(); ++i) {
                const int d = std::abs(static_cast<int>(px[i]) - static_cast<int>(own[i]));
                largest = std::max(largest, d);
                differing += d != 0 ? 1 : 0;
            }
            // One step out of 255 is allowed for rounding. A picture shifted by a pixel would
            // differ far more at the white stripes.
            EXPECT_LE(largest, 1) << "the own program's picture against the blit's: " << differing
                                  << " of " << px.size() << " values differ";
        }
        // Has to happen in each pass, because the renderer is destroyed at the end of the loop
        // body.
        zx::Scene::Get().SetRenderer(nullptr);
    }
}

TEST_F(GlChild, BrokenPlainShaderIsAClearErrorNotACrash) {
    zx::ShaderSources sources = zx::ShaderSources::Standard();
    sources.solidVertex = "garbage";
    std::string error;
    // Mesh and present shaders have something to fall back on, the plain one has not: creation
    // gives null and a message that names the shader.
    EXPECT_EQ(zx::GlRenderer::Create(sources, &error), nullptr);
    EXPECT_NE(error.find("plain shader"), std::string::npos) << error;
}

// Programs built together each get their own verdict: a failure names its program and
// the stage that failed, and neither a failure nor a shared source spoils another.
TEST_F(GlChild, ProgramsBuiltTogetherEachSayWhetherAndWhyTheyFailed) {
    const zx::ShaderSources standard = zx::ShaderSources::Standard();
    const std::string& vertex = standard.solidVertex;
    const std::string& fragment = standard.solidFragment;
    // The plain vertex shader hands on a vec4; this fragment shader wants a vec3.
    const std::string mismatched =
        "#version 300 es\nprecision mediump float;\nin vec3 vColor;\nout vec4 fragColor;\n"
        "void main() { fragColor = vec4(vColor, 1.0); }\n";
    struct Case {
        zx::gl::ProgramSource source;
        const char* failure;  // how its complaint starts, or nullptr for a program that builds
    };
    // Good programs stand before, among and after the bad ones, so a failure that spread would hit
    // one of them. Where both stages are broken, the vertex stage is the one named. The mismatched
    // pair compiles stage by stage and fails at the link.
    const std::vector<Case> cases = {
        {{vertex, fragment, "first"}, nullptr},
        {{"garbage", fragment, "bad vertex"}, "bad vertex vertex shader did not compile: "},
        {{vertex, "#version 300 es\nnot a shader", "bad fragment"},
         "bad fragment fragment shader did not compile: "},
        {{"garbage", "#version 300 es\nnot a shader", "both bad"},
         "both bad vertex shader did not compile: "},
        {{vertex, mismatched, "mismatch"}, "mismatch shader did not link: "},
        {{vertex, fragment, "same sources again"}, nullptr},
        {{standard.quadVertex, standard.quadFragment, "last"}, nullptr},
    };
    std::vector<zx::gl::ProgramSource> sources;
    for (const Case& c : cases) {
        sources.push_back(c.source);
    }
    const std::vector<zx::gl::Built> built = zx::gl::BuildAll(sources);
    // Results come in the order of the sources, and the loop below indexes both lists, so a
    // differing size must end the test here.
    ASSERT_EQ(built.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].source.name);
        if (cases[i].failure == nullptr) {
            ASSERT_NE(built[i].id, 0u) << built[i].log;
            EXPECT_EQ(built[i].log, "");
            GLint linked = 0;
            glGetProgramiv(built[i].id, GL_LINK_STATUS, &linked);
            EXPECT_EQ(linked, GL_TRUE);
            // A location of -1 means that the program has no such uniform. The two comparisons
            // must differ, so exactly one of the names exists: a program that got another's vertex
            // shader would be noticed.
            EXPECT_NE(glGetUniformLocation(built[i].id, "uTint") == -1,
                      glGetUniformLocation(built[i].id, "uViewProj") == -1)
                << "each program has its own vertex shader's uniforms";
            glDeleteProgram(built[i].id);
        } else {
            EXPECT_EQ(built[i].id, 0u);
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this asks whether the log begins with the expected words.
            EXPECT_EQ(built[i].log.rfind(cases[i].failure, 0), 0u) << built[i].log;
            EXPECT_GT(built[i].log.size(), std::string(cases[i].failure).size())
                << "the driver's own words follow";
        }
    }
    // Equal sources still give two separate programs. Both numbers were handed out before either
    // program was deleted, so they can still be compared.
    EXPECT_NE(built[0].id, built[5].id);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlChild, ScreenshotToAnUnwritablePathSaysWhy) {
    Step();
    zxtest::TempDir dir;
    std::string error;
    std::string path = dir.file("no/such/folder.png");
    // The folders in the path do not exist, so the file cannot be opened. The second write, into
    // the directory itself, shows that a failed screenshot does not hinder the next.
    EXPECT_FALSE(backend->WriteScreenshot(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_TRUE(backend->WriteScreenshot(dir.file("ok.png"), &error)) << error;
}

struct PauseRecorder : zx::Component {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

void Push(SDL_Event e) {
    // SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number on
    // error. A fatal failure in here leaves this helper, not the calling test.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(GlChild, WindowEventsBecomeInputInVirtualPixelsAndPauses) {
    auto* recorder = zx::Scene::Get().CreateObject("Recorder")->AddComponent<PauseRecorder>();
    Step();
    // Begins a fresh input frame, so the presses found below come from the events pushed here.
    zx::Input::BeginFrame();
    SDL_Event e{};
    // The offscreen window is 768 x 1024, so only y turns over.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 24;
    Push(e);
    // The event is a union whose members share memory, so it is cleared before another kind is
    // filled in; otherwise the button's values would be read as part of the key.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives fingers as fractions of the window with y downwards: 0.5 * 768 = 384 and (1 -
    // 0.25) * 1024 = 768. The mouse comes in pixels, so its y of 24 becomes 1024 - 24 = 1000.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(e);
    // Being minimised pauses the game but does not end the loop, so the poll still returns true.
    ASSERT_TRUE(backend->PollEvents());
    EXPECT_TRUE(zx::Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(zx::Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(zx::Input::mousePosition().y, 1000.0f);
    EXPECT_TRUE(zx::Input::GetKeyDown(zx::Key::Space));
    ASSERT_EQ(zx::Input::touchCount(), 1);
    EXPECT_EQ(zx::Input::GetTouch(0).fingerId, 7);
    EXPECT_FLOAT_EQ(zx::Input::GetTouch(0).position.x, 384.0f);
    EXPECT_FLOAT_EQ(zx::Input::GetTouch(0).position.y, 768.0f);
    EXPECT_TRUE(zx::Input::IsDesktopDevice());

    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_FALSE(backend->PollEvents());  // closing the window ends the loop
    // ... after telling the game it goes to the background, so it saves on the way out.
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true}));
}

// Copies of one mesh share a draw call, yet each shows its own place and tint;
// a mirrored copy needs the other winding and gets a batch of its own.
TEST_F(GlChild, CopiesOfAMeshDrawInOneBatchEachWithItsOwnPlaceAndTint) {
    auto* renderer = static_cast<zx::GlRenderer*>(zx::Scene::Get().renderer());
    ASSERT_NE(renderer, nullptr);
    zx::SceneObject* camObj = zx::Scene::Get().CreateObject("Camera");
    auto* cam = camObj->AddComponent<zx::Camera>();
    cam->orthographic = true;
    // Half the height of the view, so 10 units cover 1024 pixels. A copy at x = -2 lies at 384 -
    // 204.8, about 179, and the one at y = 3 at 512 - 307.2, about 205.
    cam->orthographicSize = 5.0f;  // 102.4 pixels per unit
    cam->backgroundColor = {0, 0, 0, 1};
    struct Copy {
        glm::vec3 at;
        glm::vec3 scale;
        glm::vec4 tint;
        glm::ivec2 pixel;
        glm::ivec3 expected;
    };
    const Copy copies[] = {
        {{-2, 0, 5}, glm::vec3(1.5f), {1, 0, 0, 1}, {179, 512}, {255, 0, 0}},
        {{0, 0, 5}, glm::vec3(1.5f), {0, 1, 0, 1}, {384, 512}, {0, 255, 0}},
        {{2, 0, 5}, glm::vec3(1.5f), {0, 0, 1, 1}, {589, 512}, {0, 0, 255}},
        {{0, 3, 5}, {-1.5f, 1.5f, 1.5f}, {1, 1, 0, 1}, {384, 205}, {255, 255, 0}},
    };
    for (const Copy& c : copies) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Box");
        o->transform().SetLocalPosition(c.at);
        o->transform().SetLocalScale(c.scale);
        auto* r = o->AddComponent<zx::MeshRenderer>();
        r->mesh = zx::Meshes::Box();
        // Without lighting a pixel shows the tint itself and can be compared exactly.
        r->material.lit = false;
        r->color = c.tint;
    }
    Step();
    zx::Image img;
    std::string error;
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    for (const Copy& c : copies) {
        EXPECT_EQ(At(img, c.pixel.x, c.pixel.y), c.expected) << "copy at x " << c.at.x;
    }
    EXPECT_EQ(At(img, 281, 512), glm::ivec3(0, 0, 0));  // between two copies
    EXPECT_EQ(renderer->lastStats().meshesDrawn, 4);
    // The three copies with positive scale share one batch. The fourth has a negative x scale,
    // which turns its triangles round, and so makes the second.
    EXPECT_EQ(renderer->lastStats().meshBatches, 2);
}

// The renderer shares equal corners on upload; a changed mesh is uploaded again whole.
TEST_F(GlChild, AnEditedMeshIsDrawnAsItIsNow) {
    auto* renderer = static_cast<zx::GlRenderer*>(zx::Scene::Get().renderer());
    ASSERT_NE(renderer, nullptr);
    zx::Scene::Get().CreateObject("Camera")->AddComponent<zx::Camera>()->backgroundColor = {0, 0, 0,
                                                                                            1};
    zx::ModelBuilder b;
    b.Box(zx::ModelBuilder::TRS({0, 0, 0}), {1, 0, 0, 1});
    std::shared_ptr<zx::Mesh> mesh = b.Build();
    zx::SceneObject* o = zx::Scene::Get().CreateObject("Box");
    o->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    o->transform().SetLocalScale(glm::vec3(20.0f, 20.0f, 1.0f));
    auto* r = o->AddComponent<zx::MeshRenderer>();
    r->mesh = mesh;
    // Keeps light out of the result, so the colours read back are those stored in the vertices.
    r->material.lit = false;
    Step();
    zx::Image img;
    std::string error;
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(255, 0, 0));

    // Repainted after its first upload: the frame shows the new colours.
    for (zx::MeshVertex& v : mesh->vertices) {
        v.color = {0, 0, 1, 1};
    }
    // The vertices are a plain container, so writing to them tells the renderer nothing; this call
    // marks the copy it uploaded as out of date.
    mesh->MarkChanged();
    Step();
    ASSERT_TRUE(renderer->ReadFrame(img, &error)) << error;
    EXPECT_EQ(At(img, 384, 512), glm::ivec3(0, 0, 255));
    // A second spot, away from the centre, would catch an upload that replaced just part of the
    // mesh.
    EXPECT_EQ(At(img, 100, 300), glm::ivec3(0, 0, 255));
}

}  // namespace

namespace {

// Every level of a texture's mipmaps, read back through a framebuffer.
std::vector<std::vector<uint8_t>> DriverLevels(GLuint texture, int width, int height) {
    std::vector<std::vector<uint8_t>> levels;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Starts at level 1, since the caller already has level 0, and ends with the 1 x 1 level. A
    // side that has reached 1 stays there: 32 x 8 gives 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
    for (GLint n = 1; width > 1 || height > 1; ++n) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, n);
        std::vector<uint8_t> level(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        levels.push_back(std::move(level));
    }
    // Deleting the framebuffer while it is bound sets the binding back to the default one, so
    // later calls do not draw into the texture.
    glDeleteFramebuffers(1, &fbo);
    return levels;
}

}  // namespace

// The renderer halves its atlases itself instead of asking the driver; the
// smaller levels must hold the very bytes the driver would have made.
TEST_F(GlChild, HalvedLevelsMatchTheDriversOwnMipmaps) {
    struct Case {
        int width, height;
    };
    // A fixed seed gives the same bytes in each run, so a mismatch can be repeated. Random bytes
    // also make rounding differences likely to show, which an even picture would hide.
    std::mt19937 random(17);
    // A square, a wide and a tall texture: in the last two, one side reaches 1 before the other,
    // and from there pairs are averaged instead of blocks of four. Powers of two halve without a
    // remainder.
    for (const Case& c : {Case{16, 16}, Case{32, 8}, Case{4, 64}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 4);
        for (uint8_t& b : pixels) {
            b = static_cast<uint8_t>(random());
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.width, c.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<std::vector<uint8_t>> driver = DriverLevels(texture, c.width, c.height);
        // The levels were copied into memory before this, so the comparison needs no texture.
        glDeleteTextures(1, &texture);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        std::vector<uint8_t> ours = pixels;
        int w = c.width, h = c.height;
        for (size_t n = 0; n < driver.size(); ++n) {
            // Each level is made from our own previous one, not from the driver's, so a rounding
            // error would carry on into the smaller levels. The old size goes in, and the sides
            // are halved afterwards.
            ours = zx::HalveRgba(ours, w, h);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            EXPECT_EQ(ours, driver[n]) << c.width << " x " << c.height << ", level " << n + 1;
        }
    }
}
