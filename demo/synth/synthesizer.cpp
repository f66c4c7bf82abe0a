// Loading a song into tracks, the row clock and the block mixer.
#include "demo/synth/synthesizer.h"

#include "demo/synth/denormals.h"

#include <cassert>
#include <cstring>

namespace lantern::synth {

namespace {
// 44100 samples a second times 60 seconds a minute.
constexpr int kSamplesPerMinute = 2646000;
// Send amount bytes are scaled by this, so 255 passes about 1.0 and 0 passes nothing.
constexpr float kSendStep = 0.003921569f;
} // namespace

Synthesizer::~Synthesizer() = default;

LoadSongResult LoadSong(std::span<const uint8_t> song) {
    ParseSongResult parsed = ParseSong(song);
    if (!parsed.layout) {
        return {nullptr, std::move(parsed.error)};
    }
    const SongLayout& layout = *parsed.layout;
    std::unique_ptr<Synthesizer> synth(new Synthesizer);
    synth->m_tables = BuildSynthTables();
    const size_t trackCount = layout.tracks.size();
    // One block holds every track's stereo buffer, 2 * kMaxBlockFrames floats each; it is sized
    // before the pointers below are taken, and resizing it later would leave them dangling.
    synth->m_buffers.assign(trackCount * 2 * kMaxBlockFrames, 0.0f);
    synth->m_tracks.resize(trackCount);
    for (size_t t = 0; t < trackCount; ++t) {
        Synthesizer::Track& track = synth->m_tracks[t];
        const TrackRecord& record = layout.tracks[t];
        track.buffer = &synth->m_buffers[t * 2 * kMaxBlockFrames];
        // Track 0 keeps the Master type, no unit and no rows; its buffer only collects sends and
        // becomes the output.
        if (t > 0) {
            track.type = record.type;
            track.firstRow = record.firstRow;
            track.lastRow = record.lastRow;
            track.unit = CreateUnit(record, *synth->m_tables);
        }
    }
    for (const Send& send : layout.sends) {
        // Grouping sends by source lets RenderBlock feed them right after that track renders,
        // keeping the song's send order per source.
        synth->m_tracks[send.source].sends.push_back(send);
    }
    synth->m_order = layout.order;
    // The master rows are copied into vectors because the layout holding these spans is local to
    // this call.
    synth->m_masterVolumeRows.assign(layout.master.volume.begin(), layout.master.volume.end());
    synth->m_masterRowsPerBeatRows.assign(layout.master.rowsPerBeat.begin(),
                                          layout.master.rowsPerBeat.end());
    synth->m_masterTempoRows.assign(layout.master.tempo.begin(), layout.master.tempo.end());
    synth->m_tempo = layout.tempo;
    synth->m_rowsPerBeat = layout.rowsPerBeat;
    return {std::move(synth), {}};
}

void FreeSong(std::unique_ptr<Synthesizer>& synthesizer) {
    synthesizer.reset();
}

void Synthesizer::AdvanceRow() {
    for (size_t t = 1; t < m_tracks.size(); ++t) {
        m_tracks[t].unit->NextRow();
    }
    // m_rowsStarted is the index of the row being applied; past the master's last row the previous
    // volume, tempo and rows per beat stay.
    const size_t row = static_cast<size_t>(m_rowsStarted);
    if (row < m_masterTempoRows.size()) {
        if (m_masterVolumeRows[row] != kKeep) {
            m_masterVolume = m_masterVolumeRows[row];
        }
        if (m_masterRowsPerBeatRows[row] != kKeep) {
            m_rowsPerBeat = m_masterRowsPerBeatRows[row];
        }
        if (m_masterTempoRows[row] != kKeep) {
            m_tempo = m_masterTempoRows[row];
        }
    }
    // Tempo 120 at 4 rows per beat gives 2646000 / 480 = 5512 samples, the remainder dropped.
    m_samplesPerRow = kSamplesPerMinute / (m_tempo * m_rowsPerBeat);
    ++m_rowsStarted;
    m_samplesLeftInRow = m_samplesPerRow;
}

void Synthesizer::ConsumeRowSamples(int frames) {
    // Callers must split blocks at row ends; the row advances only when the count lands exactly on
    // 0.
    assert(frames <= m_samplesLeftInRow);
    m_samplesLeftInRow -= frames;
    if (m_samplesLeftInRow == 0) {
        AdvanceRow();
    }
}

bool Synthesizer::ShouldProcess(const Track& track) const {
    // m_rowsStarted already counts the current row, so during the first row it is 1.
    if (IsGenerator(track.type) && track.firstRow <= m_rowsStarted &&
        m_rowsStarted <= track.lastRow) {
        return true;
    }
    // Echoes keep ringing after their input stops.
    return track.type == UnitType::StereoDelay || track.hasInput;
}

void Synthesizer::RenderBlock(float* out, int frames) {
    assert(frames >= 1 && frames <= kMaxBlockFrames);
    const ScopedFlushDenormals flushDenormals;
    const size_t samples = 2 * static_cast<size_t>(frames);
    for (Track& track : m_tracks) {
        // A generator overwrites its buffer when it renders, and nothing reads it otherwise.
        if (!IsGenerator(track.type)) {
            std::memset(track.buffer, 0, samples * sizeof(float));
        }
        // Clearing every flag lets an effect run only in blocks where some send reached it.
        track.hasInput = false;
    }
    // The order's last entry is never rendered here, and a send reaches a unit's Render only when
    // its destination comes later in m_order.
    for (size_t k = 0; k + 1 < m_order.size(); ++k) {
        Track& track = m_tracks[m_order[k]];
        // A unit that reports no sound feeds none of its sends, so its destinations are not
        // marked.
        if (!ShouldProcess(track) || !track.unit->Render(track.buffer, frames, 1.0f)) {
            continue;
        }
        for (const Send& send : track.sends) {
            Track& destination = m_tracks[send.destination];
            const float amount = send.amount * kSendStep;
            const float* source = track.buffer;
            float* target = destination.buffer;
            for (size_t i = 0; i < samples; ++i) {
                target[i] += source[i] * amount;
            }
            destination.hasInput = true;
        }
    }
    // The output is track 0's buffer as the sends left it.
    std::memcpy(out, m_tracks[0].buffer, samples * sizeof(float));
}

} // namespace lantern::synth
