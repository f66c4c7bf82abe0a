// The stereo echo (always processed, so its tail outlives its input) and the modulated delay.
#include "demo/synth/delay_units.h"

#include <cmath>

namespace lantern::synth {

namespace {
// Maps a 0..255 parameter to 0..1: 255 x kLevel = 1.
constexpr float kLevel = 0.00392156862745098f;
// A delay value of 255 gives 255 x 340 = 86700 frames, inside the 88200-frame ring.
constexpr int kSamplesPerDelayStep = 340;
} // namespace

StereoDelay::StereoDelay(const TrackRecord& record) : Unit(record, kParameterCount) {
    m_left.ring.assign(kDelayRingFrames, 0.0f);
    m_right.ring.assign(kDelayRingFrames, 0.0f);
}

void StereoDelay::RenderChannel(Channel& channel, float* samples, int frames, int dryByte,
                                int wetByte, int delayByte, int feedbackByte) {
    const float dry = m_parameters[dryByte] * kLevel;
    const float wet = m_parameters[wetByte] * kLevel;
    const float feedback = m_parameters[feedbackByte] * kLevel;
    // The loaded song guarantees a non-zero length from row 0 on.
    const int length = m_parameters[delayByte] * kSamplesPerDelayStep;
    float* ring = channel.ring.data();
    int index = channel.index;
    for (int i = 0; i < frames; ++i) {
        const float x = samples[2 * i];
        const float delayed = ring[index];
        // The slot read one delay length ago is overwritten with the input plus the fed-back echo,
        // so with feedback below 1 each repeat is quieter.
        ring[index] = x + feedback * delayed;
        // The tiny offsets keep the decaying feedback away from denormal floats.
        ring[index] += 1e-24f;
        samples[2 * i] = x * dry + delayed * wet + 1e-24f;
        // (index + 1) mod length, without a division per sample
        if (++index >= length) {
            // A shortened length is handled too: index 999 with length 500 becomes 1000 % 500 = 0.
            index %= length;
        }
    }
    channel.index = index;
}

bool StereoDelay::Render(float* buffer, int frames, float) {
    RenderChannel(m_left, buffer, frames, kDryLeft, kWetLeft, kDelayLeft, kFeedbackLeft);
    // Starting at buffer + 1 with stride 2 reaches the right channel of the interleaved block;
    // each channel has its own ring and index.
    RenderChannel(m_right, buffer + 1, frames, kDryRight, kWetRight, kDelayRight, kFeedbackRight);
    return true;
}

ModulatedDelay::ModulatedDelay(const TrackRecord& record)
    : Unit(record, kParameterCount), m_ring(kDelayRingFrames, 0.0f) {}

bool ModulatedDelay::Render(float* buffer, int frames, float gain) {
    // rate * 10/255 Hz, with 2 pi taken as 6.28318
    const float w =
        static_cast<float>(m_parameters[kRate] * 0.2463992156862745 * 2.2675736961451248e-05);
    const double depth = m_parameters[kDepth];
    const int mode = m_parameters[kMixMode];
    float* ring = m_ring.data();
    int writeIndex = m_writeIndex;
    int64_t sampleCounter = m_sampleCounter;
    for (int i = 0; i < frames; ++i) {
        float& left = buffer[2 * i];
        float& right = buffer[2 * i + 1];
        // The swing runs from 0 to 2 x depth frames, and the sample counter carries its phase
        // across blocks.
        const double swing = (std::sin(static_cast<double>(sampleCounter) * w) + 1.0) * depth;
        const int position =
            static_cast<int>(writeIndex - swing + kDelayRingFrames) % kDelayRingFrames;
        float b = ring[position];
        // Only the left input enters the ring, so both outputs receive the same delayed sample b.
        ring[writeIndex] = left;
        writeIndex = (writeIndex + 1) % kDelayRingFrames;
        b += 1e-24f;
        switch (mode) {
        case 0:
            left = right = b;
            break;
        case 1:
            left += b;
            right += b;
            break;
        case 2:
            left -= b;
            right -= b;
            break;
        case 3:
            left = b - left;
            right = b - right;
            break;
        case 4:
            left = gain * (b / gain * (left / gain));
            right = gain * (b / gain * (right / gain));
            break;
        // Any other mode leaves the block unchanged, though the ring and phase still advance.
        default:
            break;
        }
        ++sampleCounter;
    }
    m_writeIndex = writeIndex;
    m_sampleCounter = sampleCounter;
    return true;
}

} // namespace lantern::synth
