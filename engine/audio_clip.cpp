#include "engine/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), pcm_(samples.size()), sampleRate_(sampleRate) {
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN would turn into an undefined integer: it is silence.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        // Rounded half away from zero, as lround does, without its call per sample (a 30 s clip has
        // 1.3 million).
        pcm_[i] = static_cast<int16_t>(s * 32767.f + (s < 0 ? -0.5f : 0.5f));
    }
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> out(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
