// The source pool: effects, music, fades, pause and reset.

#include "SoundTestSupport.h"
#include "content/SoundTemplates.h"
#include "core/GameDefs.h"
#include "platform/Templates.h"

namespace {

using Fade = SoundManager::Fade;
using zxtest::SoundTest;

// In these tests slot 0 of the audio table carries the music and the slots from 1 up carry
// effects. The first argument of MakeManager is the number of effect slots, so MakeManager(2)
// gives slots 0, 1 and 2.
class SoundManagerTest : public SoundTest {};

TEST_F(SoundManagerTest, TemplateHoldsTheManagerItsBufferAndAMusicSlotWithSixteenEffectSlots) {
    content::RegisterSoundTemplates();
    zx::SceneObject* object = zx::Templates::Instantiate("Managers/SoundManager");
    ASSERT_NE(object, nullptr);
    auto* m = object->GetComponent<SoundManager>();
    ASSERT_NE(m, nullptr);
    // One music slot plus sixteen effect slots.
    ASSERT_EQ(m->audio.size(), 17u);
    const auto sources = object->GetComponents<zx::AudioSource>();
    // The table has to list the sources in component order, and an id of -1 marks a slot that has
    // not been used.
    for (size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(m->audio[i].source.get(), sources[i]);
        EXPECT_EQ(m->audio[i].id, -1);
    }
    EXPECT_EQ(SoundBuffer::instance.get(), object->GetComponent<SoundBuffer>());
    EXPECT_TRUE(m->GetMusicCapabilities());
    EXPECT_TRUE(m->GetSoundCapabilities());
    EXPECT_EQ(m->capabilities.sound.volume, 1.0f);
}

// Ids keep counting up whatever happens to the slots.
TEST_F(SoundManagerTest, FullPoolDropsTheRequestAndStopsAndResetsFreeSlotsButNotIds) {
    SoundManager* m = MakeManager(3);
    EXPECT_EQ(m->PlaySound(4, true), 1);
    EXPECT_EQ(m->PlaySound(5, true), 2);
    EXPECT_EQ(m->PlaySound(4, true), 3);
    EXPECT_EQ(m->audio[0].id, -1) << "music slot is never an effect slot";
    // Three effects fit exactly, so the message checked below can only come from the fourth
    // request.
    EXPECT_FALSE(zx::Log::CapturedContains("Need More AudioSource"));

    EXPECT_EQ(m->PlaySound(6), -1);
    EXPECT_TRUE(zx::Log::CapturedContains("SoundManager: Need More AudioSource!!!"));
    EXPECT_EQ(m->soundID, 3) << "a dropped request takes no id";
    EXPECT_FALSE(m->IsSoundPlaying(6));

    // Slots 1 and 3 both hold effect 4; the id picks the one to stop, and instance 1 plays on.
    m->StopSound(4, 3);  // by id: the second slot holding effect 4
    EXPECT_EQ(Slot(m, 3)->clip, nullptr);
    EXPECT_EQ(m->audio[3].id, -1);
    EXPECT_TRUE(m->IsSoundPlaying(4, 1));
    // The new sound goes into the freed slot 3 but takes the next id, 4. From here on, slot number
    // and id no longer match, so one cannot stand in for the other.
    EXPECT_EQ(m->PlaySound(6), 4);
    EXPECT_EQ(m->audio[3].id, 4);

    m->StopSound(5);  // by name: the first slot holding it
    EXPECT_FALSE(m->IsSoundPlaying(5));
    m->StopSound("00_Default", 1);  // an id given: the name is not compared
    EXPECT_FALSE(m->IsSoundPlaying(4));
    EXPECT_TRUE(m->IsSoundPlaying(6));

    m->PlayMusic(0, true, 0);
    m->Reset(true, true);
    for (size_t i = 0; i < m->audio.size(); ++i) {
        EXPECT_EQ(Slot(m, i)->clip, nullptr) << "slot " << i;
        EXPECT_FALSE(Slot(m, i)->isPlaying()) << "slot " << i;
    }
    // A reset leaves 0 in the slot, where StopSound left -1. PlaySound gives out ids from 1 up, so
    // neither value can match a real sound.
    EXPECT_EQ(m->audio[3].id, 0);
    EXPECT_FALSE(m->IsMusicPlaying());
    // Four ids were given out before the reset and the count goes on with 5. Were it to start
    // over, an old id kept by a caller could match a newer sound.
    EXPECT_EQ(m->PlaySound(7), 5);
    m->StopSound();
    EXPECT_EQ(m->PlaySound(7), 6);
}

TEST_F(SoundManagerTest, RefusedRequestsTakeNoSlotAndSoundOffLeavesPlayingEffectsAlone) {
    // The second argument is the number of effect clips: with three of them, 2 is the last valid
    // index and 3 the first one refused.
    SoundManager* m = MakeManager(2, 3);
    EXPECT_EQ(m->PlaySound(3), -1);
    EXPECT_EQ(m->PlaySound(-1), -1);
    EXPECT_EQ(m->PlaySound("no such clip"), -1);
    const int32_t id = m->PlaySound("01_Fx");
    // The first id is still free after three refusals.
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(m->IsSoundPlaying(1));
    EXPECT_EQ(m->GetSoundLength(1), 60.0f);
    EXPECT_EQ(m->GetSoundLength(2), 0.0f) << "no slot holds it";

    m->SetSoundCapabilities(false, false);
    EXPECT_EQ(m->PlaySound(2), -1);
    EXPECT_TRUE(m->IsSoundPlaying(1)) << "switching off refuses new sounds only";
    // With sound switched off the length reads 0 even though effect 1 is still playing, so this
    // value cannot tell whether a slot is in use.
    EXPECT_EQ(m->GetSoundLength(1), 0.0f);
    EXPECT_EQ(m->soundID, 1);
    // The refusals above have other causes than a full pool and must not log its message.
    EXPECT_FALSE(zx::Log::CapturedContains("Need More AudioSource"));
}

TEST_F(SoundManagerTest, OverloadsPassLoopPitchVolumeAndIdToTheSlot) {
    SoundManager* m = MakeManager(8);
    m->SetSoundVolume(0.8f);
    m->PlaySound(1, true, 0.7f);
    EXPECT_TRUE(Slot(m, 1)->loop);
    EXPECT_FLOAT_EQ(Slot(m, 1)->pitch, 0.7f);
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.8f);

