/*
 * Renders notes and noise sample by sample into a shared Mix, then reshapes the whole buffer with
 * echo, fades and level control. Each PlayNote or PlayNoise call owns its oscillators or generator
 * and its filter, so notes meet only where Mix::Add sums them. ApplyEcho processes what the buffer
 * holds at that moment, so notes added later stay dry. Scaling belongs before SoftLimit, because a
 * later gain would move the ceiling.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

int Frames(double seconds) {
    // Rounds to the nearest frame, so a product that lands a hair under a whole number does not
    // lose one: 0.5 s is 22050 frames.
    return int(std::lround(seconds * kRate));
}

double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

float Noise::Next() {
    // Xorshift maps zero to zero for good, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483648.0 - 1.0);
}

namespace {

// The polyBLEP residual that rounds off a jump at phase 0 over one sample.
double Blep(double t, double dt) {
    // The correction climbs from 0 to 1 just before the jump and from -1 back to 0 just after it.
    // Callers add it for a rising edge and subtract it for a falling one. With dt at most 0.45 the
    // two ranges cannot overlap, and with dt at 0 neither branch divides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    // Using floor also brings negative phases into range: -0.25 becomes 0.75.
    return phase - std::floor(phase);
}

}  // namespace

float Osc::Next(Wave wave, double hz, double pulseWidth) {
    // Capping the step at 0.45 cycles keeps the pitch below half the sample rate, however far a
    // bend or drop pushes it.
    const double dt = std::clamp(hz / kRate, 0.0, 0.45);
    double v = 0.0;
    switch (wave) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * phase_);
            break;
        case Wave::Triangle:
            // Shifted a quarter so a note starts at zero like the sine.
            v = 1.0 - 4.0 * std::abs(Wrap(phase_ + 0.25) - 0.5);
            break;
        case Wave::Saw:
            v = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
            break;
        case Wave::Square:
        case Wave::Pulse: {
            const double width = wave == Wave::Square ? 0.5 : std::clamp(pulseWidth, 0.05, 0.95);
            v = phase_ < width ? 1.0 : -1.0;
            v += Blep(phase_, dt);
            // Moves the falling edge to phase 0 for Blep: with width 0.3, phase 0.3 wraps to 0.
            v -= Blep(Wrap(phase_ + 1.0 - width), dt);
            // Keep the pulse centred: a narrow pulse otherwise carries a DC offset.
            v -= 2.0 * width - 1.0;
            break;
        }
    }
    phase_ = Wrap(phase_ + dt);
    return float(v);
}

float Adsr::At(double t, double hold) const {
    if (t < 0.0) {
        return 0.0f;
    }
    auto held = [this](double u) {
        if (u < attack) {
            // Raised cosine: no corner at the start, so even fast attacks do not click.
            return 0.5 * (1.0 - std::cos(kPi * u / attack));
        }
        // A third of the decay time leaves about 5% of the fall after `decay` seconds. The floor
        // prevents a division by zero when decay is 0.
        const double tau = std::max(1e-4, double(decay) / 3.0);
        const double x = (u - attack) / tau;
        // Past twenty time constants the decay is below any 16-bit step.
        return x > 20.0 ? double(sustain) : sustain + (1.0 - sustain) * std::exp(-x);
    };
    if (t < hold) {
        return float(held(t));
    }
    if (release <= 0.0f || t >= hold + release) {
        return 0.0f;
    }
    const double left = 1.0 - (t - hold) / release;
    // Release starts from the level reached at key-up, so a note let go during its attack does not
    // jump. Squaring makes the fall quick at first: halfway through, a quarter of that level is
    // left.
    return float(held(hold) * left * left);
}

float OnePole::LowPass(float x, double hz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
    z_ += float(a * (x - z_));
    return z_;
}

float OnePole::HighPass(float x, double hz) {
    // Shares z_ with LowPass, so calling both on one object for the same sample would advance the
    // filter twice.
    return x - LowPass(x, hz);
}

Svf::Out Svf::Process(float x, double hz, double q) {
    // The tangent is recomputed only when the cutoff changes; hz_ starts at -1 so the first real
    // cutoff gets through. The upper clamp stays clear of half the sample rate, where the tangent
    // blows up.
    if (hz != hz_) {
        hz_ = hz;
        g_ = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
    }
    const double g = g_;
    const double k = 1.0 / std::max(0.1, q);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // The two integrator states carry over to the next sample, so one Svf must serve a single
    // continuous signal.
    ic1_ = float(2.0 * v1 - ic1_);
    ic2_ = float(2.0 * v2 - ic2_);
    return {float(v2), float(v1), float(x - k * v1 - v2)};
}

Mix::Mix(double seconds, int channels, bool loop)
    : frames_(Frames(seconds)),
      channels_(channels),
      loop_(loop),
      data_(size_t(frames_) * size_t(channels), 0.0f) {}

Mix::Pan Mix::PanOf(float pan) {
    // Maps -1..1 to a quarter circle, where the squared gains sum to 1; the centre gives about
    // 0.707 per side.
    const double angle = (std::clamp(double(pan), -1.0, 1.0) + 1.0) * kPi / 4.0;
    return {float(std::cos(angle)), float(std::sin(angle))};
}

void Mix::Add(long frame, float value, Pan pan) {
    if (loop_) {
        // The remainder keeps the sign of the frame, hence the correction: in a 100-frame loop, -1
        // lands on 99 and 205 on 5.
        frame %= frames_;
        if (frame < 0) {
            frame += frames_;
        }
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    if (channels_ == 1) {
        data_[size_t(frame)] += value;
        return;
    }
    // The fixed factor of 2 means any mix that is not mono is treated as stereo here.
    data_[size_t(frame) * 2] += value * pan.left;
    data_[size_t(frame) * 2 + 1] += value * pan.right;
}

namespace {

// Filter cutoffs move at this many samples per update: smooth to the ear and
// keeps the tangent of the filter out of the per-sample loop.
constexpr int kControlStep = 16;

}  // namespace

void PlayNote(Mix& mix, double start, double hold, double hz, const Voice& voice) {
    const double length = voice.env.Length(hold);
    const long first = Frames(start);
    const int count = Frames(length);
    const double detune = std::pow(2.0, voice.detuneCents / 1200.0);
    // With no end cutoff given, the filter stays at its starting cutoff.
    const double cutoffTo = voice.cutoffTo > 0.0 ? voice.cutoffTo : voice.cutoffFrom;
    const Mix::Pan pan = Mix::PanOf(voice.pan);
    Osc main;
    Osc second(0.5);
    Svf filter;
    double cutoff = voice.cutoffFrom;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // Runs from 0 to 1 over the held part and stays at 1 through the release, so sweeps finish
        // at key-up. A zero hold goes straight to the end value.
        const double along = hold > 0.0 ? std::min(t / hold, 1.0) : 1.0;
        double f = hz;
        if (voice.bendTo != 1.0) {
            f *= std::pow(voice.bendTo, along);
        }
        if (voice.dropFrom != 1.0) {
            // With dropFrom 3.2 and dropTau 0.025, a 45 Hz note starts at 144 Hz and is down to
            // about 81 Hz after 25 ms.
            f *= 1.0 + (voice.dropFrom - 1.0) * std::exp(-t / voice.dropTau);
        }
        if (voice.vibratoSemis != 0.0) {
            f *= std::exp2(voice.vibratoSemis * std::sin(2.0 * kPi * voice.vibratoHz * t) / 12.0);
        }
        float s = main.Next(voice.wave, f, voice.pulseWidth);
        if (voice.detuneCents != 0.0) {
            // Halving the sum keeps a detuned voice within the same peak level as a single
            // oscillator.
            s = 0.5f * (s + second.Next(voice.wave, f * detune, voice.pulseWidth));
        }
        if (voice.cutoffFrom > 0.0) {
            if (i % kControlStep == 0 && cutoffTo != voice.cutoffFrom) {
                // Interpolates by ratio, so the sweep sounds even: from 800 to 1400 Hz the
                // midpoint is about 1058 Hz.
                cutoff = voice.cutoffFrom * std::pow(cutoffTo / voice.cutoffFrom, along);
            }
            s = filter.Process(s, cutoff, voice.resonance).low;
        }
        mix.Add(first + i, s * voice.env.At(t, hold) * voice.gain, pan);
    }
}

void PlayNoise(Mix& mix, double start, double hold, const NoiseVoice& voice) {
    const long first = Frames(start);
    const int count = Frames(voice.env.Length(hold));
    const Mix::Pan pan = Mix::PanOf(voice.pan);
    // A fresh generator per call means equal seeds repeat the same noise exactly; callers vary the
    // seed to make repeated hits differ.
    Noise noise(voice.seed);
    Svf filter;
    double cutoff = voice.fromHz;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        if (i % kControlStep == 0 && voice.toHz != voice.fromHz) {
            const double along = hold > 0.0 ? std::min(t / hold, 1.0) : 1.0;
            cutoff = voice.fromHz * std::pow(voice.toHz / voice.fromHz, along);
        }
        const float raw = noise.Next();
        const Svf::Out out = filter.Process(raw, cutoff, voice.q);
        const float s = (voice.bandPass ? out.band : out.low) + voice.air * raw;
        mix.Add(first + i, s * voice.env.At(t, hold) * voice.gain, pan);
    }
}

void ApplyEcho(Mix& mix, std::vector<double> delays, float feedback, float wet, double dampHz) {
    if (delays.empty()) {
        return;
    }
    const std::vector<float> dry = mix.data();
    // On a loop, the first pass only fills the delay line and damping state; the second starts
    // with the tail's echoes already in them and writes the result.
    const int passes = mix.loop() ? 2 : 1;
    for (int c = 0; c < mix.channels(); ++c) {
        const double delay = delays[std::min<size_t>(size_t(c), delays.size() - 1)];
        std::vector<float> line(size_t(std::max(1, Frames(delay))), 0.0f);
        size_t pos = 0;
        OnePole damp;
        for (int pass = 0; pass < passes; ++pass) {
            for (int i = 0; i < mix.frames(); ++i) {
                const float in = dry[size_t(i) * size_t(mix.channels()) + size_t(c)];
                // Read before the slot is overwritten, so the value is exactly one delay old.
                const float echoed = line[pos];
                // Damping sits in the feedback path, so the first echo is unfiltered and each
                // further repeat is duller. With feedback 0.4 and wet 0.45, an impulse of 1
                // returns at 0.45, then at no more than 0.18. Feedback must stay below 1 for
                // echoes to die away.
                line[pos] = in + feedback * damp.LowPass(echoed, dampHz);
                pos = (pos + 1) % line.size();
                if (pass == passes - 1) {
                    mix.At(i, c) = in + wet * echoed;
                }
            }
        }
    }
}

void FadeEdges(Mix& mix, double fadeIn, double fadeOut) {
    const int in = std::min(Frames(fadeIn), mix.frames());
    const int out = std::min(Frames(fadeOut), mix.frames());
    for (int c = 0; c < mix.channels(); ++c) {
        for (int i = 0; i < in; ++i) {
            // Sets the very first sample to zero, as the loop below does for the last. A
            // zero-length fade skips its loop and so never divides by zero.
            mix.At(i, c) *= float(i) / float(in);
        }
        for (int i = 0; i < out; ++i) {
            mix.At(mix.frames() - 1 - i, c) *= float(i) / float(out);
        }
    }
}

void Normalize(Mix& mix, float peak) {
    float largest = 0.0f;
    for (float s : mix.data()) {
        largest = std::max(largest, std::abs(s));
    }
    // A silent or empty mix has no level to scale from and is left as it is.
    if (largest <= 0.0f) {
        return;
    }
    const float scale = peak / largest;
    for (float& s : mix.data()) {
        s *= scale;
    }
}

void NormalizeRms(Mix& mix, float rms) {
    double sum = 0.0;
    for (float s : mix.data()) {
        sum += double(s) * s;
    }
    if (sum <= 0.0) {
        return;
    }
    // Averages over the samples of all channels together, which keeps the stereo balance. Peaks
    // may end up above full scale, so limiting comes afterwards.
    const float scale = float(rms / std::sqrt(sum / double(mix.data().size())));
    for (float& s : mix.data()) {
        s *= scale;
    }
}

void SoftLimit(Mix& mix, float knee, float ceiling) {
    const float room = ceiling - knee;
    for (float& s : mix.data()) {
        const float size = std::abs(s);
        if (size > knee) {
            // The curve meets the knee with slope 1, so there is no corner. With knee 0.5 and
            // ceiling 0.84, an input of 0.84 comes out near 0.76. The ceiling must lie above the
            // knee, as `room` is a divisor.
            s = std::copysign(knee + room * std::tanh((size - knee) / room), s);
        }
    }
}

}  // namespace sfxgen
