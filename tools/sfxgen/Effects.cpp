// The sound effects of the game, one small function each, listed in the table
// at the bottom. To change a sound, find its function by name: times are in
// seconds, pitches in Hz or as notes (NoteHz(69) = A4), gains before the
// final normalisation to the table's peak.

#include <array>

#include "SfxGen.h"
#include "Synth.h"

namespace sfxgen {

namespace {

// A short bell: a sine with two inharmonic partials that die away faster.
void Bell(Mix& mix, double start, double hold, double hz, float gain, float pan = 0.0f) {
    // The decay lasts the whole hold and falls to a sustain of zero, so the bell rings out by
    // itself instead of stopping when the note is released.
    const Adsr ring{0.002f, float(hold), 0.0f, 0.25f};
    PlayNote(mix, start, hold, hz, {.wave = Wave::Sine, .env = ring, .gain = gain, .pan = pan});
    // 2.76 and 5.4 are not whole multiples of the pitch, which is what makes it sound metallic:
    // for 440 Hz the partials lie at 1214.4 and 2376 Hz.
    PlayNote(mix, start, hold * 0.5, hz * 2.76,
             {.wave = Wave::Sine,
              .env = {0.002f, float(hold) * 0.4f, 0.0f, 0.1f},
              .gain = gain * 0.35f});
    PlayNote(mix, start, hold * 0.25, hz * 5.4,
             {.wave = Wave::Sine,
              .env = {0.001f, float(hold) * 0.2f, 0.0f, 0.05f},
              .gain = gain * 0.15f});
}

// A soft thud for the bumps: the four bumps differ in pitch and weight.
void Thud(Mix& mix, double hz, double hold, uint32_t seed) {
    // The sine carries the weight of the thud; it decays to zero over the hold, so a longer hold
    // sounds heavier.
    PlayNote(mix, 0.0, hold, hz,
             {.wave = Wave::Sine,
              .env = {0.002f, float(hold), 0.0f, 0.06f},
              .gain = 0.8f,
              .dropFrom = 1.8,
              .dropTau = 0.015});
    PlayNote(
        mix, 0.0, hold * 0.6, hz * 2.0,
        {.wave = Wave::Triangle, .env = {0.002f, float(hold) * 0.5f, 0.0f, 0.04f}, .gain = 0.2f});
    // The knock of contact has a fixed length, whatever the hold; the caller's seed gives each
    // bump its own noise.
    PlayNoise(mix, 0.0, 0.01,
              {.env = {0.001f, 0.01f, 0.0f, 0.03f},
               .gain = 0.5f,
               .fromHz = 900.0,
               .toHz = 500.0,
               .seed = seed});
}

void ClickTap(Mix& mix) {
    PlayNote(mix, 0.0, 0.018, 1600.0,
             {.wave = Wave::Sine,
              .env = {0.001f, 0.015f, 0.0f, 0.012f},
              .gain = 0.8f,
              .dropFrom = 1.6,
              .dropTau = 0.004});
    PlayNoise(mix, 0.0, 0.004,
              {.env = {0.0005f, 0.004f, 0.0f, 0.004f},
               .gain = 0.5f,
               .fromHz = 4000.0,
               .toHz = 4000.0,
               .q = 1.5,
               .bandPass = true,
               .seed = 7});
}

// Two quick notes a fourth apart, B5 then E6. The first is released at 0.07, just before the
// second starts at 0.075, and its 0.12 s release overlaps the second.
void Collect(Mix& mix) {
    const Voice coin{.wave = Wave::Square,
                     .env = {0.002f, 0.1f, 0.6f, 0.12f},
                     .gain = 0.3f,
                     .cutoffFrom = 6000.0};
    PlayNote(mix, 0.0, 0.07, NoteHz(83), coin);
    PlayNote(mix, 0.075, 0.2, NoteHz(88), coin);
    Bell(mix, 0.075, 0.2, NoteHz(100), 0.08f);
}

void NewHighscore(Mix& mix) {
    const Voice lead{.wave = Wave::Pulse,
                     .env = {0.003f, 0.08f, 0.7f, 0.08f},
                     .gain = 0.25f,
                     .pulseWidth = 0.3,
                     .cutoffFrom = 5000.0};
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        PlayNote(mix, 0.08 * i, 0.07, NoteHz(notes[i]), lead);
        PlayNote(mix, 0.08 * i, 0.07, NoteHz(notes[i] - 12),
                 {.wave = Wave::Triangle, .env = lead.env, .gain = 0.2f});
    }
    Voice chord = lead;
    chord.env = {0.01f, 0.2f, 0.6f, 0.3f};
    chord.vibratoHz = 6.0;
    chord.vibratoSemis = 0.12;
    PlayNote(mix, 0.42, 0.4, NoteHz(84), chord);
    PlayNote(mix, 0.42, 0.4, NoteHz(79), chord);
    Bell(mix, 0.42, 0.5, NoteHz(96), 0.12f);
    // The echo works on what is already in the mix, so it comes after every note. The chord's
    // release ends at 0.42 + 0.4 + 0.3 = 1.12, which leaves 0.23 s of the 1.35 s clip for repeats.
    ApplyEcho(mix, {0.11}, 0.3f, 0.35f);
}

void LaserBeam(Mix& mix) {
    PlayNote(mix, 0.0, 0.22, 2400.0,
             {.wave = Wave::Saw,
              .env = {0.002f, 0.1f, 0.8f, 0.08f},
              .gain = 0.5f,
              .bendTo = 0.12,
              .cutoffFrom = 8000.0,
              .cutoffTo = 1500.0,
              .resonance = 2.0});
    PlayNote(mix, 0.0, 0.22, 1200.0,
             {.wave = Wave::Square,
              .env = {0.002f, 0.1f, 0.6f, 0.08f},
              .gain = 0.15f,
              .bendTo = 0.12,
              .cutoffFrom = 3000.0});
}

// Two tones an octave apart rise under a band of noise. Pitch bend and vibrato settings must match
// in both tones, or the octave would drift apart.
void Abduct(Mix& mix) {
    PlayNote(mix, 0.0, 0.36, 320.0,
             {.wave = Wave::Sine,
              .env = {0.03f, 0.2f, 0.8f, 0.1f},
              .gain = 0.5f,
              .bendTo = 2.5,
              .vibratoHz = 14.0,
              .vibratoSemis = 0.6});
    PlayNote(mix, 0.0, 0.36, 640.0,
             {.wave = Wave::Triangle,
              .env = {0.05f, 0.2f, 0.6f, 0.1f},
              .gain = 0.2f,
              .bendTo = 2.5,
              .vibratoHz = 14.0,
              .vibratoSemis = 0.6,
              .detuneCents = 7.0});
    PlayNoise(mix, 0.0, 0.36,
              {.env = {0.05f, 0.2f, 0.7f, 0.1f},
               .gain = 0.25f,
               .fromHz = 1200.0,
               .toHz = 3000.0,
               .q = 2.0,
               .bandPass = true,
               .seed = 11});
}

// Four bells climb a G major chord, 0.09 s apart. Each holds for 0.6 s, so they pile up into the
// full chord.
void UnlockChar(Mix& mix) {
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) {
        Bell(mix, 0.09 * i, 0.6, NoteHz(notes[i]), 0.3f);
    }
    PlayNote(mix, 0.0, 0.7, NoteHz(67),
             {.wave = Wave::Triangle, .env = {0.05f, 0.3f, 0.5f, 0.3f}, .gain = 0.15f});
    ApplyEcho(mix, {0.15}, 0.35f, 0.3f);
}

