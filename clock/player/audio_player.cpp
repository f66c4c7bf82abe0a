/*
 * Owns up to 256 streams in a table guarded by m_mutex and hands them out as handles that pair a
 * slot with a per-slot generation. A feeding thread decodes ahead for every stream. The device
 * thread calls Render, which reads only the m_mixing pointer array and never takes m_mutex; that
 * array changes only under the output lock. Control calls look a stream up with Find, whose
 * shared_ptr keeps the stream alive even if FreeStream runs meanwhile. Init must come before Load,
 * and Free stops the feeder before it closes the device and drops the streams.
 */
#include "clock/player/audio_player.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace horavox {

namespace {

// The low 9 bits hold slot + 1 and the upper 23 bits hold the generation, so slot 0 at generation
// 1 gives (1 << 9) | 1 = 513.
constexpr uint32_t kSlotBits = 9; // slot + 1 takes 1..256
constexpr auto kFeedInterval = std::chrono::milliseconds(40);

int SlotOf(StreamHandle handle) {
    // Masks the low bits and subtracts 1, so handle 513 gives slot 0 and handle 0 gives -1.
    return static_cast<int>(handle & ((1u << kSlotBits) - 1)) - 1;
}

uint32_t GenerationOf(StreamHandle handle) {
    return handle >> kSlotBits;
}

} // namespace

AudioPlayer::AudioPlayer(AudioOutput& output, DecoderFactory openDecoder)
    : m_output(output), m_openDecoder(std::move(openDecoder)) {}

AudioPlayer::~AudioPlayer() {
    Free();
}

bool AudioPlayer::Init(int device, int frequency, int, void*) {
    // Any earlier device and feeder are shut down first, so a second Init starts with no streams
    // and a new feeder.
    Free();
    if (device == 0 || frequency <= 0 || !m_output.Open(frequency, *this)) {
        return false;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
    }
    // Reset here because a previous Free left the flag set.
    m_feederStop = false;
    m_feeder = std::thread([this] { FeedLoop(); });
    return true;
}

void AudioPlayer::Free() {
    // The feeder is stopped and joined first, so no feeding pass runs while the device closes and
    // the streams are dropped.
    if (m_feeder.joinable()) {
        {
            const std::lock_guard lock(m_feederMutex);
            m_feederStop = true;
        }
        m_feederWake.notify_one();
        m_feeder.join();
    }
    m_output.Close();
    // The streams are swapped out under the lock and destroyed when the function returns, after
    // the lock has been released.
    std::array<std::shared_ptr<AudioStream>, kMaxStreams> released;
    {
        const std::lock_guard lock(m_mutex);
        m_open = false;
        released.swap(m_streams);
        m_mixing.fill(nullptr);
    }
}

StreamHandle AudioPlayer::Load(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return 0;
    }
    int rate = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_open) {
            return 0;
        }
        rate = m_output.Frequency();
    }
    // The decoder is opened without m_mutex, so a slow file does not block calls on other streams.
    std::unique_ptr<Decoder> decoder = m_openDecoder(path, rate);
    if (!decoder) {
        return 0;
    }
    auto stream = std::make_shared<AudioStream>(std::move(decoder), rate);
    {
        // The first chunk is buffered before the stream is published, so Play finds audio ready.
        const std::lock_guard feeding(stream->FeedMutex());
        stream->Fill();
    }
    const std::lock_guard lock(m_mutex);
    const auto free = std::find(m_streams.begin(), m_streams.end(), nullptr);
    // m_open is checked again because Free may have run while the file was decoding; with all 256
    // slots taken the result is 0.
    if (!m_open || free == m_streams.end()) {
        return 0;
    }
    const auto slot = static_cast<size_t>(free - m_streams.begin());
    uint32_t& generation = m_generations[slot];
    // The generation wraps within 23 bits and skips 0, so old handles for a reused slot stop
    // matching.
    generation = (generation + 1) & ((1u << (32 - kSlotBits)) - 1);
    if (generation == 0) {
        generation = 1;
    }
    *free = stream;
    {
        const AudioOutputLock outputLock(m_output);
        m_mixing[slot] = stream.get();
    }
    return (generation << kSlotBits) | static_cast<uint32_t>(slot + 1);
}

std::shared_ptr<AudioStream> AudioPlayer::Find(StreamHandle handle) const {
    const int slot = SlotOf(handle);
    if (handle == 0 || slot < 0 || slot >= kMaxStreams) {
        return nullptr;
    }
    const std::lock_guard lock(m_mutex);
    // A stale handle to a reused slot carries an older generation and finds nothing.
    if (m_generations[static_cast<size_t>(slot)] != GenerationOf(handle)) {
        return nullptr;
    }
    return m_streams[static_cast<size_t>(slot)];
}

void AudioPlayer::Play(StreamHandle handle, bool restart) {
    const std::shared_ptr<AudioStream> stream = Find(handle);
    if (!stream) {
        return;
    }
    if (restart) {
        const std::lock_guard feeding(stream->FeedMutex());
        // Rewinding holds the stream's feed mutex, so it cannot interleave with a feeding pass on
        // the same stream.
        stream->SeekTo(0, m_output);
    }
    stream->SetState(StreamActivity::Playing);
    // Wakes the feeder at once instead of leaving it to wait up to 40 ms.
    WakeFeeder();
}

