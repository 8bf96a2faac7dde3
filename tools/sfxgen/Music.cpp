// The two music loops: a calm, spacey menu loop and a driving run loop. Both
// are written on a looping mix, so every note and echo that rings over the
// end continues at the start and the loop joins without a seam. The parts of
// each loop stop short of the last beat so the join falls in a quiet moment.

#include <vector>

#include "SfxGen.h"
#include "Synth.h"

namespace sfxgen {

namespace {

struct Chord {
    int root;                // the bass note (MIDI)
    std::vector<int> tones;  // pad and arpeggio notes (MIDI)
};

// Adds `from` into `into` (same length and channels).
void MixInto(Mix& into, const Mix& from) {
    for (size_t i = 0; i < into.data().size(); ++i) {
        into.data()[i] += from.data()[i];
    }
}

// Both loops play at the same loudness; the limiter keeps the loudest drum
// hits below -1.5 dBFS. No edge fades here: they would put a dip into the join.
Clip Finish(const char* name, Mix& mix) {
    NormalizeRms(mix, 0.13f);
    SoftLimit(mix, 0.5f, 0.84f);
    return {"Musics", name, mix.channels(), std::move(mix.data())};
}

// 90 beats a minute, 8 bars: slow pads, a soft sine bass, plucked
// arpeggios and a few bells through a wide echo.
Clip MenuLoop() {
    constexpr double beat = 60.0 / 90.0;
    constexpr double bar = 4.0 * beat;
    const Chord chords[] = {
        {45, {57, 60, 64, 71}},  // Am(add9)
        {41, {57, 60, 64, 65}},  // Fmaj7
        {48, {55, 60, 64, 67}},  // C
        {43, {55, 59, 62, 69}},  // G(add9)
    };
    Mix mix(8.0 * bar, 2, true);
    Mix echoed(8.0 * bar, 2, true);

    const Voice pad{.wave = Wave::Saw,
                    .env = {0.8f, 1.0f, 0.8f, 1.2f},
                    .gain = 0.07f,
                    .detuneCents = 12.0,
                    .cutoffFrom = 800.0,
                    .cutoffTo = 1400.0};
    const Voice bass{.wave = Wave::Sine, .env = {0.03f, 0.8f, 0.75f, 0.15f}, .gain = 0.13f};
    const Voice pluck{.wave = Wave::Triangle, .env = {0.003f, 0.25f, 0.0f, 0.2f}, .gain = 0.12f};
    const int arpOrder[] = {0, 1, 2, 3, 2, 1, 0, 2};

    for (int b = 0; b < 8; ++b) {
        const Chord& chord = chords[b / 2];
        const double barStart = b * bar;
        if (b % 2 == 0) {
            // Each chord fades out just as the next fades in.
            const double hold = 2.0 * bar - pad.env.release;
            int voiceIndex = 0;
            for (int note : chord.tones) {
                Voice v = pad;
                v.pan = voiceIndex++ % 2 == 0 ? -0.45f : 0.45f;
                PlayNote(mix, barStart, hold, NoteHz(note), v);
            }
        }
        PlayNote(mix, barStart, bar - bass.env.release, NoteHz(chord.root), bass);
        // The arpeggio rests in the second half of the last bar so its echoes
        // have died down when the loop comes round.
        const int eighths = b == 7 ? 4 : 8;
        for (int e = 0; e < eighths; ++e) {
            Voice v = pluck;
            v.pan = e % 2 == 0 ? -0.3f : 0.3f;
            PlayNote(echoed, barStart + e * beat / 2.0, 0.12,
                     NoteHz(chord.tones[size_t(arpOrder[e])] + 12), v);
        }
    }
    // Sparse bells, a question and an answer.
    const struct {
        double at;
        int note;
    } bells[] = {{1 * bar + 2 * beat, 88},
                 {3 * bar + 2 * beat, 84},
                 {5 * bar + 2 * beat, 86},
                 {6 * bar + 3 * beat, 83}};
    for (const auto& bell : bells) {
        PlayNote(echoed, bell.at, 0.4, NoteHz(bell.note),
                 {.wave = Wave::Sine, .env = {0.004f, 0.5f, 0.0f, 0.4f}, .gain = 0.1f});
        PlayNote(echoed, bell.at, 0.2, NoteHz(bell.note) * 2.76,
                 {.wave = Wave::Sine, .env = {0.002f, 0.2f, 0.0f, 0.1f}, .gain = 0.03f});
    }
    ApplyEcho(echoed, {0.75 * beat, 0.5 * beat}, 0.4f, 0.45f, 3500.0);
    MixInto(mix, echoed);
    return Finish("00_Default", mix);
}

// 120 beats a minute, 8 bars: four-on-the-floor kick, snare on two and
// four, off-beat hats, a pulsing bass and a sixteenth-note lead.
Clip GameLoop() {
    constexpr double beat = 60.0 / 120.0;
    constexpr double bar = 4.0 * beat;
    const Chord chords[] = {
        {40, {64, 67, 71, 74}},  // Em7
        {36, {64, 67, 72, 76}},  // C
        {43, {62, 67, 71, 74}},  // G
        {38, {62, 66, 69, 74}},  // D
    };
    Mix mix(8.0 * bar, 2, true);
    Mix echoed(8.0 * bar, 2, true);

    const Voice kick{.wave = Wave::Sine,
                     .env = {0.001f, 0.18f, 0.0f, 0.1f},
                     .gain = 0.4f,
                     .dropFrom = 3.2,
                     .dropTau = 0.025};
    const NoiseVoice snare{.env = {0.001f, 0.1f, 0.0f, 0.12f},
                           .gain = 0.22f,
                           .fromHz = 1800.0,
                           .toHz = 1800.0,
                           .q = 0.8,
                           .bandPass = true,
                           .air = 0.05f,
                           .seed = 101};
    const NoiseVoice hat{.env = {0.001f, 0.02f, 0.0f, 0.04f},
                         .gain = 0.18f,
                         .fromHz = 8000.0,
                         .toHz = 8000.0,
                         .q = 1.0,
                         .bandPass = true,
                         .seed = 103,
                         .pan = 0.25f};
    const Voice bass{.wave = Wave::Saw,
                     .env = {0.003f, 0.08f, 0.6f, 0.04f},
                     .gain = 0.22f,
                     .cutoffFrom = 700.0,
                     .cutoffTo = 400.0,
                     .resonance = 1.2};
    const Voice lead{.wave = Wave::Pulse,
                     .env = {0.002f, 0.08f, 0.3f, 0.05f},
                     .gain = 0.07f,
                     .pulseWidth = 0.3,
                     .cutoffFrom = 2500.0};
    const Voice pad{.wave = Wave::Saw,
                    .env = {0.4f, 0.5f, 0.8f, 0.6f},
                    .gain = 0.035f,
                    .detuneCents = 14.0,
                    .cutoffFrom = 1200.0};
    const int leadOrder[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 2};

    for (int b = 0; b < 8; ++b) {
        const Chord& chord = chords[b / 2];
        const double barStart = b * bar;
        for (int q = 0; q < 4; ++q) {
            const double at = barStart + q * beat;
            PlayNote(mix, at, 0.12, 45.0, kick);
            if (q % 2 == 1) {
                PlayNoise(mix, at, 0.05, snare);
                PlayNote(mix, at, 0.03, 190.0,
                         {.wave = Wave::Sine,
                          .env = {0.001f, 0.05f, 0.0f, 0.05f},
                          .gain = 0.2f,
                          .dropFrom = 1.5});
            }
            NoiseVoice h = hat;
            h.seed = uint32_t(103 + b * 4 + q);
            PlayNoise(mix, at + beat / 2.0, 0.01, h);
        }
        for (int e = 0; e < 8; ++e) {
            const int note = chord.root + (e % 4 == 2 ? 12 : 0);
            PlayNote(mix, barStart + e * beat / 2.0, 0.18, NoteHz(note), bass);
        }
        if (b % 2 == 0) {
            const double hold = 2.0 * bar - pad.env.release;
            int voiceIndex = 0;
            for (int note : chord.tones) {
                Voice v = pad;
                v.pan = voiceIndex++ % 2 == 0 ? -0.5f : 0.5f;
                PlayNote(mix, barStart, hold, NoteHz(note - 12), v);
            }
        }
        // The lead comes in after two bars and rests on the last beat of the loop.
        if (b >= 2) {
            const int sixteenths = b == 7 ? 12 : 16;
            for (int s = 0; s < sixteenths; ++s) {
                Voice v = lead;
                v.pan = s % 2 == 0 ? -0.2f : 0.2f;
                PlayNote(echoed, barStart + s * beat / 4.0, 0.07,
                         NoteHz(chord.tones[size_t(leadOrder[s])] + 12), v);
            }
        }
    }
    ApplyEcho(echoed, {0.75 * beat, 0.5 * beat}, 0.35f, 0.35f, 4000.0);
    MixInto(mix, echoed);
    return Finish("01_Game", mix);
}

}  // namespace

std::vector<Clip> MakeMusics() {
    return {MenuLoop(), GameLoop()};
}

}  // namespace sfxgen