    int32_t id = 0;
    // This form hands the new id back twice, as the return value and through the last argument.
    EXPECT_EQ(m->PlaySound(2, true, id), 2);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(m->audio[2].id, 2);

    m->PlaySound(3, false, 0.25f, Fade::Null, 0.1f, 0.1f);
    // Were the passed volume scaled by the effects volume, 0.25 * 0.8 would give 0.2 here.
    EXPECT_FLOAT_EQ(Slot(m, 3)->volume, 0.25f) << "volume as passed";
    EXPECT_FALSE(Slot(m, 3)->loop);

    // Percent of the sound-effects volume, held to 0 .. 100.
    const std::pair<float, float> percent[] = {
        {50.0f, 0.4f}, {150.0f, 0.8f}, {0.0f, 0.0f}, {-5.0f, 0.0f}};
    // The three calls above filled slots 1 to 3, so the four percentages land in slots 4 to 7.
    // With an effects volume of 0.8, 50 percent gives 0.4, 150 is held to 100 and gives 0.8, and
    // -5 is held to 0.
    size_t slot = 4;
    for (const auto& [given, expected] : percent) {
        m->PlaySound(0, 0.0f, given);
        EXPECT_FLOAT_EQ(Slot(m, slot)->volume, expected) << given << "%";
        EXPECT_EQ(Slot(m, slot)->pitch, 1.0f);
        ++slot;
    }

    m->SetSoundVolume(0, 0.9f);  // louder than the effects volume: ignored
    EXPECT_FLOAT_EQ(Slot(m, 4)->volume, 0.4f);
    m->SetSoundVolume(0, 0.1f);
    for (size_t s = 4; s < 8; ++s) {
        EXPECT_FLOAT_EQ(Slot(m, s)->volume, 0.1f) << "every slot holding effect 0";
    }
    // Slot 1 holds effect 1, so a change to effect 0 leaves it at the general volume.
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.8f);
}