void AudioPlayer::Pause(StreamHandle handle) {
    // A stopped stream stays stopped, while a playing or stalled stream becomes paused.
    if (const auto stream = Find(handle); stream && stream->Activity() != StreamActivity::Stopped) {
        stream->SetState(StreamActivity::Paused);
    }
}

void AudioPlayer::Stop(StreamHandle handle) {
    if (const auto stream = Find(handle)) {
        stream->SetState(StreamActivity::Stopped);
    }
}

int64_t AudioPlayer::GetPosition(StreamHandle handle) const {
    const auto stream = Find(handle);
    if (!stream) {
        return -1;
    }
    // PlayedFrames reads the seek frame, which SeekTo changes under the output lock. For example,
    // 44100 stereo frames report 176400 bytes.
    const AudioOutputLock lock(m_output);
    return stream->PlayedFrames() * stream->Format().channels * 2;
}

void AudioPlayer::SetPosition(StreamHandle handle, int64_t bytes) {
    const auto stream = Find(handle);
    if (!stream || bytes < 0) {
        return;
    }
    {
        const std::lock_guard feeding(stream->FeedMutex());
        // Bytes become source frames, rounding down: 176401 bytes of stereo give frame 44100.
        stream->SeekTo(bytes / (stream->Format().channels * 2), m_output);
    }
    WakeFeeder();
}

int64_t AudioPlayer::GetLength(StreamHandle handle) const {
    const auto stream = Find(handle);
    return stream ? stream->Format().frames * stream->Format().channels * 2 : -1;
}

int AudioPlayer::IsActive(StreamHandle handle) const {
    const auto stream = Find(handle);
    return stream ? static_cast<int>(stream->Activity()) : 0;
}

void AudioPlayer::FreeStream(StreamHandle handle) {
    // Declared before the lock guard, so the stream is destroyed only after m_mutex is released.
    std::shared_ptr<AudioStream> released;
    const std::lock_guard lock(m_mutex);
    const int slot = SlotOf(handle);
    if (handle == 0 || slot < 0 || slot >= kMaxStreams ||
        m_generations[static_cast<size_t>(slot)] != GenerationOf(handle)) {
        return;
    }
    released.swap(m_streams[static_cast<size_t>(slot)]);
    if (released) {
        const AudioOutputLock outputLock(m_output);
        // Cleared under the output lock, so the device thread stops mixing the stream before its
        // last reference can go.
        m_mixing[static_cast<size_t>(slot)] = nullptr;
    }
}

void AudioPlayer::SetVolume(float volume) {
    // Out-of-range values and NaN leave the volume unchanged.
    if (volume >= 0.0f && volume <= 1.0f) {
        m_volume.store(volume);
    }
}

float AudioPlayer::GetVolume() const {
    return m_volume.load();
}

bool AudioPlayer::GetFft256(StreamHandle handle, float (&magnitudes)[Fft256::kBins]) {
    const auto stream = Find(handle);
    if (!stream) {
        return false;
    }
    float samples[Fft256::kSize];
    {
        // The device thread writes the history in MixInto, so it is copied under the output lock.
        // The FFT then runs outside that lock, serialized by m_fftMutex.
        const AudioOutputLock lock(m_output);
        stream->CopyHistory(samples);
    }
    const std::lock_guard lock(m_fftMutex);
    m_fft.Magnitudes(samples, magnitudes);
    return true;
}

void AudioPlayer::SetLooping(StreamHandle handle, bool loop) {
    if (const auto stream = Find(handle)) {
        stream->SetLooping(loop);
    }
}

void AudioPlayer::Feed() {
    std::array<std::shared_ptr<AudioStream>, kMaxStreams> streams;
    {
        const std::lock_guard lock(m_mutex);
        // The table is copied so decoding runs without m_mutex, and the copies keep each stream
        // alive for the whole pass.
        streams = m_streams;
    }
    for (const auto& stream : streams) {
        if (stream) {
            const std::lock_guard feeding(stream->FeedMutex());
            stream->Fill();
        }
    }
}

void AudioPlayer::FeedLoop() {
    std::unique_lock lock(m_feederMutex);
    while (!m_feederStop) {
        lock.unlock();
        Feed();
        lock.lock();
        // Sleeps up to 40 ms unless stopped or nudged. The predicate sends spurious wake-ups back
        // to waiting, and the nudge is consumed afterwards.
        m_feederWake.wait_for(lock, kFeedInterval,
                              [this] { return m_feederStop || m_feederNudged; });
        m_feederNudged = false;
    }
}

void AudioPlayer::WakeFeeder() {
    {
        const std::lock_guard lock(m_feederMutex);
        m_feederNudged = true;
    }
    m_feederWake.notify_one();
}

void AudioPlayer::Render(float* stereo, int frames) {
    // Starts from silence, so a stream with too few buffered frames leaves zeros after its part.
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (AudioStream* stream : m_mixing) {
        if (stream != nullptr) {
            stream->MixInto(stereo, frames);
        }
    }
    const float volume = m_volume.load(std::memory_order_relaxed);
    for (int i = 0; i < 2 * frames; ++i) {
        // Volume and clamping apply to the sum: two streams at 0.8 add to 1.6, which is clipped to
        // 1.0 at full volume.
        stereo[i] = std::clamp(stereo[i] * volume, -1.0f, 1.0f);
    }
}

} // namespace horavox
