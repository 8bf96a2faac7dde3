#include "platform/Gui.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace zx {
namespace {

std::vector<Gui::Command>& Queue() {
    static std::vector<Gui::Command> queue;
    return queue;
}

bool Accepting() {
    return Scene::Get().renderer() != nullptr;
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

std::vector<Gui::Command> Gui::TakeSorted() {
    std::vector<Command> out = std::move(Queue());
    Queue().clear();
    std::stable_sort(out.begin(), out.end(),
                     [](const Command& a, const Command& b) { return a.depth > b.depth; });
    return out;
}

const std::vector<Gui::Command>& Gui::Pending() {
    return Queue();
}

void Gui::Clear() {
    Queue().clear();
}

}  // namespace zx
