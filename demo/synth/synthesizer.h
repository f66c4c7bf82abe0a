// The synthesizer engine: the song's tracks with their units and buffers, the send graph,
// the row clock and the block mixer.
#pragma once

#include "demo/synth/song_format.h"
#include "demo/synth/synth_tables.h"
#include "demo/synth/unit.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lantern::synth {

constexpr int kSampleRate = 44100;
// The most frames one RenderBlock call may render.
constexpr int kMaxBlockFrames = 44100;

class Synthesizer {
public:
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // Renders `frames` (1..44100) interleaved stereo frames of the master into `out`.
    void RenderBlock(float* out, int frames);

    int SamplesLeftInRow() const { return m_samplesLeftInRow; }
    // Steps every unit and the master to the next row and starts that row's samples.
    void AdvanceRow();
    // Counts `frames` rendered samples off the current row, advancing the row when it ends
    // (also at the very start, when 0 samples are left).
    void ConsumeRowSamples(int frames);

    int RowsStarted() const { return m_rowsStarted; }
    int MasterVolume() const { return m_masterVolume; }
    int Tempo() const { return m_tempo; }
    int RowsPerBeat() const { return m_rowsPerBeat; }
    int SamplesPerRow() const { return m_samplesPerRow; }
    int MasterRowCount() const { return static_cast<int>(m_masterTempoRows.size()); }

private:
    friend struct LoadSongResult LoadSong(std::span<const uint8_t> song);
    Synthesizer() = default;

    struct Track {
        UnitType type = UnitType::Master;
        uint16_t firstRow = 0;
        uint16_t lastRow = 0;
        std::unique_ptr<Unit> unit;
        float* buffer = nullptr;
        bool hasInput = false;
        // Sends whose source is this track, in send-list order.
        std::vector<Send> sends;
    };

    bool ShouldProcess(const Track& track) const;

    std::unique_ptr<SynthTables> m_tables;
    std::vector<Track> m_tracks;
    std::vector<float> m_buffers;
    std::vector<uint8_t> m_order;
    std::vector<uint8_t> m_masterVolumeRows;
    std::vector<uint8_t> m_masterRowsPerBeatRows;
    std::vector<uint8_t> m_masterTempoRows;
    int m_rowsStarted = 0;
    int m_samplesLeftInRow = 0;
    int m_samplesPerRow = 0;
    int m_tempo = 0;
    int m_rowsPerBeat = 0;
    int m_masterVolume = 254;
};

struct LoadSongResult {
    std::unique_ptr<Synthesizer> synthesizer;
    std::string error;
};

// Parses the song, builds the shared tables, one unit per track and the track buffers.
// A broken song yields no synthesizer and a one-line error.
LoadSongResult LoadSong(std::span<const uint8_t> song);

// Deletes the units, the track buffers and the tables.
void FreeSong(std::unique_ptr<Synthesizer>& synthesizer);

} // namespace lantern::synth
