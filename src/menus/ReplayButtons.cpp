/*
 * Colours the replay buttons by what the shelf holds and passes their presses on to the game flow
 * or the link service. Refresh looks at the shelf only when called, so a run kept later shows
 * after the next call.
 */
#include "menus/ReplayButtons.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "platform/Storage.h"
#include "popups/PlayerNotice.h"
#include "replay/ReplayShelf.h"
#include "services/ReplayLink.h"

namespace {

const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};
const glm::vec4 kCyan{0.231f, 0.835f, 1.0f, 1.0f};
const glm::vec4 kMutedPlate{0.180f, 0.227f, 0.431f, 1.0f};
const glm::vec4 kMutedText{0.604f, 0.639f, 0.780f, 1.0f};

// An empty plate or label is skipped, so a button absent from the scene needs no special case.
void Show(const ReplayButtons::Button& b, bool kept) {
    if (zx::SpriteRenderer* plate = b.plate.get()) {
        plate->color = kept ? kCyan : kMutedPlate;
    }
    if (zx::TextMesh* label = b.label.get()) {
        label->color = kept ? kNavy : kMutedText;
    }
}

}  // namespace

void ReplayButtons::Refresh() const {
    const bool bestKept = !ReplayShelf::Find(ReplayShelf::Which::Best).empty();
    const bool lastKept = !ReplayShelf::Find(ReplayShelf::Which::Last).empty();
    Show(best, bestKept);
    Show(last, lastKept);
    // Sharing sends the last run, so this button follows lastKept and not bestKept.
    Show(share, lastKept);
}

void ReplayButtons::Watch(bool bestRun) {
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->WatchReplay(bestRun);
    }
}

bool ReplayButtons::CanShare() {
    return ReplayLink::Available();
}

void ReplayButtons::ShareLast() {
    const std::string path = ReplayShelf::Find(ReplayShelf::Which::Last);
    std::optional<std::vector<uint8_t>> bytes;
    if (!path.empty()) {
        bytes = zx::Storage::ReadAll(path, nullptr, RunRecord::kMaxBytes);
    }
    // Empty both when no last run is kept and when reading it gives nothing; either way the player
    // gets the notice and no link is made.
    if (!bytes) {
        PlayerNotice::Post("NO REPLAY YET", "Finish a run and it can be\nshared from here.");
        return;
    }
    ReplayLink::Share(*bytes);
}
