/*
 * Runs an immediate-mode GUI: a control call both answers what the pointer did to it and queues
 * the rectangles and labels that show it. The first control call of a frame resets the per-frame
 * state and reads the pointer; after that a control is placed through the innermost scroll view,
 * tested for a hit, and queued at the current depth. Controls have no identity but their position
 * in the call order, so a press and its release meet only if the same controls are laid out in the
 * same order between them. The queue fills until TakeSorted drains it, ordered by depth.
 */
#include "platform/Gui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace zx {
namespace {

std::vector<Gui::Command>& Queue() {
    static std::vector<Gui::Command> queue;
    return queue;
}

// With no renderer the drawing calls queue nothing, yet controls still run their hit tests and
// return clicks.
bool Accepting() {
    return Scene::Get().renderer() != nullptr;
}

// Ids count up from 0 each frame, so -1 can never match a control.
constexpr int kNoControl = -1;
/// A press that travels this far inside a scroll view becomes a drag of the view.
constexpr float kDragThreshold = 8.0f;
constexpr float kScrollBarWidth = 6.0f;

struct Pointer {
    glm::vec2 position{-1.0f};
    bool pressed = false;   ///< went down this frame
    bool released = false;  ///< came up this frame over where it is
    bool held = false;
    bool canceled = false;  ///< the finger was taken away by the system: no click
};

// An open scroll view. Only the innermost one is consulted, so its offset and clip already include
// those of the views around it.
struct ScrollFrame {
    GuiRect view;
    glm::vec2 offset{0.0f};  ///< what is added to a content position to place it on screen
    GuiRect clip;
};

/// What the controls remember between calls. Per frame: the pointer, the call
/// counter, depth, enabled flag and clip stack; across frames: the active
/// control and a drag under way.
struct State {
    int64_t frame = -1;
    Pointer pointer;
    int nextId = 0;
    // The control that took the press. It outlives the frame, so the release can be matched to it
    // by number.
    int activeId = kNoControl;
    int dragViewId = kNoControl;  ///< scroll view being dragged
    // Where the press began, kept for the whole press: it decides which view a drag belongs to and
    // how far the pointer has travelled.
    glm::vec2 pressStart{0.0f};
    glm::vec2 lastPointer{0.0f};
    int depth = 0;
    bool enabled = true;
    GuiSkin skin;
    std::vector<ScrollFrame> scrolls;
    std::vector<Gui::ControlInfo> controls;  ///< of the latest frame that laid any out
};

State& S() {
    static State state;
    return state;
}

// Input counts y from the bottom and the GUI from the top: at a height of 1024, an input y of 1000
// becomes 24.
glm::vec2 ToGui(glm::vec2 inputPosition) {
    return {inputPosition.x, static_cast<float>(Screen::height()) - inputPosition.y};
}

Pointer ReadPointer() {
    Pointer p;
    // A touch takes precedence over the mouse, and only the first finger is followed. A cancelled
    // touch counts as released too, so the press ends by the usual path, and the canceled flag
    // withholds the click.
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        p.position = ToGui(t.position);
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.released;
        return p;
    }
    p.position = ToGui(Input::mousePosition());
    p.pressed = Input::GetMouseButtonDown(0);
    p.released = Input::GetMouseButtonUp(0);
    p.held = Input::GetMouseButton(0);
    return p;
}

/// The first control call of a frame reads the pointer and forgets a finished press.
void SyncFrame() {
    State& s = S();
    if (s.frame == Time::frameCount) {
        return;
    }
    s.frame = Time::frameCount;
    s.controls.clear();
    s.nextId = 0;
    s.depth = 0;
    s.enabled = true;
    s.scrolls.clear();
    s.pointer = ReadPointer();
    // The frame of the release keeps the active control, since Interact still has to match it to
    // report the click. The frame after, neither held nor released, forgets it.
    if (!s.pointer.held && !s.pointer.released) {
        s.activeId = kNoControl;
        s.dragViewId = kNoControl;
    }
    // A new press starts clean even when it follows the last release with no idle frame between
    // them.
    if (s.pointer.pressed) {
        s.activeId = kNoControl;
        s.dragViewId = kNoControl;
        s.pressStart = s.pointer.position;
        s.lastPointer = s.pointer.position;
    }
}