TEST_F(SoundManagerTest, DelayedEffectWaitsAndGetsNoFade) {
    SoundManager* m = MakeManager(2);
    // After the loop flag come the delay, the volume, the pitch, the kind of fade, the seconds
    // between fade steps and the volume change per step. The two calls differ in effect and delay
    // only, so the delay alone explains why the first gets no fade.
    const int32_t delayed = m->PlaySound(1, false, 0.5f, 0.2f, 1.0f, Fade::In, 0.1f, 0.2f);
    const int32_t now = m->PlaySound(2, false, 0.0f, 0.2f, 1.0f, Fade::In, 0.1f, 0.2f);
    ASSERT_EQ(delayed, 1);
    ASSERT_EQ(now, 2);
    EXPECT_EQ(m->audio[1].fade, Fade::Null);
    EXPECT_EQ(m->audio[2].fade, Fade::In);
    EXPECT_EQ(Slot(m, 1)->timeSamples(), 0);
    // Long enough for both: the 0.5 s delay is over, and at 0.2 every 0.1 s even a climb from
    // silence to 1.0 takes only 0.5 s.
    StepSeconds(1.0f);
    EXPECT_TRUE(m->IsSoundPlaying(1, delayed));
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.2f);
    EXPECT_FLOAT_EQ(Slot(m, 2)->volume, 1.0f);
    EXPECT_EQ(m->audio[2].fade, Fade::Null) << "the fade-in ends at full volume";
}

TEST_F(SoundManagerTest, FadeOutStopsAndClearsTheSlotAndEndsWhenTheSlotMovesOn) {
    SoundManager* m = MakeManager(2);
    m->PlaySound(1, true, 0.0f, 1.0f, 1.0f, Fade::Out, 0.1f, 0.4f);
    // Stops halfway between the steps at 0.1 s and 0.2 s, so frame rounding cannot add or lose a
    // step: 1.0 - 0.4 = 0.6.
    StepSeconds(0.15f);  // one step of 0.1 s
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.6f);
    EXPECT_TRUE(m->IsSoundPlaying(1));
    StepSeconds(0.3f);  // 0.2, then 0: stopped
    EXPECT_EQ(Slot(m, 1)->clip, nullptr);
    EXPECT_FALSE(Slot(m, 1)->isPlaying());

    // A fade started on one sound must not reach the next sound on its slot.
    m->PlaySound(2, true, 0.0f, 1.0f, 1.0f, Fade::Out, 0.1f, 0.5f);
    // Stops the sound before its fade has taken a step, which leaves slot 1 free for the next
    // call.
    m->StopSound(2);
    m->PlaySound(3, true, 0.0f, 0.7f, 1.0f, Fade::Null, 0.0f, 0.0f);
    ASSERT_EQ(Slot(m, 1)->clip, m->soundList[3]);
    // The old fade would have taken 0.5 every 0.1 s, so a fade still alive would have silenced
    // effect 3 well within this wait.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.7f);
    EXPECT_TRUE(m->IsSoundPlaying(3));

    m->SetFadeIn(3, 0.1f, 0.15f);
    StepSeconds(0.15f);
    // One step of 0.15 on top of 0.7.
    EXPECT_FLOAT_EQ(Slot(m, 1)->volume, 0.85f);
    m->PlayMusic(0, true, 0);
    m->SetFadeOut(0, 0.1f, 0.5f);
    // Two steps of 0.5 bring the music from full volume to silence. Index 0 in SetFadeOut reaches
    // the music here, and the music slot is cleared just as an effect slot is.
    StepSeconds(0.25f);
    EXPECT_FALSE(m->IsMusicPlaying());
    EXPECT_EQ(Slot(m, 0)->clip, nullptr);
}

TEST_F(SoundManagerTest, UniqueFormDropsALouderOrEqualRepeatThatJustStarted) {
    SoundManager* m = MakeManager(6);
    EXPECT_EQ(m->PlaySound(5, true, 0.0f, 50.0f, 1.0f, true, 60.0f), 1);
    EXPECT_FALSE(Slot(m, 1)->loop) << "the unique form never loops";
    // A repeat is dropped when it is no louder than the copy that started within the window given
    // last, here 60 s. Against the first play at 50 percent, 50 and 40 are dropped while 80 goes
    // through.
    EXPECT_EQ(m->PlaySound(5, false, 0.0f, 50.0f, 1.0f, true, 60.0f), -1);
    EXPECT_EQ(m->PlaySound(5, false, 0.0f, 40.0f, 1.0f, false, 60.0f), -1);
    EXPECT_EQ(m->PlaySound(5, false, 0.0f, 80.0f, 1.0f, true, 60.0f), 2) << "louder";
    // A window of 0 s switches the check off, so even a much quieter repeat plays.
    EXPECT_EQ(m->PlaySound(5, false, 0.0f, 10.0f, 1.0f, true, 0.0f), 3) << "no window";
    EXPECT_EQ(m->PlaySound(6, false, 0.0f, 10.0f, 1.0f, true, 60.0f), 4) << "another clip";
    // Only four of the six slots are taken, so each -1 above comes from the repeat rule and not
    // from a full pool.
    EXPECT_FALSE(zx::Log::CapturedContains("Need More AudioSource"));
}

