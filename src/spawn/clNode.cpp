/*
 * Records a node's resting place when it starts and, if the engine can be reached, fills the
 * maestro and jumper references that all nodes share.
 */
#include "spawn/clNode.h"

#include "core/clGameRefs.h"
#include "platform/Transform.h"
#include "run/clEngine.h"

zx::Ref<clMaestro> clNode::maestro;
zx::Ref<clJumper> clNode::jumper;

void clNode::Start() {
    defaultLocalPosition = transform().localPosition();
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        // Static, so the first node to find an engine fills it and later nodes leave it as it is.
        if (!maestro) {
            maestro = engine->maestro;
        }
        if (!jumper) {
            jumper = engine->jumper;
        }
    }
    currentState = STATE_IDLE;
}
