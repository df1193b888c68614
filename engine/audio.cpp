/*
 * Mixes the playing voices into mono float samples and moves them on with game time. AudioSource
 * methods only start, stop or query voices held by the mixer; Run does the work for both Advance
 * and Mix, so the two move the same positions. Voices refer weakly to their source and are dropped
 * once the source is gone or the clip has finished. Clips can also be made ahead on other threads,
 * with their futures kept in `makers_`.
 */
#include "engine/audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/engine.h"

namespace engine {

float SoftLimit(float x) {
    constexpr float knee = 0.7f, room = 1.f - knee;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // Above the knee the curve bends towards full scale: an input of 1.0 gives 0.7 + 0.3 *
    // tanh(1), about 0.93. The slope is 1 at the knee, so there is no audible corner.
    const float y = knee + room * std::tanh((a - knee) / room);
    // tanh saturates to exactly 1 in float for huge inputs; keep strictly below full scale.
    return std::copysign(std::min(y, 0.9999f), x);
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    carry_ += seconds * kAudioSampleRate;
    const int frames = static_cast<int>(carry_);
    // The fraction of a frame is carried over: 735.5 frames run 735 now and keep 0.5, so short
    // steps do not make the sound drift behind game time.
    carry_ -= frames;
    if (frames <= 0) return;
    if (outputEnabled_) {
        const size_t at = output_.size();
        // Appends to what TakeOutput has not yet collected. The pointer is taken after the resize,
        // which may move the buffer.
        output_.resize(at + frames);
        Run(output_.data() + at, frames);
    } else {
        // Voices still advance with the output disabled, so clips end at the same game time either
        // way.
        Run(nullptr, frames);
    }
}

void AudioMixer::Mix(float* out, int frames) { Run(out, frames); }

size_t AudioMixer::MakingAhead() {
    std::erase_if(makers_, [](const auto& m) {
        // A wait of zero seconds only polls, so finished makers are removed without blocking.
        return m.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    return makers_.size();
}

void AudioMixer::MakeAhead(const AudioClipPtr& clip) {
    if (!clip || clip->IsMade()) return;
    MakingAhead();
    for (const auto& m : makers_)
        if (m.first == clip) return;
    // The thread holds the clip, so it outlives its last other holder while being made.
    makers_.emplace_back(clip, std::async(std::launch::async, [clip] { clip->Make(); }));
}

std::vector<float> AudioMixer::TakeOutput() {
    std::vector<float> out;
    out.swap(output_);
    return out;
}

void AudioMixer::Run(float* out, int frames) {
    if (out) std::fill(out, out + frames, 0.f);
    for (auto& v : voices_) {
        AudioSource* src = v.source.Get();
        // A paused voice is skipped before its position moves, so it resumes where it stopped.
        if (!src || !v.clip || src->IsPaused()) continue;
        const double len = static_cast<double>(v.clip->SampleCount());
        if (len == 0) {
            v.clip.reset();
            continue;
        }
        // Clip samples per output frame. A clip at half the output rate with pitch 1 steps by 0.5,
        // and pitch 2 makes that 1. A negative pitch counts as 0 and holds the position.
        const double step =
            std::max(0.0, static_cast<double>(src->pitch())) * v.clip->SampleRate() / kAudioSampleRate;
        // One-shots ignore the source's loop flag; otherwise they would never end.
        const bool loop = !v.oneShot && src->loop();
        if (!out || src->mute()) {
            // With nothing to hear, the position jumps the whole block at once, so an unmuted
            // source is where it would have been.
            v.position += step * frames;
            if (v.position >= len) {
                if (loop)
                    v.position = std::fmod(v.position, len);
                else
                    v.clip.reset();
            }
            continue;
        }
        const float gain = src->volume() * v.volumeScale * listenerVolume_;
        const AudioClip& clip = *v.clip;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= len) {
                if (!loop) {
                    v.clip.reset();
                    break;
                }
                // The remainder is kept, not reset to 0, so a loop stays in time when a step
                // passes the end.
                v.position = std::fmod(v.position, len);
            }
            const size_t i0 = static_cast<size_t>(v.position);
            const double frac = v.position - static_cast<double>(i0);
            int16_t p0 = 0, p1 = 0;
            v.reader.Pair(clip, i0, loop, p0, p1);
            const float s0 = p0 * AudioClip::kFromPcm;
            const float s1 = p1 * AudioClip::kFromPcm;
            // Interpolates between neighbouring samples: position 2.25 gives a quarter of the way
            // from sample 2 to sample 3. Voices add up here and are limited only after the last
            // one.
            out[i] += gain * static_cast<float>(s0 + (s1 - s0) * frac);
            v.position += step;
        }
    }
    // Finished voices only lose their clip inside the loop above; erasing there would upset the
    // iteration.
    std::erase_if(voices_, [](const Voice& v) { return !v.clip || !v.source; });
    if (out)
        for (int i = 0; i < frames; ++i) out[i] = SoftLimit(out[i]);
}

bool AudioMixer::AnyPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) {
        auto* s = v.source.Get();
        return s && v.clip && !s->IsPaused();
    });
}

void AudioMixer::StartVoice(AudioSource& src, AudioClipPtr clip, bool oneShot, float volumeScale) {
    if (!clip) return;
    // A source has one main voice, so Play restarts it. One-shots pile up beside it and are left
    // running.
    if (!oneShot) StopVoices(src, false);
    Voice v;
    v.source = Ref<AudioSource>(&src);
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    voices_.push_back(std::move(v));
}

void AudioMixer::StopVoices(const AudioSource& src, bool oneShotsToo) {
    std::erase_if(voices_,
                  [&](const Voice& v) { return v.source.Get() == &src && (oneShotsToo || !v.oneShot); });
}

bool AudioMixer::HasVoice(const AudioSource& src, bool includeOneShots) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source.Get() == &src && v.clip && (includeOneShots || !v.oneShot);
    });
}

const AudioMixer::Voice* AudioMixer::MainVoice(const AudioSource& src) const {
    for (auto& v : voices_)
        if (v.source.Get() == &src && !v.oneShot && v.clip) return &v;
    return nullptr;
}

AudioMixer::Voice* AudioMixer::MainVoice(const AudioSource& src) {
    for (auto& v : voices_)
        if (v.source.Get() == &src && !v.oneShot && v.clip) return &v;
    return nullptr;
}

// --- AudioSource ---

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    // The flag belongs to the source, so Play also releases one-shots that were paused with it.
    paused_ = false;
    engine().audio().StartVoice(*this, clip, false, 1);
}

void AudioSource::Stop() {
    paused_ = false;
    engine().audio().StopVoices(*this, true);
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    // Leaves `paused_` alone: a one-shot started on a paused source waits until it is unpaused.
    engine().audio().StartVoice(*this, std::move(oneShot), true, volumeScale);
}

bool AudioSource::isPlaying() const { return !paused_ && engine().audio().HasVoice(*this, true); }

float AudioSource::time() const {
    auto* v = engine().audio().MainVoice(*this);
    // Measured in clip time, so it runs twice as fast at pitch 2. One-shots are not counted, and
    // without a main voice the result is 0.
    return v && v->clip ? static_cast<float>(v->position / v->clip->SampleRate()) : 0.f;
}

// A disabled source falls silent, as a player would expect when its object disappears.
void AudioSource::OnDisable() { engine().audio().StopVoices(*this, true); }
void AudioSource::OnDestroy() { engine().audio().StopVoices(*this, true); }

}  // namespace engine
