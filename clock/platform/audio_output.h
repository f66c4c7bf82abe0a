// The sound device as the audio engine sees it: a stereo float stream pulled by a render
// routine on the device's own thread.
#pragma once

namespace horavox {

class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    // Fills `frames` interleaved stereo frames. Runs on the device thread: no allocation, no
    // waiting on locks that other threads hold for long.
    virtual void Render(float* stereo, int frames) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the device at about `frequency` frames a second and starts pulling from `renderer`;
    // false when there is no usable device (then nothing is open).
    virtual bool Open(int frequency, AudioRenderer& renderer) = 0;
    virtual void Close() = 0;
    // Frames a second of the open device.
    virtual int Frequency() const = 0;
    // While locked, the renderer is not running and will not start.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Holds an output's lock for one scope.
class AudioOutputLock {
public:
    explicit AudioOutputLock(AudioOutput& output) : m_output(output) { m_output.Lock(); }
    ~AudioOutputLock() { m_output.Unlock(); }
    AudioOutputLock(const AudioOutputLock&) = delete;
    AudioOutputLock& operator=(const AudioOutputLock&) = delete;

private:
    AudioOutput& m_output;
};

} // namespace horavox
