#include "engine/sdl/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/audio.h"

namespace engine::sdl {

namespace {
// A frame's chunk lands while the previous ones still play: a sound starts the lead ahead, so the
// jitter of the frame loop (and the longer steps while only a sound plays) never starves the device.
constexpr int kChannels = 2;

// ALSA writes every step of a failed device search to stderr (eight lines on a machine without sound)
// before SDL reports the failure, which we log in one line. While the device opens, its messages are
// collected instead and the last, conclusive one added to that line; afterwards ALSA reports to stderr
// as usual.
thread_local std::string* alsaMessages = nullptr;

extern "C" void CollectAlsaMessage(const char*, int, const char*, int, const char* fmt, ...) {
    if (!alsaMessages) return;
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    *alsaMessages = buf;
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// The ALSA library SDL will use, if it is installed; never unloaded, as SDL holds it too.
SetAlsaErrorHandler AlsaHandlerSetter() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    return lib ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(lib, "snd_lib_error_set_handler")) : nullptr;
}

struct QuietAlsa {
    explicit QuietAlsa(std::string& sink) : setter(AlsaHandlerSetter()) {
        alsaMessages = &sink;
        if (setter) setter(&CollectAlsaMessage);
    }
    ~QuietAlsa() {
        if (setter) setter(nullptr);
        alsaMessages = nullptr;
    }
    SetAlsaErrorHandler setter;
};
}  // namespace

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::Open(AudioMixer& mixer) {
    if (device_) return true;
    std::string alsa;
    QuietAlsa quiet(alsa);
    const bool initHere = !SDL_WasInit(SDL_INIT_AUDIO);
    if (initHere && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        if (!alsa.empty()) error_ += " (ALSA: " + alsa + ")";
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
        if (!alsa.empty()) error_ += " (ALSA: " + alsa + ")";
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

std::vector<float> AudioOutput::Chunk(const std::vector<float>& mono, double queuedSeconds, int rate) {
    const size_t n = mono.size();
    size_t lead = 0, skip = 0;
    if (queuedSeconds <= 0) {
        // Starting: the silence before the first sample that sounds is past; the sound itself starts
        // exactly the lead ahead.
        while (skip < n && mono[skip] == 0.f) ++skip;
        lead = static_cast<size_t>(kLeadSeconds * rate);
    }
    const double ahead = std::max(queuedSeconds, 0.0) + static_cast<double>(lead + n - skip) / rate;
    // Game time ran ahead of the speaker (a time scale, a stall): drop the oldest of what would pile up.
    if (ahead > kMaxAheadSeconds)
        skip = std::min(n, skip + static_cast<size_t>(std::ceil((ahead - kMaxAheadSeconds) * rate)));
    std::vector<float> stereo((lead + n - skip) * kChannels, 0.f);
    float* out = stereo.data() + lead * kChannels;
    for (size_t i = skip; i < n; ++i) {
        *out++ = mono[i];
        *out++ = mono[i];
    }
    return stereo;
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
    stereo_ = Chunk(mono, queued, rate_);
    if (!stereo_.empty())
        SDL_QueueAudio(device_, stereo_.data(), static_cast<uint32_t>(stereo_.size() * sizeof(float)));
    if (paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

}  // namespace engine::sdl
