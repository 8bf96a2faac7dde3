// Buffered effects: one play per cool-down.

#include "SoundTestSupport.h"
#include "core/GameDefs.h"

namespace {

using zxtest::SoundTest;

class SoundBufferTest : public SoundTest {};

TEST_F(SoundBufferTest, RepeatWithinTheCoolDownIsDroppedAndPlaysAgainAfterIt) {
    SoundManager* m = MakeManager(8);
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxMachinegun, true, 0.75f);
    // soundID grows by one with each effect that is accepted, so an unchanged value is the proof
    // that a request was dropped.
    EXPECT_EQ(m->soundID, 1);
    EXPECT_TRUE(m->IsSoundPlaying(GameDefs::kSoundMachineGun));
    EXPECT_FLOAT_EQ(m->audio[1].source->pitch, 0.75f);

    StepSeconds(0.5f);
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxMachinegun, true, 0.75f);
    EXPECT_EQ(m->soundID, 1) << "0.5 s into a 0.8 s cool-down";
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxTankfire, false, 0.75f);
    EXPECT_EQ(m->soundID, 2) << "each effect cools down on its own";
    // The pitch counts only when the flag before it is true: this call passed 0.75 with false and
    // plays at 1.0.
    EXPECT_EQ(m->audio[2].source->pitch, 1.0f);
    EXPECT_EQ(m->audio[2].source->clip, m->soundList[GameDefs::kSoundTankFire]);

    StepSeconds(0.35f);
    // Now 0.85 s after the first play, past the 0.8 s. Only 0.35 s have gone by since the dropped
    // request, so a refusal must not restart the cool-down.
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxMachinegun, false, 0.0f);
    EXPECT_EQ(m->soundID, 3);
    EXPECT_FALSE(zx::Log::CapturedContains("ERROR"));
}

TEST_F(SoundBufferTest, TableMapsEveryBufferedIdToItsEffect) {
    SoundManager* m = MakeManager(8);
    GameRegistry::soundManager = nullptr;  // not registered yet: the buffer's own object has it
    // Both tables are indexed by buffered id, so their order has to follow the kSfx constants.
    const int32_t effects[] = {GameDefs::kCsoundAbduct,  GameDefs::kSoundRicochet,
                               GameDefs::kSoundPistol,   GameDefs::kSoundMachineGun,
                               GameDefs::kSoundTankFire, GameDefs::kSoundRecharge};
    const float coolDowns[] = {0.2f, 0.3f, 0.2f, 0.8f, 0.1f, 0.3f};
    auto* buffer = SoundBuffer::instance.get();
    ASSERT_NE(buffer, nullptr);
    // No time passes inside the loop, so each timer still shows its full cool-down. Slot 0 belongs
    // to the music, so id 0 plays on slot 1, id 5 on slot 6, and eight effect slots are enough.
    for (int32_t id = 0; id < SoundBuffer::kSfxCount; ++id) {
        SoundBuffer::TryPlaySfx(id, false, 1.0f);
        EXPECT_EQ(m->audio[static_cast<size_t>(id) + 1].source->clip,
                  m->soundList[static_cast<size_t>(effects[id])])
            << "buffered id " << id;
        EXPECT_FLOAT_EQ(buffer->sfxTimer[static_cast<size_t>(id)], coolDowns[id]);
    }
}

TEST_F(SoundBufferTest, UnknownIdIsAnErrorAndPlaysNothing) {
    SoundManager* m = MakeManager(8);
    // The ids just outside either end of the valid range 0 to 5.
    SoundBuffer::TryPlaySfx(-1, false, 1.0f);
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxCount, false, 1.0f);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: SFX id not defined in clSoundBuffer: -1"));
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: SFX id not defined in clSoundBuffer: 6"));
    EXPECT_EQ(m->soundID, 0);
}

}  // namespace
