#include "engine/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace engine {

// Each block is its first sample, then for every later sample the error of a fixed polynomial predictor
// (order 0 to 3, the one with the smallest errors for the block) Rice-coded with one parameter per
// block. Our synthesized sounds pack to about half of their 16-bit size.
namespace {

// A quotient this large is written as this many ones and then the value itself.
constexpr uint32_t kEscape = 24;
// An error of the order-3 predictor is below 8 * 32768 in size: its zigzag value fits 20 bits.
constexpr int kRawBits = 20;

int Predict(const int* x, size_t j, int order) {
    switch (std::min<size_t>(order, j)) {
        case 0:
            return 0;
        case 1:
            return x[j - 1];
        case 2:
            return 2 * x[j - 1] - x[j - 2];
        default:
            return 3 * x[j - 1] - 3 * x[j - 2] + x[j - 3];
    }
}

// 0, -1, 1, -2, 2... as 0, 1, 2, 3, 4...
uint32_t Zigzag(int r) { return (static_cast<uint32_t>(r) << 1) ^ static_cast<uint32_t>(r >> 31); }
int Unzigzag(uint32_t u) { return (u & 1) ? -static_cast<int>((u + 1) >> 1) : static_cast<int>(u >> 1); }

// Writes into a buffer sized beforehand for the worst case.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}
    uint64_t Position() const { return bytes_ * 8 + static_cast<uint64_t>(held_); }
    size_t Bytes() const { return bytes_ + (held_ + 7) / 8; }
    // The low `bits` (at most 32) of `value`, first the highest.
    void Put(uint32_t value, int bits) {
        acc_ = (acc_ << bits) | value;
        held_ += bits;
        if (held_ >= 32) {
            held_ -= 32;
            const uint32_t word = static_cast<uint32_t>(acc_ >> held_);
            out_[bytes_] = static_cast<uint8_t>(word >> 24);
            out_[bytes_ + 1] = static_cast<uint8_t>(word >> 16);
            out_[bytes_ + 2] = static_cast<uint8_t>(word >> 8);
            out_[bytes_ + 3] = static_cast<uint8_t>(word);
            bytes_ += 4;
        }
    }
    // Writes the last bits, padded with zeros to a whole byte.
    void Flush() {
        while (held_ > 0) {
            const int take = std::min(held_, 8);
            out_[bytes_++] = static_cast<uint8_t>((acc_ >> (held_ - take)) << (8 - take));
            held_ -= take;
        }
    }

private:
    uint8_t* out_;
    size_t bytes_ = 0;
    uint64_t acc_ = 0;  // the low held_ bits are not written yet
    int held_ = 0;
};

class BitReader {
public:
    BitReader(const std::vector<uint8_t>& in, uint64_t bit)
        : p_(in.data() + std::min<uint64_t>(bit / 8, in.size())), end_(in.data() + in.size()) {
        Refill();
        Skip(static_cast<int>(bit % 8));
    }
    uint32_t Read(int bits) {
        if (bits == 0) return 0;
        Refill();
        const uint32_t v = static_cast<uint32_t>(acc_ >> (64 - bits));
        Skip(bits);
        return v;
    }
    // Counts the ones before the next zero, at most `limit`, and takes them (and the zero, if found).
    uint32_t Ones(uint32_t limit) {
        Refill();
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(std::countl_one(acc_)), limit);
        Skip(static_cast<int>(n < limit ? n + 1 : n));
        return n;
    }

private:
    void Refill() {
        while (valid_ <= 56) {
            acc_ |= static_cast<uint64_t>(p_ < end_ ? *p_++ : 0) << (56 - valid_);
            valid_ += 8;
        }
    }
    void Skip(int bits) {
        acc_ = bits >= 64 ? 0 : acc_ << bits;
        valid_ -= bits;
    }
    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t acc_ = 0;  // the next bits, first at the top
    int valid_ = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate) {
    Pack(samples);
    made_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, Maker make, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), make_(std::move(make)) {}

void AudioClip::MakeOnce() const {
    std::call_once(madeOnce_, [this] {
        Maker make = std::move(make_);
        Pack(make ? make() : std::vector<float>{});
        made_.store(true, std::memory_order_release);
    });
}

