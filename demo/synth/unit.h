// The interface every instrument and effect of a track implements, and the row table that
// steps their parameters.
#pragma once

#include "demo/synth/song_format.h"
#include "demo/synth/synth_tables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern::synth {

// One track's rows in row order; Next() hands out row k and moves on while rows remain.
class RowTable {
public:
    explicit RowTable(const TrackRecord& record);

    // The next row's bytes, or nullptr once every row has been applied.
    const uint8_t* Next();
    int Width() const { return m_width; }

private:
    std::vector<uint8_t> m_bytes;
    int m_width;
    int m_rowCount;
    int m_nextRow = 0;
};

class Unit {
public:
    virtual ~Unit() = default;

    // Applies the unit's next row.
    virtual void NextRow();
    // Writes (generators) or transforms (effects) `frames` interleaved stereo frames of the
    // unit's own track buffer; true when the unit produced sound.
    virtual bool Render(float* buffer, int frames, float gain) = 0;

protected:
    Unit(const TrackRecord& record, int parameterCount);

    // Copies every byte of the next row that is not 255 into the parameters; returns the
    // row (so units can look at the bytes that changed) or nullptr after the last row.
    const uint8_t* ApplyNextRow();

    RowTable m_rows;
    std::vector<uint8_t> m_parameters;
};

// Builds the unit for a track record; the tables must outlive it.
std::unique_ptr<Unit> CreateUnit(const TrackRecord& record, SynthTables& tables);

// (256 / b) / 44100: an envelope running from 0 to 1 in b/256 seconds (infinite for b = 0).
inline float TimeByteIncrement(uint8_t b) {
    return 256.0f / static_cast<float>(b) * 2.2675737e-05f;
}

} // namespace lantern::synth