TEST_F(SoundManagerTest, MusicSwitchedOffStopsAtOnceAndTheMusicAskedForReturnsWhenSwitchedOn) {
    SoundManager* m = MakeManager(2);
    m->SetMusicVolume(0.6f);
    m->PlayMusic(GameDefs::kMusicNameGame, true, 5000);
    ASSERT_TRUE(m->IsMusicPlaying(GameDefs::kMusicNameGame));
    EXPECT_FALSE(m->IsMusicPlaying(GameDefs::kMusicNameDefault));
    EXPECT_TRUE(Slot(m, 0)->loop);
    EXPECT_FLOAT_EQ(m->GetMusicVolume(), 0.6f);
    const float at = m->GetMusicPlayingTime();
    EXPECT_GE(at, 5.0f) << "started 5000 samples in";
    EXPECT_LT(at, 30.0f);

    m->PlayMusic(0, true, 0);  // replaces the playing music
    EXPECT_TRUE(m->IsMusicPlaying("00_Default"));
    m->SetPitchMusic(1.2f);
    EXPECT_FLOAT_EQ(Slot(m, 0)->pitch, 1.2f);

    m->SetMusicCapabilities(false, true);
    EXPECT_FALSE(m->IsMusicPlaying()) << "switching off silences the music at once";
    EXPECT_EQ(Slot(m, 0)->clip, nullptr);
    // The manager remembers the last music asked for, with its loop flag, and starts it again. The
    // position is not kept.
    m->SetMusicCapabilities(true, false);
    EXPECT_TRUE(m->IsMusicPlaying("00_Default")) << "switching on brings it back";
    EXPECT_TRUE(Slot(m, 0)->loop);
    EXPECT_LT(m->GetMusicPlayingTime(), 5.0f) << "from its start";

    // While off, a new request plays nothing but is the one that comes back.
    m->SetMusicCapabilities(false, false);
    // The request is refused as sound but still replaces the remembered music, so 01_Game and not
    // 00_Default returns.
    m->PlayMusic(1, true, 0);
    EXPECT_FALSE(m->IsMusicPlaying());
    m->SetMusicCapabilities(true, false);
    EXPECT_TRUE(m->IsMusicPlaying("01_Game"));
    // The first argument of the combined setter is the music switch, and it follows the same rule
    // as SetMusicCapabilities.
    m->SetCapabilities(false, true, false);
    EXPECT_FALSE(m->IsMusicPlaying());
    m->SetCapabilities(true, true, false);
    EXPECT_TRUE(m->IsMusicPlaying("01_Game"));

    // Music that was stopped stays stopped through an off and on.
    m->StopMusic("00_Default");
    // The stop above named 00_Default while 01_Game was playing; a named stop acts only on a
    // match.
    EXPECT_TRUE(m->IsMusicPlaying());
    m->StopMusic();
    EXPECT_FALSE(m->IsMusicPlaying());
    // With no music playing both getters return 0, even though the music volume was set to 0.6
    // earlier.
    EXPECT_EQ(m->GetMusicVolume(), 0.0f);
    EXPECT_EQ(m->GetMusicPlayingTime(), 0.0f);
    // Switching off and on again is the probe for remembered music: StopMusic has to forget it, or
    // it would start here.
    m->SetMusicCapabilities(false, false);
    m->SetMusicCapabilities(true, false);
    EXPECT_FALSE(m->IsMusicPlaying());
    m->PlayMusic(0, true, 0);
    m->Reset(true, true);
    m->SetMusicCapabilities(false, false);
    m->SetMusicCapabilities(true, false);
    EXPECT_FALSE(m->IsMusicPlaying()) << "a reset forgets the music too";

    // An index past the last music and a name that no music has are both refused and leave the
    // music slot empty.
    m->PlayMusic(2, true, 0);
    m->PlayMusic("02_Nothing", true, 0);
    EXPECT_EQ(Slot(m, 0)->clip, nullptr);
}