GuiRect Intersect(const GuiRect& a, const GuiRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size rather than a negative one: spans 0 to 10 and
    // 20 to 30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const GuiRect& inner, const GuiRect& outer) {
    // The 0.01 of slack on the far edges absorbs rounding in the sums, so a control flush with the
    // view's edge still counts as inside.
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + 0.01f &&
           inner.y + inner.height <= outer.y + outer.height + 0.01f;
}

/// A content rectangle in screen pixels.
GuiRect Place(const GuiRect& r) {
    const State& s = S();
    if (s.scrolls.empty()) {
        return r;
    }
    // One offset is enough for nested views, because BeginScrollView places the inner view through
    // the outer one before deriving its offset.
    const glm::vec2 o = s.scrolls.back().offset;
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

bool PointerInClip(glm::vec2 p) {
    const State& s = S();
    return s.scrolls.empty() || s.scrolls.back().clip.Contains(p);
}

// Queueing through the clip: flat rectangles are cut to the view, labels and
// pictures show only when wholly inside it.
void QueueRect(const GuiRect& screen, glm::vec4 color) {
    const State& s = S();
    GuiRect r = screen;
    if (!s.scrolls.empty()) {
        r = Intersect(r, s.scrolls.back().clip);
        if (r.width <= 0.0f || r.height <= 0.0f) {
            return;
        }
    }
    Gui::DrawRect(r, color, s.depth);
}

void QueueLabel(const GuiRect& screen, std::string_view text, int size, glm::vec4 color,
                TextAnchor alignment) {
    const State& s = S();
    if (!s.scrolls.empty() && !Inside(screen, s.scrolls.back().clip)) {
        return;
    }
    Gui::Label(screen, text, size, color, alignment, s.depth);
}

// The border is the edge-coloured rectangle left showing around a smaller fill: 100 x 40 with an
// outline of 2 leaves a fill of 96 x 36. Both share a depth, so the edge must be queued first.
void Frame(const GuiRect& r, glm::vec4 fill) {
    const GuiSkin& skin = S().skin;
    const float o = skin.outline;
    QueueRect(r, skin.edge);
    QueueRect({r.x + o, r.y + o, r.width - 2.0f * o, r.height - 2.0f * o}, fill);
}

struct Interaction {
    bool clicked = false;
    bool pressedLook = false;
};

/// Registers the next control at `screen` and answers what the pointer did to it.
Interaction Interact(const GuiRect& screen, std::string_view text) {
    State& s = S();
    const bool clipped = !s.scrolls.empty() && !Inside(screen, s.scrolls.back().clip);
    s.controls.push_back({screen, std::string(text), clipped});
    // The id is taken even when the control is disabled or clipped, so switching either does not
    // renumber the controls after it.
    const int id = s.nextId++;
    Interaction out;
    const Pointer& p = s.pointer;
    // A partly clipped control can still be hit where it shows, although its label is hidden.
    const bool hit = s.enabled && PointerInClip(p.position) && screen.Contains(p.position);
    // Where controls overlap, the one laid out first takes the press.
    if (p.pressed && hit && s.activeId == kNoControl) {
        s.activeId = id;
    }
    if (s.activeId != id) {
        return out;
    }
    // Sliding off the control drops the pressed look but not the claim: coming back restores it,
    // and a release elsewhere is no click.
    out.pressedLook = hit && p.held;
    out.clicked = hit && p.released && !p.canceled;
    return out;
}

glm::vec4 TextColour(bool emphasised) {
    const State& s = S();
    if (!s.enabled) {
        return s.skin.muted;
    }
    return emphasised ? s.skin.selectedText : s.skin.text;
}

}  // namespace

void Gui::DrawTexture(const GuiRect& rect, std::shared_ptr<Texture> texture, glm::vec4 color,
                      int depth) {
    if (!Accepting() || color.a <= 0.0f) {
        return;
    }
    Command c;
    c.kind = Command::Kind::Texture;
    c.rect = rect;
    // A null texture draws as a plain rectangle in the given colour.
    c.texture = texture ? std::move(texture) : Sprites::White();
    c.color = color;
    c.depth = depth;
    Queue().push_back(std::move(c));
}

void Gui::DrawRect(const GuiRect& rect, glm::vec4 color, int depth) {
    DrawTexture(rect, Sprites::White(), color, depth);
}

void Gui::Label(const GuiRect& rect, std::string_view text, int fontSize, glm::vec4 color,
                TextAnchor alignment, int depth) {
    if (!Accepting() || color.a <= 0.0f || text.empty() || fontSize <= 0) {
        return;
    }
    Command c;
    c.kind = Command::Kind::Label;
    c.rect = rect;
    c.color = color;
    c.depth = depth;
    c.text = std::string(text);
    c.fontSize = fontSize;
    c.alignment = alignment;
    Queue().push_back(std::move(c));
}