// A short G major chord leads into a held C major one, the classic fanfare cadence. The first is
// released at 0.12, a small gap ahead of 0.16.
void TargetReached(Mix& mix) {
    const Voice brass{.wave = Wave::Saw,
                      .env = {0.015f, 0.15f, 0.7f, 0.1f},
                      .gain = 0.18f,
                      .detuneCents = 8.0,
                      .cutoffFrom = 1500.0,
                      .cutoffTo = 3500.0};
    for (int note : {67, 71, 74}) {
        PlayNote(mix, 0.0, 0.12, NoteHz(note), brass);
    }
    Voice held = brass;
    held.env = {0.02f, 0.2f, 0.7f, 0.3f};
    held.vibratoHz = 5.0;
    held.vibratoSemis = 0.1;
    for (int note : {72, 76, 79, 84}) {
        PlayNote(mix, 0.16, 0.5, NoteHz(note), held);
    }
    Bell(mix, 0.16, 0.4, NoteHz(96), 0.1f);
}

// Four beeps alternate between A5 and E5. Each is done after 0.1 + 0.04 = 0.14 s, so 0.04 s of
// silence separates them at the 0.18 s spacing.
void ShieldLow(Mix& mix) {
    const Voice beep{.wave = Wave::Square,
                     .env = {0.004f, 0.05f, 0.8f, 0.04f},
                     .gain = 0.3f,
                     .cutoffFrom = 4000.0};
    for (int i = 0; i < 4; ++i) {
        PlayNote(mix, 0.18 * i, 0.1, i % 2 == 0 ? NoteHz(81) : NoteHz(76), beep);
    }
}

