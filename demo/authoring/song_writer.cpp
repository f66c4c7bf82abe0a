// Serialising authored tracks into the song block.
#include "demo/authoring/song_writer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace lantern::authoring {

namespace {

// Returns the number of bytes in one row of this unit, from the synthesizer's format for the unit
// and its column count.
int RowWidthOf(Unit unit, int columns) {
    return synth::RowWidth(static_cast<uint8_t>(unit), columns);
}

// Appends the low 16 bits in little-endian order and drops the rest; 0x12345 becomes 0x45, 0x23.
void AppendWord(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

} // namespace

// The row width is fixed at construction, and the row table stays empty until Set, Note or Rows
// grows it.
Track::Track(int index, Unit unit, int columns)
    : m_index(index), m_unit(unit), m_columns(columns), m_width(RowWidthOf(unit, columns)) {}

Track& Track::Gate(uint16_t firstRow, uint16_t lastRow) {
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    return *this;
}

// Only grows the table, never shrinks it. Every new byte starts at kKeep, then the note bytes are
// reset to 0: for PolySynth every byte from index 17 on (the note columns after the 17 Poly
// parameters), and for MonoSynth the Note byte.
Track& Track::Rows(int rows) {
    assert(rows <= 65535);
    while (static_cast<int>(m_rows.size()) < rows) {
        // Note bytes rest at 0 ("nothing"): for them 255 is a note-off, not "keep".
        std::vector<uint8_t>& row = m_rows.emplace_back(m_width, kKeep);
        if (m_unit == Unit::PolySynth) {
            std::fill(row.begin() + 17, row.end(), 0);
        } else if (m_unit == Unit::MonoSynth) {
            row[static_cast<int>(Mono::Note)] = 0;
        }
    }
    return *this;
}

// Grows the table to row + 1 rows first, so setting row 10 on an empty track creates rows 0 to 10.
Track& Track::SetByte(int row, int byte, uint8_t value) {
    assert(byte < m_width);
    Rows(row + 1);
    m_rows[row][byte] = value;
    return *this;
}

// Each overload asserts that the track's unit matches the enum, so in debug builds a byte meaning
// cannot land in another unit's row.
Track& Track::Set(int row, Poly byte, uint8_t value) {
    assert(m_unit == Unit::PolySynth);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Mono byte, uint8_t value) {
    assert(m_unit == Unit::MonoSynth);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Drum byte, uint8_t value) {
    assert(m_unit == Unit::DrumSynth);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Dist byte, uint8_t value) {
    assert(m_unit == Unit::Distortion);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Filter byte, uint8_t value) {
    assert(m_unit == Unit::StereoFilter);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Delay byte, uint8_t value) {
    assert(m_unit == Unit::StereoDelay);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Chorus byte, uint8_t value) {
    assert(m_unit == Unit::ModulatedDelay);
    return SetByte(row, static_cast<int>(byte), value);
}
Track& Track::Set(int row, Eq byte, uint8_t value) {
    assert(m_unit == Unit::Equalizer);
    return SetByte(row, static_cast<int>(byte), value);
}

// Note columns follow the 17 parameter bytes, so column 2 is byte 19.
Track& Track::Note(int row, int column, uint8_t note) {
    assert(m_unit == Unit::PolySynth && column < m_columns);
    return SetByte(row, 17 + column, note);
}

// Record layout: gate first row, gate last row and row count as 16-bit words, then the column
// byte, then the table column by column: byte 0 of every row, then byte 1 of every row, and so on.
void Track::AppendRecord(std::vector<uint8_t>& out) const {
    AppendWord(out, m_firstRow);
    AppendWord(out, m_lastRow);
    AppendWord(out, static_cast<uint32_t>(m_rows.size()));
    out.push_back(static_cast<uint8_t>(m_columns));
    for (int byte = 0; byte < m_width; ++byte) {
        for (const auto& row : m_rows) {
            out.push_back(row[byte]);
        }
    }
}

Song::Song(uint8_t tempo, uint8_t rowsPerBeat) : m_tempo(tempo), m_rowsPerBeat(rowsPerBeat) {}

// Indexes start at 1 because 0 is the master. The deque keeps earlier returned references valid as
// tracks are added, and the assert keeps the track count plus the master within one byte.
Track& Song::AddTrack(Unit unit, int columns) {
    assert(m_tracks.size() < 254);
    return m_tracks.emplace_back(static_cast<int>(m_tracks.size()) + 1, unit, columns);
}

void Song::AddSend(int source, int destination, uint8_t amount) {
    m_sends.push_back({static_cast<uint8_t>(source), static_cast<uint8_t>(destination), amount});
}

// The three master tables always grow together, so the tempo table's size stands for all three.
// New rows hold kKeep.
void Song::SetMasterRowCount(int rows) {
    assert(rows <= 65535);
    if (static_cast<int>(m_masterTempo.size()) < rows) {
        m_masterVolume.resize(rows, kKeep);
        m_masterRowsPerBeat.resize(rows, kKeep);
        m_masterTempo.resize(rows, kKeep);
    }
}

void Song::SetMasterRow(int row, uint8_t volume, uint8_t rowsPerBeat, uint8_t tempo) {
    SetMasterRowCount(row + 1);
    m_masterVolume[row] = volume;
    m_masterRowsPerBeat[row] = rowsPerBeat;
    m_masterTempo[row] = tempo;
}

// Counts each track's pending incoming sends, ignoring self-sends and counting duplicates each
// time. It then repeatedly places the lowest-numbered free track and releases that track's
// destinations. Sends into the master raise its count, but the master is never picked in the loop
// and is appended last. Example: with three tracks and sends 3 to 1 and 1 to 0, the order is 2, 3,
// 1, 0.
std::vector<uint8_t> Song::ProcessingOrder() const {
    // Repeatedly take the lowest-numbered track none of whose sources is still waiting.
    const size_t trackCount = m_tracks.size() + 1;
    std::vector<int> waitingSources(trackCount, 0);
    for (const SendRecord& send : m_sends) {
        if (send.source != send.destination) {
            ++waitingSources[send.destination];
        }
    }
    std::vector<bool> placed(trackCount, false);
    std::vector<uint8_t> order;
    while (order.size() + 1 < trackCount) {
        size_t next = 1;
        while (next < trackCount && (placed[next] || waitingSources[next] > 0)) {
            ++next;
        }
        assert(next < trackCount && "sends form a cycle");
        // If no track is free, the loop stops, so the order then holds fewer entries than there
        // are tracks.
        if (next >= trackCount) {
            break;
        }
        placed[next] = true;
        order.push_back(static_cast<uint8_t>(next));
        for (const SendRecord& send : m_sends) {
            if (send.source == next && send.destination != next) {
                --waitingSources[send.destination];
            }
        }
    }
    order.push_back(0);
    return order;
}

std::vector<uint8_t> Song::Write() const {
    // Header: the bytes R, Q, K and 0, then tempo and rows per beat, then the master row count as
    // four little-endian bytes.
    std::vector<uint8_t> out = {'R', 'Q', 'K', 0, m_tempo, m_rowsPerBeat};
    const uint32_t rowCount = static_cast<uint32_t>(m_masterTempo.size());
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(rowCount >> shift));
    }
    // Writes the track count including the master, then one unit byte per track, with 0 for the
    // master.
    out.push_back(static_cast<uint8_t>(m_tracks.size() + 1));
    out.push_back(0);
    for (const Track& track : m_tracks) {
        out.push_back(static_cast<uint8_t>(track.UnitType()));
    }
    const auto order = ProcessingOrder();
    out.insert(out.end(), order.begin(), order.end());
    out.push_back(static_cast<uint8_t>(m_sends.size()));
    for (const SendRecord& send : m_sends) {
        out.insert(out.end(), {send.source, send.destination, send.amount});
    }
    // The row count is repeated here as a 16-bit word ahead of the master's volume, rows-per-beat
    // and tempo columns.
    AppendWord(out, rowCount);
    out.insert(out.end(), m_masterVolume.begin(), m_masterVolume.end());
    out.insert(out.end(), m_masterRowsPerBeat.begin(), m_masterRowsPerBeat.end());
    out.insert(out.end(), m_masterTempo.begin(), m_masterTempo.end());
    for (const Track& track : m_tracks) {
        track.AppendRecord(out);
    }
    return out;
}

} // namespace lantern::authoring