void Gui::SetDepth(int depth) {
    // Syncing must come first; otherwise the frame's first control call would reset the depth just
    // set. The depth then holds until changed or until the next frame. SetEnabled works the same
    // way.
    SyncFrame();
    S().depth = depth;
}

void Gui::SetEnabled(bool enabled) {
    SyncFrame();
    S().enabled = enabled;
}

GuiSkin& Gui::Skin() {
    return S().skin;
}

void Gui::Box(const GuiRect& rect, std::string_view title) {
    SyncFrame();
    const GuiRect r = Place(rect);
    Frame(r, S().skin.panel);
    if (!title.empty()) {
        QueueLabel({r.x, r.y + 8.0f, r.width, static_cast<float>(S().skin.fontSize) + 12.0f}, title,
                   S().skin.fontSize + 6, S().skin.text, TextAnchor::MiddleCenter);
    }
}

void Gui::Text(const GuiRect& rect, std::string_view text, TextAnchor alignment) {
    SyncFrame();
    QueueLabel(Place(rect), text, S().skin.fontSize, S().enabled ? S().skin.muted : S().skin.edge,
               alignment);
}

bool Gui::Button(const GuiRect& rect, std::string_view text) {
    SyncFrame();
    const GuiRect r = Place(rect);
    const Interaction i = Interact(r, text);
    const GuiSkin& skin = S().skin;
    Frame(r, i.pressedLook ? skin.pressed : skin.button);
    QueueLabel(r, text, skin.fontSize, TextColour(false), TextAnchor::MiddleCenter);
    return i.clicked;
}

bool Gui::Toggle(const GuiRect& rect, bool value, std::string_view text) {
    SyncFrame();
    const GuiRect r = Place(rect);
    const Interaction i = Interact(r, text);
    // The new value is settled before drawing, so the mark changes in the frame of the click. The
    // whole rectangle is clickable, label included.
    const bool now = i.clicked ? !value : value;
    const GuiSkin& skin = S().skin;
    const float box = std::min(r.height, 30.0f);
    const GuiRect boxRect{r.x, r.y + (r.height - box) * 0.5f, box, box};
    Frame(boxRect, i.pressedLook ? skin.pressed : skin.button);
    if (now) {
        const float inset = box * 0.25f;
        QueueRect({boxRect.x + inset, boxRect.y + inset, box - 2.0f * inset, box - 2.0f * inset},
                  S().enabled ? skin.selected : skin.muted);
    }
    QueueLabel({r.x + box + 12.0f, r.y, r.width - box - 12.0f, r.height}, text, skin.fontSize,
               TextColour(false), TextAnchor::MiddleLeft);
    return now;
}

namespace {

/// One cell of a toolbar or grid: drawn selected or not; true when clicked.
bool Cell(const GuiRect& screen, bool selected, std::string_view text) {
    const Interaction i = Interact(screen, text);
    const GuiSkin& skin = S().skin;
    glm::vec4 fill = i.pressedLook ? skin.pressed : skin.button;
    if (selected) {
        fill = S().enabled ? skin.selected : skin.muted;
    }
    Frame(screen, fill);
    QueueLabel(screen, text, skin.fontSize, TextColour(selected), TextAnchor::MiddleCenter);
    return i.clicked;
}

}  // namespace

int Gui::Toolbar(const GuiRect& rect, int selected, const std::vector<std::string>& texts) {
    SyncFrame();
    if (texts.empty()) {
        return selected;
    }
    const GuiRect r = Place(rect);
    const float w = r.width / static_cast<float>(texts.size());
    int result = selected;
    // The loop goes on after a click so that the remaining cells are still drawn and numbered. The
    // highlight follows the value passed in, so a new choice shows once the caller passes the
    // result back.
    for (size_t k = 0; k < texts.size(); ++k) {
        const GuiRect cell{r.x + w * static_cast<float>(k), r.y, w, r.height};
        if (Cell(cell, static_cast<int>(k) == selected, texts[k])) {
            result = static_cast<int>(k);
        }
    }
    return result;
}