// Three layers swell together: rising noise, a sine, and a square an octave above it whose filter
// opens. They end at 1.1 + 0.35 = 1.45, close to the 1.5 s clip, so lengthening them needs a
// longer clip in the table.
void TakeOff(Mix& mix) {
    PlayNoise(mix, 0.0, 1.1,
              {.env = {0.25f, 0.3f, 0.8f, 0.35f},
               .gain = 0.6f,
               .fromHz = 300.0,
               .toHz = 4000.0,
               .q = 1.2,
               .bandPass = true,
               .seed = 23});
    PlayNote(mix, 0.0, 1.1, 110.0,
             {.wave = Wave::Sine,
              .env = {0.1f, 0.3f, 0.8f, 0.35f},
              .gain = 0.35f,
              .bendTo = 6.0,
              .vibratoHz = 6.0,
              .vibratoSemis = 0.3});
    PlayNote(mix, 0.0, 1.1, 220.0,
             {.wave = Wave::Square,
              .env = {0.1f, 0.3f, 0.8f, 0.35f},
              .gain = 0.15f,
              .bendTo = 6.0,
              .cutoffFrom = 800.0,
              .cutoffTo = 5000.0});
}

// One swing takes 1 / 2.5 = 0.4 s, so the siren makes two and a half in its 1 s hold. The negative
// depth makes the first swing go down.
void WantedWarning(Mix& mix) {
    // Starts on the high tone and swings down and up: a police siren.
    PlayNote(mix, 0.0, 1.0, 760.0,
             {.wave = Wave::Triangle,
              .env = {0.03f, 0.2f, 0.9f, 0.15f},
              .gain = 0.45f,
              .vibratoHz = 2.5,
              .vibratoSemis = -3.5});
    PlayNote(mix, 0.0, 1.0, 760.0,
             {.wave = Wave::Square,
              .env = {0.03f, 0.2f, 0.9f, 0.15f},
              .gain = 0.1f,
              .vibratoHz = 2.5,
              .vibratoSemis = -3.5,
              .cutoffFrom = 2500.0});
}

// A whine with 40 flutters a second, twelve in the 0.3 s hold, begins with a 15 ms burst of noise
// for the strike.
void Ricochet(Mix& mix) {
    PlayNote(mix, 0.0, 0.3, 2800.0,
             {.wave = Wave::Sine,
              .env = {0.002f, 0.15f, 0.6f, 0.12f},
              .gain = 0.45f,
              .bendTo = 0.55,
              .vibratoHz = 40.0,
              .vibratoSemis = 0.5});
    PlayNoise(mix, 0.0, 0.015,
              {.env = {0.0008f, 0.015f, 0.0f, 0.02f},
               .gain = 0.6f,
               .fromHz = 3000.0,
               .toHz = 3000.0,
               .q = 1.2,
               .bandPass = true,
               .seed = 31});
}

// The hold of 0.03 s is shorter than the 0.05 s decay, so the shot is released while still fading
// and the release forms its tail.
void Pistol(Mix& mix) {
    PlayNoise(mix, 0.0, 0.03,
              {.env = {0.0008f, 0.05f, 0.0f, 0.1f},
               .gain = 0.9f,
               .fromHz = 5000.0,
               .toHz = 800.0,
               .seed = 37});
    PlayNote(mix, 0.0, 0.03, 160.0,
             {.wave = Wave::Sine,
              .env = {0.001f, 0.06f, 0.0f, 0.06f},
              .gain = 0.6f,
              .dropFrom = 2.0,
              .dropTau = 0.01});
}

