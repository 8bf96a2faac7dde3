/*
 * On start a node records its local position and fills the two shared references from the run
 * engine while they are still empty.
 */
#include "spawn/LadderNode.h"

#include "core/GameRegistry.h"
#include "platform/Transform.h"
#include "run/RunEngine.h"

zx::Ref<Ladder> LadderNode::maestro;
zx::Ref<PlayerCraft> LadderNode::jumper;

void LadderNode::Start() {
    defaultLocalPosition = transform().localPosition();
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (!maestro) {
            maestro = engine->maestro;
        }
        if (!jumper) {
            jumper = engine->jumper;
        }
    }
    currentState = kStateIdle;
}