int Gui::SelectionGrid(const GuiRect& rect, int selected, const std::vector<std::string>& texts,
                       int columns, float cellHeight) {
    SyncFrame();
    if (texts.empty() || columns <= 0) {
        return selected;
    }
    const GuiRect r = Place(rect);
    const float gap = 6.0f;
    // Gaps lie only between columns: a width of 312 in 3 columns gives (312 - 12) / 3 = 100. Cell
    // 4 then sits in column 1, row 1, 106 to the right. Rows run down as far as needed, whatever
    // the rectangle's height.
    const float w = (r.width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    int result = selected;
    for (size_t k = 0; k < texts.size(); ++k) {
        const int col = static_cast<int>(k) % columns;
        const int row = static_cast<int>(k) / columns;
        const GuiRect cell{r.x + (w + gap) * static_cast<float>(col),
                           r.y + (cellHeight + gap) * static_cast<float>(row), w, cellHeight};
        if (Cell(cell, static_cast<int>(k) == selected, texts[k])) {
            result = static_cast<int>(k);
        }
    }
    return result;
}

glm::vec2 Gui::BeginScrollView(const GuiRect& view, glm::vec2 scroll, const GuiRect& content) {
    SyncFrame();
    State& s = S();
    const GuiRect screenView = Place(view);
    const int id = s.nextId++;
    const glm::vec2 maxScroll{std::max(0.0f, content.x + content.width - view.width),
                              std::max(0.0f, content.y + content.height - view.height)};
    const Pointer& p = s.pointer;
    // The press must have begun in this view, wherever the pointer is now. Once started, a drag
    // needs only the button held, so it continues outside the view.
    const bool inside = s.enabled && PointerInClip(p.position) && screenView.Contains(s.pressStart);
    if (p.held && inside && s.dragViewId == kNoControl &&
        glm::length(p.position - s.pressStart) > kDragThreshold) {
        // Dragging the content is no click on what lies under the finger.
        s.dragViewId = id;
        s.activeId = kNoControl;
        // Starting from the press point makes up the distance spent reaching the threshold:
        // pressed at y 300 and now at 290, the scroll grows by the full 10.
        s.lastPointer = s.pressStart;
    }
    if (s.dragViewId == id && p.held) {
        scroll -= p.position - s.lastPointer;
        s.lastPointer = p.position;
    }
    // Content that fits has a maximum of 0 and stays put; content that has shrunk pulls the scroll
    // back into range.
    scroll = glm::clamp(scroll, glm::vec2(0.0f), maxScroll);

    QueueRect(screenView, s.skin.button);
    if (maxScroll.y > 0.0f) {
        const float total = content.y + content.height;
        // The bar's share of the view is the view's share of the content: a 200 high view of 800
        // gives a bar of 50, and a scroll of 300 out of 600 puts it at 150 * 300 / 600 = 75.
        const float bar = screenView.height * view.height / total;
        const float at = (screenView.height - bar) * scroll.y / maxScroll.y;
        QueueRect({screenView.x + screenView.width - kScrollBarWidth, screenView.y + at,
                   kScrollBarWidth, bar},
                  s.skin.edge);
    }
    ScrollFrame f;
    f.view = screenView;
    f.offset = {screenView.x - scroll.x, screenView.y - scroll.y};
    f.clip = s.scrolls.empty() ? screenView : Intersect(screenView, s.scrolls.back().clip);
    s.scrolls.push_back(f);
    return scroll;
}

void Gui::EndScrollView() {
    SyncFrame();
    if (!S().scrolls.empty()) {
        S().scrolls.pop_back();
    }
}

glm::vec2 Gui::PointerPosition() {
    SyncFrame();
    return S().pointer.position;
}

const std::vector<Gui::ControlInfo>& Gui::LastFrameControls() {
    // Does not sync, so the list survives until the next frame's first control call; read during
    // layout, it holds only the controls so far.
    return S().controls;
}

std::vector<Gui::Command> Gui::TakeSorted() {
    std::vector<Command> out = std::move(Queue());
    Queue().clear();
    // Greater depths come out first. The sort must be stable: equal depths keep their call order,
    // which holds an edge, its fill and its label in sequence.
    std::stable_sort(out.begin(), out.end(),
                     [](const Command& a, const Command& b) { return a.depth > b.depth; });
    return out;
}

const std::vector<Gui::Command>& Gui::Pending() {
    return Queue();
}

void Gui::Clear() {
    Queue().clear();
    State& s = S();
    const GuiSkin skin = s.skin;
    // Resetting the frame number too makes the next control call read the pointer afresh, even
    // within the same frame. Only the skin is carried over.
    s = State{};
    s.skin = skin;
}

}  // namespace zx
