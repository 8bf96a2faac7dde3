// Buffered effects: one play per cool-down.

#include "SoundTestSupport.h"
#include "core/clGameDefs.h"

namespace {

using zxtest::SoundTest;

class SoundBufferTest : public SoundTest {};

TEST_F(SoundBufferTest, RepeatWithinTheCoolDownIsDroppedAndPlaysAgainAfterIt) {
    clSoundManager* m = MakeManager(8);
    clSoundBuffer::TryPlaySfx(clSoundBuffer::cSFX_MACHINEGUN, true, 0.75f);
    EXPECT_EQ(m->pSoundID, 1);
    EXPECT_TRUE(m->mIsSoundPlaying(clGameDefs::cSOUND_MACHINE_GUN));
    EXPECT_FLOAT_EQ(m->pAudio[1].pSource->pitch, 0.75f);

    StepSeconds(0.5f);
    clSoundBuffer::TryPlaySfx(clSoundBuffer::cSFX_MACHINEGUN, true, 0.75f);
    EXPECT_EQ(m->pSoundID, 1) << "0.5 s into a 0.8 s cool-down";
    clSoundBuffer::TryPlaySfx(clSoundBuffer::cSFX_TANKFIRE, false, 0.75f);
    EXPECT_EQ(m->pSoundID, 2) << "each effect cools down on its own";
    EXPECT_EQ(m->pAudio[2].pSource->pitch, 1.0f);
    EXPECT_EQ(m->pAudio[2].pSource->clip, m->pSoundList[clGameDefs::cSOUND_TANK_FIRE]);

    StepSeconds(0.35f);
    clSoundBuffer::TryPlaySfx(clSoundBuffer::cSFX_MACHINEGUN, false, 0.0f);
    EXPECT_EQ(m->pSoundID, 3);
    EXPECT_FALSE(zx::Log::CapturedContains("ERROR"));
}

TEST_F(SoundBufferTest, TableMapsEveryBufferedIdToItsEffect) {
    clSoundManager* m = MakeManager(8);
    clGameRefs::pSoundManager = nullptr;  // not registered yet: the buffer's own object has it
    const int32_t effects[] = {clGameDefs::CSOUND_ABDUCT,    clGameDefs::cSOUND_RICOCHET,
                               clGameDefs::cSOUND_PISTOL,    clGameDefs::cSOUND_MACHINE_GUN,
                               clGameDefs::cSOUND_TANK_FIRE, clGameDefs::cSOUND_RECHARGE};
    const float coolDowns[] = {0.2f, 0.3f, 0.2f, 0.8f, 0.1f, 0.3f};
    auto* buffer = clSoundBuffer::instance.get();
    ASSERT_NE(buffer, nullptr);
    for (int32_t id = 0; id < clSoundBuffer::cSFX_COUNT; ++id) {
        clSoundBuffer::TryPlaySfx(id, false, 1.0f);
        EXPECT_EQ(m->pAudio[static_cast<size_t>(id) + 1].pSource->clip,
                  m->pSoundList[static_cast<size_t>(effects[id])])
            << "buffered id " << id;
        EXPECT_FLOAT_EQ(buffer->sfxTimer[static_cast<size_t>(id)], coolDowns[id]);
    }
}

TEST_F(SoundBufferTest, UnknownIdIsAnErrorAndPlaysNothing) {
    clSoundManager* m = MakeManager(8);
    clSoundBuffer::TryPlaySfx(-1, false, 1.0f);
    clSoundBuffer::TryPlaySfx(clSoundBuffer::cSFX_COUNT, false, 1.0f);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: SFX id not defined in clSoundBuffer: -1"));
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: SFX id not defined in clSoundBuffer: 6"));
    EXPECT_EQ(m->pSoundID, 0);
}

}  // namespace