// A rising buzz topped by two bells, A6 and E7. The first bell enters at 0.3, before the buzz is
// released at 0.35, so there is no gap.
void Upgrade(Mix& mix) {
    PlayNote(mix, 0.0, 0.35, 220.0,
             {.wave = Wave::Square,
              .env = {0.01f, 0.2f, 0.7f, 0.2f},
              .gain = 0.25f,
              .bendTo = 4.0,
              .detuneCents = 10.0,
              .cutoffFrom = 1000.0,
              .cutoffTo = 6000.0});
    Bell(mix, 0.3, 0.1, NoteHz(93), 0.35f);
    Bell(mix, 0.36, 0.1, NoteHz(100), 0.2f);
}

// Six shots 0.09 s apart, about eleven a second. The last starts at 0.45 and its noise ends near
// 0.45 + 0.015 + 0.05 = 0.515, inside the 0.62 s clip.
void MachineGun(Mix& mix) {
    for (int i = 0; i < 6; ++i) {
        const double at = 0.09 * i;
        PlayNoise(mix, at, 0.015,
                  {.env = {0.0008f, 0.02f, 0.0f, 0.05f},
                   .gain = 0.8f,
                   .fromHz = 3500.0,
                   .toHz = 600.0,
                   .seed = uint32_t(41 + i)});
        PlayNote(mix, at, 0.01, 120.0,
                 {.wave = Wave::Sine,
                  .env = {0.001f, 0.03f, 0.0f, 0.04f},
                  .gain = 0.5f,
                  .dropFrom = 2.2,
                  .dropTau = 0.008});
    }
}

void TankFire(Mix& mix) {
    PlayNote(mix, 0.0, 0.15, 70.0,
             {.wave = Wave::Sine,
              .env = {0.002f, 0.25f, 0.0f, 0.3f},
              .gain = 0.9f,
              .dropFrom = 2.5,
              .dropTau = 0.04});
    PlayNoise(mix, 0.0, 0.05,
              {.env = {0.001f, 0.15f, 0.0f, 0.35f},
               .gain = 0.8f,
               .fromHz = 2500.0,
               .toHz = 200.0,
               .seed = 53});
    PlayNote(mix, 0.0, 0.1, 55.0,
             {.wave = Wave::Square,
              .env = {0.002f, 0.15f, 0.0f, 0.2f},
              .gain = 0.15f,
              .cutoffFrom = 400.0,
              .cutoffTo = 120.0});
}

void Explosion(Mix& mix) {
    // The roar: noise whose brightness falls as the fireball swells and dies,
    // over a low rumble that keeps the body of the blast as it darkens.
    PlayNoise(mix, 0.0, 0.7,
              {.env = {0.002f, 0.5f, 0.55f, 1.4f},
               .gain = 1.2f,
               .fromHz = 5000.0,
               .toHz = 700.0,
               .q = 0.8,
               .seed = 61});
    // At 180 Hz only a small part of the noise gets through, hence the large gain; the absolute
    // level does not matter, since MakeEffects scales the finished clip to its peak.
    PlayNoise(mix, 0.0, 0.9,
              {.env = {0.02f, 0.6f, 0.7f, 1.1f},
               .gain = 3.0f,
               .fromHz = 180.0,
               .toHz = 180.0,
               .q = 0.7,
               .seed = 62});
    // The crack at the start.
    PlayNoise(mix, 0.0, 0.06,
              {.env = {0.001f, 0.08f, 0.0f, 0.25f},
               .gain = 0.8f,
               .fromHz = 1400.0,
               .toHz = 700.0,
               .q = 0.9,
               .bandPass = true,
               .seed = 63});
    // The boom underneath.
    PlayNote(mix, 0.0, 0.2, 50.0,
             {.wave = Wave::Sine,
              .env = {0.003f, 0.3f, 0.6f, 1.0f},
              .gain = 0.6f,
              .dropFrom = 2.0,
              .dropTau = 0.08});
    // Debris crackling away after the blast.
    Noise scatter(67);
    // Ten crackles, roughly 0.11 s apart from 0.1 on, each shifted a little by the generator. Its
    // fixed seed repeats the same scatter on every run. Each turn draws twice, time first and then
    // pitch, so an added or swapped draw changes all later crackles.
    for (int i = 0; i < 10; ++i) {
        const double at = 0.1 + 0.11 * i + 0.04 * scatter.Next();
        PlayNoise(mix, at, 0.01,
                  {.env = {0.001f, 0.01f, 0.0f, 0.04f},
                   .gain = 0.35f * float(10 - i) / 10.0f,
                   .fromHz = 1500.0 + 800.0 * scatter.Next(),
                   .toHz = 900.0,
                   .q = 1.5,
                   .bandPass = true,
                   .seed = uint32_t(71 + i)});
    }
}