TEST_F(SoundManagerTest, PauseHoldsMusicAndEffectsAndResumeBringsBackOnlyWhatItPaused) {
    SoundManager* m = MakeManager(2);
    m->PlayMusic(0, true, 0);
    const int32_t id = m->PlaySound(1, true);
    // The message goes to the object named SoundManager, so the lookup depends on that name.
    zx::Scene::Get().Find("SoundManager")->SendMessage("UMSG_PAUSE_SOUND");
    EXPECT_TRUE(m->paused);
    EXPECT_FALSE(m->IsMusicPlaying());
    EXPECT_FALSE(m->IsSoundPlaying(1, id));
    // A paused source does not report as playing. This flag is what tells a held slot from a free
    // one, and it marks what the resume has to start again.
    EXPECT_TRUE(m->audio[0].paused);
    EXPECT_TRUE(m->audio[1].paused);

    // The paused effect keeps its slot; music started now waits for the resume.
    EXPECT_EQ(m->PlaySound(2, true), id + 1);
    // The new effect went to slot 2. Picking a slot only by whether its source plays would have
    // overwritten the paused effect in slot 1.
    EXPECT_EQ(Slot(m, 1)->clip, m->soundList[1]);
    m->PlayMusic(1, true, 0);
    EXPECT_FALSE(m->IsMusicPlaying());

    zx::Scene::Get().Find("SoundManager")->SendMessage("UMSG_RESUME_SOUND");
    EXPECT_FALSE(m->paused);
    // The music asked for during the pause took the place of the held one, so the resume starts
    // 01_Game.
    EXPECT_TRUE(m->IsMusicPlaying("01_Game"));
    EXPECT_TRUE(m->IsSoundPlaying(1, id));
    EXPECT_TRUE(m->IsSoundPlaying(2));
    EXPECT_FALSE(m->audio[1].paused);

    Step(1);  // the application pause reaches components that have joined the frame
    // The application's own pause must lead to the same state as the two messages above.
    zx::Scene::Get().SendApplicationPause(true);
    EXPECT_TRUE(m->paused);
    EXPECT_FALSE(m->IsSoundPlaying(2));
    zx::Scene::Get().SendApplicationPause(false);
    EXPECT_TRUE(m->IsSoundPlaying(2));
    EXPECT_TRUE(m->IsMusicPlaying());
}

}  // namespace