void AudioClip::Pack(const std::vector<float>& samples) const {
    count_ = samples.size();
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN would turn into an undefined integer: it is silence.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        // Rounded half away from zero, as lround does, without its call per sample (a 30 s clip has
        // 1.3 million).
        pcm[i] = static_cast<int16_t>(s * 32767.f + (s < 0 ? -0.5f : 0.5f));
    }
    blocks_.reserve((pcm.size() + kBlockSamples - 1) / kBlockSamples);
    // At worst every sample takes the escape, its raw value, and a block's padding.
    // Left unfilled: only the pages written are ever touched.
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(pcm.size() * (kEscape + kRawBits) / 8 + 64);
    BitWriter out(buffer.get());
    std::vector<int> d[4];  // the block's samples and their first to third differences
    for (auto& v : d) v.resize(kBlockSamples);
    std::vector<uint32_t> best(kBlockSamples);
    for (size_t from = 0; from < pcm.size(); from += kBlockSamples) {
        const size_t n = std::min(kBlockSamples, pcm.size() - from);
        const int16_t* x = pcm.data() + from;
        Block b;
        b.bit = static_cast<uint32_t>(out.Position());
        b.first = x[0];
        // The predictor of order k leaves the k-th difference; the first samples of a block, with fewer
        // before them, take the highest order they can.
        for (size_t j = 0; j < n; ++j) d[0][j] = x[j];
        for (int k = 1; k <= 3; ++k) {
            int* dk = d[k].data();
            const int* prev = d[k - 1].data();
            for (size_t j = 0; j < static_cast<size_t>(k) && j < n; ++j) dk[j] = d[j][j];
            for (size_t j = k; j < n; ++j) dk[j] = prev[j] - prev[j - 1];
        }
        uint64_t sums[4] = {0, 0, 0, 0};
        for (int k = 0; k <= 3; ++k) {
            const int* r = d[k].data();
            uint64_t sum = 0;
            for (size_t j = 1; j < n; ++j) sum += Zigzag(r[j]);
            sums[k] = sum;
        }
        b.order = static_cast<uint8_t>(std::min_element(sums, sums + 4) - sums);
        const int* r = d[b.order].data();
        for (size_t j = 1; j < n; ++j) best[j] = Zigzag(r[j]);
        // The best parameter lies next to the logarithm of the mean error: the three around it are
        // weighed in one pass (escapes are rare enough to leave out).
        const uint64_t mean = n > 1 ? sums[b.order] / (n - 1) : 0;
        const int lo = std::clamp(mean > 0 ? static_cast<int>(std::bit_width(mean)) - 2 : 0, 0, kRawBits - 3);
        uint64_t q0 = 0, q1 = 0, q2 = 0;
        for (size_t j = 1; j < n; ++j) {
            q0 += best[j] >> lo;
            q1 += best[j] >> (lo + 1);
            q2 += best[j] >> (lo + 2);
        }
        const uint64_t bits[3] = {q0 + (n - 1) * lo, q1 + (n - 1) * (lo + 1), q2 + (n - 1) * (lo + 2)};
        b.shift = static_cast<uint8_t>(lo + (std::min_element(bits, bits + 3) - bits));
        const uint32_t mask = (1u << b.shift) - 1;
        for (size_t j = 1; j < n; ++j) {
            const uint32_t v = best[j], q = v >> b.shift;
            if (q < kEscape) {
                // q ones, a zero, the low bits: at most 23 + 1 + 19 bits.
                if (q + 1 + b.shift <= 32) {
                    out.Put((((1u << q) - 1) << (1 + b.shift)) | (v & mask),
                            static_cast<int>(q + 1 + b.shift));
                } else {
                    out.Put((1u << q) - 1, static_cast<int>(q));
                    out.Put(v & mask, 1 + b.shift);
                }
            } else {
                out.Put((1u << kEscape) - 1, kEscape);
                out.Put(v, kRawBits);
            }
        }
        blocks_.push_back(b);
    }
    out.Flush();
    bits_.assign(buffer.get(), buffer.get() + out.Bytes());
}

size_t AudioClip::DecodeBlock(size_t b, int16_t* out) const {
    Make();
    const Block& blk = blocks_[b];
    const size_t n = std::min(kBlockSamples, count_ - b * kBlockSamples);
    int x[kBlockSamples];
    x[0] = blk.first;
    BitReader in(bits_, blk.bit);
    for (size_t j = 1; j < n; ++j) {
        const uint32_t q = in.Ones(kEscape);
        const uint32_t u = q < kEscape ? (q << blk.shift) | in.Read(blk.shift) : in.Read(kRawBits);
        x[j] = Predict(x, j, blk.order) + Unzigzag(u);
    }
    for (size_t j = 0; j < n; ++j) out[j] = static_cast<int16_t>(x[j]);
    return n;
}

float AudioClip::Sample(size_t i) const {
    int16_t block[kBlockSamples];
    DecodeBlock(i / kBlockSamples, block);
    return static_cast<float>(block[i % kBlockSamples]) * kFromPcm;
}

std::vector<int16_t> AudioClip::Pcm() const {
    Make();
    std::vector<int16_t> out(count_);
    for (size_t b = 0; b < blocks_.size(); ++b) DecodeBlock(b, out.data() + b * kBlockSamples);
    return out;
}

std::vector<float> AudioClip::Samples() const {
    const std::vector<int16_t> pcm = Pcm();
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) * kFromPcm;
    return out;
}

void AudioClipReader::Pair(const AudioClip& clip, size_t i, bool loop, int16_t& s0, int16_t& s1) {
    const size_t b = i / AudioClip::kBlockSamples, at = i % AudioClip::kBlockSamples;
    if (&clip != clip_ || b != block_) {
        pcm_.resize(AudioClip::kBlockSamples);
        count_ = clip.DecodeBlock(b, pcm_.data());
        clip_ = &clip;
        block_ = b;
    }
    s0 = pcm_[at];
    if (at + 1 < count_)
        s1 = pcm_[at + 1];
    else if (b + 1 < clip.BlockCount())
        s1 = clip.BlockFirst(b + 1);
    else
        s1 = loop ? clip.BlockFirst(0) : int16_t{0};
}

}  // namespace engine