// From A to D the pitch falls from 190 to 115 Hz and the hold grows from 0.04 to 0.07 s, each bump
// heavier than the one before.
void BumpA(Mix& mix) {
    Thud(mix, 190.0, 0.04, 81);
}
void BumpB(Mix& mix) {
    Thud(mix, 160.0, 0.05, 83);
}
void BumpC(Mix& mix) {
    Thud(mix, 135.0, 0.06, 85);
}
void BumpD(Mix& mix) {
    Thud(mix, 115.0, 0.07, 87);
}

// Three falling notes, G5, E5, C5, the last one longer to close the phrase.
void Full(Mix& mix) {
    const Voice chunk{.wave = Wave::Pulse,
                      .env = {0.003f, 0.1f, 0.7f, 0.1f},
                      .gain = 0.3f,
                      .pulseWidth = 0.3,
                      .cutoffFrom = 3000.0};
    PlayNote(mix, 0.0, 0.06, NoteHz(79), chunk);
    PlayNote(mix, 0.1, 0.06, NoteHz(76), chunk);
    Voice last = chunk;
    last.env = {0.003f, 0.2f, 0.6f, 0.25f};
    PlayNote(mix, 0.2, 0.25, NoteHz(72), last);
    PlayNote(mix, 0.2, 0.25, NoteHz(60),
             {.wave = Wave::Sine, .env = {0.005f, 0.2f, 0.7f, 0.25f}, .gain = 0.4f});
}

// A C major run over two octaves, one note every 0.05 s. Only the seventh note rings on with
// vibrato; a changed note list needs the 7 and the 6 below changed with it.
void PowerUp(Mix& mix) {
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) {
        const bool last = i == 6;
        PlayNote(mix, 0.05 * i, last ? 0.2 : 0.04, NoteHz(notes[i]),
                 {.wave = Wave::Square,
                  .env = {0.002f, 0.05f, 0.7f, last ? 0.2f : 0.03f},
                  .gain = 0.22f,
                  .bendTo = 1.06,
                  .vibratoHz = last ? 8.0 : 0.0,
                  .vibratoSemis = last ? 0.3 : 0.0,
                  .cutoffFrom = 6000.0});
    }
    ApplyEcho(mix, {0.08}, 0.25f, 0.3f);
}

// A sweep that charges up for 0.6 s, then a bell. The release is kept to 0.05 s so the sweep is
// nearly gone when the bell strikes at 0.62.
void Recharge(Mix& mix) {
    PlayNote(mix, 0.0, 0.6, 300.0,
             {.wave = Wave::Sine,
              .env = {0.02f, 0.3f, 0.8f, 0.05f},
              .gain = 0.4f,
              .bendTo = 4.0,
              .vibratoHz = 18.0,
              .vibratoSemis = 0.2});
    PlayNote(mix, 0.0, 0.6, 300.0,
             {.wave = Wave::Triangle,
              .env = {0.05f, 0.3f, 0.6f, 0.05f},
              .gain = 0.15f,
              .bendTo = 4.0,
              .detuneCents = 12.0});
    Bell(mix, 0.62, 0.05, NoteHz(91), 0.4f);
}