namespace {

TEST_F(SoundManagerTest, ACrossFadeSinksTheOldMusicOnAFreeSlotWhileTheNewOneClimbs) {
    SoundManager* m = MakeManager(2);
    m->SetMusicVolume(0.8f);
    m->CrossFadeMusic(GameDefs::kMusicDefault, 1.0f);
    ASSERT_TRUE(m->IsMusicPlaying(GameDefs::kMusicNameDefault));
    EXPECT_EQ(m->GetMusicTailSlot(), 0u) << "nothing played before: no tail";
    EXPECT_FLOAT_EQ(Slot(m, 0)->volume, 0.0f) << "from silence";
    StepSeconds(0.5f);
    // Halfway through a one-second fade to 0.8. At 60 frames a second a frame moves the volume by
    // about 0.013, so the tolerance allows for roughly two frames.
    EXPECT_NEAR(Slot(m, 0)->volume, 0.4f, 0.03f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Slot(m, 0)->volume, 0.8f) << "up to the music volume, not beyond";
    // Taken just before the switch, to check that the old music is carried over at its position
    // and not restarted.
    const float playedFor = Slot(m, 0)->time();

    m->CrossFadeMusic(GameDefs::kMusicGame, 1.0f);
    // The new music takes over slot 0, while the old clip moves to an effect slot to fade out. A
    // tail slot of 0 means there is no tail, as slot 0 can never be one.
    ASSERT_TRUE(m->IsMusicPlaying(GameDefs::kMusicNameGame));
    const size_t tail = m->GetMusicTailSlot();
    ASSERT_EQ(tail, 1u) << "the first free effect slot carries the old music";
    EXPECT_EQ(Slot(m, tail)->clip, m->musicList[0]);
    EXPECT_GE(Slot(m, tail)->time(), playedFor - 0.05f) << "it goes on where it was";
    StepSeconds(0.5f);
    EXPECT_NEAR(Slot(m, 0)->volume, 0.4f, 0.03f);
    EXPECT_NEAR(Slot(m, tail)->volume, 0.4f, 0.03f);
    // Asked again every frame, the same music changes nothing.
    m->CrossFadeMusic(GameDefs::kMusicGame, 1.0f);
    // The repeated request must neither restart the fade nor start a second tail. The 0.6 s that
    // follow complete the original second, so a restarted fade would fail the checks after them.
    EXPECT_EQ(m->GetMusicTailSlot(), tail);
    StepSeconds(0.6f);
    EXPECT_EQ(Slot(m, tail)->clip, nullptr) << "the old music has let go of its slot";
    EXPECT_EQ(m->GetMusicTailSlot(), 0u);
    EXPECT_FLOAT_EQ(Slot(m, 0)->volume, 0.8f);
    EXPECT_GE(m->PlaySound(3), 0) << "the borrowed slot serves effects again";
}

TEST_F(SoundManagerTest, WhateverSilencesTheMusicSilencesACrossFadesTailToo) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*silence)(SoundManager*);
        bool musicComesBack;  ///< switching music on again brings the flight's music
    };
    const Case cases[] = {
        {"music switched off", [](SoundManager* m) { m->SetMusicCapabilities(false, false); },
         true},
        {"music stopped", [](SoundManager* m) { m->StopMusic(); }, false},
        {"a reset", [](SoundManager* m) { m->Reset(true, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundManager* m = MakeManager(2);
        m->CrossFadeMusic(GameDefs::kMusicDefault, 0.0f);
        // The first cross-fade, of zero length, puts music in place at once. This one takes 2 s
        // and no time passes before the silencing, so the tail is certain to be still playing.
        m->CrossFadeMusic(GameDefs::kMusicGame, 2.0f);
        const size_t tail = m->GetMusicTailSlot();
        ASSERT_NE(tail, 0u);
        c.silence(m);
        EXPECT_FALSE(m->IsMusicPlaying());
        EXPECT_EQ(Slot(m, tail)->clip, nullptr);
        EXPECT_FALSE(Slot(m, tail)->isPlaying());
        // Off and on again shows whether the music was remembered. Only the plain switch-off keeps
        // it; a stop and a reset forget it. In no case may the tail come back.
        m->SetMusicCapabilities(false, false);
        m->SetMusicCapabilities(true, false);
        EXPECT_EQ(m->IsMusicPlaying(GameDefs::kMusicNameGame), c.musicComesBack);
        EXPECT_EQ(m->GetMusicTailSlot(), 0u);
        // Each case builds its own manager, so the scene and the registry are emptied before the
        // next round.
        zx::Scene::Reset();
        GameRegistry::Clear();
    }
}

// Uses a single effect slot, so that one playing effect is enough to leave no room for a tail.
TEST_F(SoundManagerTest, ACrossFadeWhileMutedIsKeptAndAFullPoolLeavesNoTail) {
    SoundManager* m = MakeManager(1);
    m->SetMusicCapabilities(false, false);
    m->CrossFadeMusic(GameDefs::kMusicGame, 1.0f);
    EXPECT_FALSE(m->IsMusicPlaying()) << "muted: nothing plays";
    // Nothing was playing before, so there is no old music to sink and the effect slot stays
    // empty.
    EXPECT_EQ(Slot(m, 1)->clip, nullptr);
    m->SetMusicCapabilities(true, false);
    EXPECT_TRUE(m->IsMusicPlaying(GameDefs::kMusicNameGame)) << "the unmute brings it";

    ASSERT_GE(m->PlaySound(2, true), 0);  // the one effect slot is busy
    m->CrossFadeMusic(GameDefs::kMusicDefault, 1.0f);
    EXPECT_TRUE(m->IsMusicPlaying(GameDefs::kMusicNameDefault));
    // With no free slot the old music ends at once, since an effect is not pushed out to make
    // room. The new music still fades in as usual.
    EXPECT_EQ(m->GetMusicTailSlot(), 0u);
    EXPECT_EQ(Slot(m, 1)->clip, m->soundList[2]) << "the effect keeps its slot";
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Slot(m, 0)->volume, 1.0f);
}

}  // namespace
