#include "engine/sdl/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"

namespace engine::sdl {

namespace {
// A frame's chunk lands while the previous ones still play: start a sound this far ahead, so the
// jitter of the frame loop (and the longer steps while only a sound plays) never starves the device,
// and never let the queue run further ahead than the second figure.
constexpr double kLeadSeconds = 0.08;
constexpr double kMaxAheadSeconds = 0.15;
constexpr int kChannels = 2;
}  // namespace

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::Open(AudioMixer& mixer) {
    if (device_) return true;
    const bool initHere = !SDL_WasInit(SDL_INIT_AUDIO);
    if (initHere && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error_ = SDL_GetError();
        // Without a device the audio driver would keep polling for one: shut it down.
        if (initHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = want.freq;
    paused_ = true;
    mixer.SetOutputEnabled(true);
    return true;
}

uint32_t AudioOutput::QueuedBytes() const { return device_ ? SDL_GetQueuedAudioSize(device_) : 0; }

double AudioOutput::QueuedSeconds() const {
    if (!device_ || rate_ <= 0) return 0;
    return static_cast<double>(QueuedBytes()) / (sizeof(float) * kChannels * rate_);
}

void AudioOutput::Pump(AudioMixer& mixer) {
    std::vector<float> mono = mixer.TakeOutput();
    if (!device_) return;
    // Zeros in the middle of a sound keep its timing; only the silence after the last voice is dropped.
    const bool silent =
        !mixer.AnyPlaying() && std::all_of(mono.begin(), mono.end(), [](float s) { return s == 0.f; });
    const double queued = QueuedSeconds();
    if (silent) {
        // Nothing to hear: let the queue drain and the device pull silence on its own.
        if (queued == 0 && !paused_) {
            SDL_PauseAudioDevice(device_, 1);
            paused_ = true;
        }
        return;
    }
    const size_t lead = queued == 0 ? static_cast<size_t>(kLeadSeconds * rate_) : 0;
    size_t skip = 0;
    const double ahead = queued + static_cast<double>(lead + mono.size()) / rate_;
    if (ahead > kMaxAheadSeconds) {
        // Game time ran ahead of the speaker (a time scale, a stall): drop the oldest of what would
        // pile up.
        skip = std::min(mono.size(), static_cast<size_t>(std::ceil((ahead - kMaxAheadSeconds) * rate_)));
    }
    stereo_.assign((lead + mono.size() - skip) * kChannels, 0.f);
    float* out = stereo_.data() + lead * kChannels;
    for (size_t i = skip; i < mono.size(); ++i) {
        *out++ = mono[i];
        *out++ = mono[i];
    }
    if (!stereo_.empty())
        SDL_QueueAudio(device_, stereo_.data(), static_cast<uint32_t>(stereo_.size() * sizeof(float)));
    if (paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

}  // namespace engine::sdl
