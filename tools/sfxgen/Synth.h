#pragma once
// The few building blocks every sound of the game is made from: oscillators,
// envelopes, filters, noise, echo and a mix buffer. Everything is
// deterministic (our own noise generator, no clocks), so the build makes the
// same bytes every time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

/// Seconds to whole frames at the output rate.
int Frames(double seconds);
/// Equal-tempered pitch: MIDI note 69 is A4 = 440 Hz.
double NoteHz(double midiNote);

/// White noise in [-1, 1) from a 32-bit xorshift; the seed picks the texture.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next();

private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

/// A phase-accumulating oscillator. Saw, square and pulse are band-limited
/// with polyBLEP so high notes and sweeps do not alias into whistles.
class Osc {
public:
    explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
    float Next(Wave wave, double hz, double pulseWidth = 0.25);

private:
    double phase_;
};

/// Attack, decay, sustain level, release; times in seconds. `At(t, hold)` is
/// the level `t` seconds after the note starts when the key is held for
/// `hold` seconds. Curves are exponential-like so short notes stay soft.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    float At(double t, double hold) const;
    double Length(double hold) const { return hold + release; }
};

/// One-pole low-pass and high-pass (cutoff in Hz); gentle, for taming edges.
class OnePole {
public:
    float LowPass(float x, double hz);
    float HighPass(float x, double hz);

private:
    float z_ = 0.0f;
};

/// State-variable filter (topology-preserving form): stable under fast
/// cutoff sweeps, which the whooshes and zaps rely on.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, double hz, double q);

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
    double hz_ = -1.0;
    double g_ = 0.0;
};

/// Interleaved float frames. A looping mix wraps writes past its end to its
/// start, so a note that rings over the loop point sounds at the beginning
/// of the next pass instead of being cut.
class Mix {
public:
    Mix(double seconds, int channels, bool loop);
    int frames() const { return frames_; }
    int channels() const { return channels_; }
    bool loop() const { return loop_; }
    /// Per-channel gains of an equal-power pan (-1 left .. +1 right), so a
    /// sound keeps its loudness as it moves.
    struct Pan {
        float left, right;
    };
    static Pan PanOf(float pan);
    /// Adds one mono sample at `frame`, spread by `pan` (ignored in mono).
    void Add(long frame, float value, Pan pan = PanOf(0.0f));
    float& At(int frame, int channel) {
        return data_[std::size_t(frame) * std::size_t(channels_) + std::size_t(channel)];
    }
    std::vector<float>& data() { return data_; }
    const std::vector<float>& data() const { return data_; }

private:
    int frames_;
    int channels_;
    bool loop_;
    std::vector<float> data_;
};

/// How one note sounds. Pitch moves are multipliers of the note's pitch:
/// `bendTo` is reached at the end of the held part (exponentially), `dropFrom`
/// falls back to 1 with time constant `dropTau` (kicks, thuds, zaps).
struct Voice {
    Wave wave = Wave::Sine;
    Adsr env;
    float gain = 0.5f;
    double pulseWidth = 0.25;
    double bendTo = 1.0;
    double dropFrom = 1.0;
    double dropTau = 0.02;
    double vibratoHz = 0.0;
    double vibratoSemis = 0.0;
    /// A second oscillator this many cents above, for a wide, chorused tone.
    double detuneCents = 0.0;
    /// Low-pass cutoff at the start and end of the note (0 = open).
    double cutoffFrom = 0.0;
    double cutoffTo = 0.0;
    double resonance = 0.7;
    float pan = 0.0f;
};

/// Renders a note starting at `start` seconds, key held for `hold` seconds.
void PlayNote(Mix& mix, double start, double hold, double hz, const Voice& voice);

/// Filtered noise: the band-pass or low-pass cutoff sweeps exponentially
/// from `fromHz` to `toHz` over the held part.
struct NoiseVoice {
    Adsr env;
    float gain = 0.5f;
    double fromHz = 2000.0;
    double toHz = 2000.0;
    double q = 0.7;
    bool bandPass = false;
    /// Mixes in this fraction of the unfiltered noise, for hiss and crackle.
    float air = 0.0f;
    uint32_t seed = 1;
    float pan = 0.0f;
};

void PlayNoise(Mix& mix, double start, double hold, const NoiseVoice& voice);

/// Feedback echo per channel (delays in seconds, one per channel, the last
/// reused). A looping mix is run twice so the echoes of the loop's end ring
/// into its start.
void ApplyEcho(Mix& mix, std::vector<double> delays, float feedback, float wet,
               double dampHz = 5000.0);

/// Short linear fades at both ends (seconds): the safety net against clicks.
void FadeEdges(Mix& mix, double fadeIn, double fadeOut);
/// Scales the whole mix so its largest sample is `peak` (full scale 1.0).
void Normalize(Mix& mix, float peak);
/// Scales the whole mix to the given root-mean-square level (full scale 1.0).
void NormalizeRms(Mix& mix, float rms);
/// Leaves samples below `knee` alone and bends louder ones smoothly towards
/// `ceiling`, which no sample reaches: drum hits stop deciding the loudness.
void SoftLimit(Mix& mix, float knee, float ceiling);

}  // namespace sfxgen