void Intro(Mix& mix) {
    const Voice pad{.wave = Wave::Saw,
                    .env = {0.3f, 0.5f, 0.8f, 0.7f},
                    .gain = 0.12f,
                    .detuneCents = 12.0,
                    .cutoffFrom = 900.0,
                    .cutoffTo = 1400.0};
    for (int note : {57, 60, 64}) {
        PlayNote(mix, 0.0, 1.8, NoteHz(note), pad);
    }
    const Voice lead{.wave = Wave::Triangle, .env = {0.005f, 0.15f, 0.6f, 0.15f}, .gain = 0.3f};
    struct Step {
        double at, hold;
        int note;
    };
    // Five short notes every 0.2 s, then an A5 held from 1.0 to 1.6, over which the bells ring.
    const Step melody[] = {{0.0, 0.15, 76}, {0.2, 0.15, 81}, {0.4, 0.15, 84},
                           {0.6, 0.15, 83}, {0.8, 0.15, 79}, {1.0, 0.6, 81}};
    for (const Step& s : melody) {
        PlayNote(mix, s.at, s.hold, NoteHz(s.note), lead);
        PlayNote(mix, s.at, s.hold, NoteHz(s.note),
                 {.wave = Wave::Pulse, .env = lead.env, .gain = 0.06f, .cutoffFrom = 3000.0});
    }
    Bell(mix, 1.0, 0.5, NoteHz(93), 0.1f);
    Bell(mix, 1.3, 0.5, NoteHz(100), 0.08f);
    ApplyEcho(mix, {0.18}, 0.35f, 0.35f);
}

// One clip to generate. seconds has to cover the last release and any echo, because it sets the
// length of the Mix that make draws into.
struct EffectDef {
    const char* name;
    double seconds;
    /// Loudness: the clip is scaled so its largest sample is this (full scale 1.0).
    float peak;
    void (*make)(Mix&);
};

// In the order of the game's sound constants; the names keep that order when sorted.
const std::array<EffectDef, 24> kEffects = {{
    {"00_ClickTap", 0.05, 0.5f, ClickTap},
    {"01_Collect", 0.42, 0.6f, Collect},
    {"02_NewHighscore", 1.35, 0.7f, NewHighscore},
    {"03_LaserBeam", 0.32, 0.55f, LaserBeam},
    {"04_Abduct", 0.5, 0.55f, Abduct},
    {"05_UnlockChar", 1.4, 0.65f, UnlockChar},
    {"06_TargetReached", 1.05, 0.7f, TargetReached},
    {"07_ShieldLow", 0.76, 0.45f, ShieldLow},
    {"08_TakeOff", 1.5, 0.7f, TakeOff},
    {"09_WantedWarning", 1.2, 0.45f, WantedWarning},
    {"10_Ricochet", 0.45, 0.5f, Ricochet},
    {"11_Pistol", 0.22, 0.6f, Pistol},
    {"12_Upgrade", 0.65, 0.65f, Upgrade},
    {"13_MachineGun", 0.62, 0.6f, MachineGun},
    {"14_TankFire", 0.8, 0.75f, TankFire},
    {"15_Explosion", 2.2, 0.8f, Explosion},
    {"16_BumpA", 0.14, 0.5f, BumpA},
    {"17_BumpB", 0.16, 0.52f, BumpB},
    {"18_BumpC", 0.18, 0.54f, BumpC},
    {"19_BumpD", 0.2, 0.56f, BumpD},
    {"20_Full", 0.75, 0.65f, Full},
    {"21_PowerUp", 0.9, 0.6f, PowerUp},
    {"22_Recharge", 0.95, 0.55f, Recharge},
    {"23_Intro", 2.8, 0.7f, Intro},
}};

}  // namespace

// Builds the clips in table order. Each effect gets a fresh Mix, so none can leak into another.
std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    clips.reserve(kEffects.size());
    for (const EffectDef& def : kEffects) {
        Mix mix(def.seconds, 1, false);
        def.make(mix);
        // A few milliseconds of fade at each end so no effect starts or stops with a click.
        FadeEdges(mix, 0.001, 0.006);
        // Comes after the fade, which may lower the largest sample; in the other order the clip
        // could miss its peak.
        Normalize(mix, def.peak);
        clips.push_back({"Sounds", def.name, 1, std::move(mix.data())});
    }
    return clips;
}

}  // namespace sfxgen
