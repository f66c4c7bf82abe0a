// The row stepping common to all units, and the factory that picks a unit by type.
#include "demo/synth/unit.h"

#include "demo/synth/delay_units.h"
#include "demo/synth/drum_synth.h"
#include "demo/synth/filter_units.h"
#include "demo/synth/mono_synth.h"
#include "demo/synth/poly_synth.h"

#include <cassert>

namespace lantern::synth {

// The song stores each byte column in turn (byte * rowCount + row); this regroups it row by row so
// Next can hand out one contiguous row, e.g. with 4 rows of width 2, byte 1 of row 2 moves from
// index 6 to index 5.
RowTable::RowTable(const TrackRecord& record)
    : m_bytes(static_cast<size_t>(record.rowCount) * record.width), m_width(record.width),
      m_rowCount(record.rowCount) {
    for (int row = 0; row < m_rowCount; ++row) {
        for (int byte = 0; byte < m_width; ++byte) {
            m_bytes[static_cast<size_t>(row) * m_width + byte] = record.At(row, byte);
        }
    }
}

const uint8_t* RowTable::Next() {
    if (m_nextRow >= m_rowCount) {
        return nullptr;
    }
    // The pointer stays valid while the table lives, since m_bytes is never resized after
    // construction.
    return &m_bytes[static_cast<size_t>(m_nextRow++) * m_width];
}

Unit::Unit(const TrackRecord& record, int parameterCount)
    : m_rows(record), m_parameters(parameterCount, 0) {
    // Only the first parameterCount bytes of a row become parameters, which all start at 0; later
    // bytes reach a unit only through the row ApplyNextRow returns.
    assert(parameterCount <= record.width);
}

void Unit::NextRow() {
    ApplyNextRow();
}

const uint8_t* Unit::ApplyNextRow() {
    const uint8_t* row = m_rows.Next();
    // After the last row the parameters keep their final values.
    if (row != nullptr) {
        for (size_t i = 0; i < m_parameters.size(); ++i) {
            if (row[i] != kKeep) {
                m_parameters[i] = row[i];
            }
        }
    }
    return row;
}

std::unique_ptr<Unit> CreateUnit(const TrackRecord& record, SynthTables& tables) {
    switch (record.type) {
    case UnitType::DrumSynth:
        return std::make_unique<DrumSynth>(record, tables);
    case UnitType::Distortion:
        return std::make_unique<Distortion>(record);
    case UnitType::MonoSynth:
        return std::make_unique<MonoSynth>(record, tables);
    case UnitType::StereoFilter:
        return std::make_unique<StereoFilter>(record);
    case UnitType::StereoDelay:
        return std::make_unique<StereoDelay>(record);
    case UnitType::PolySynth:
        return std::make_unique<PolySynth>(record, tables);
    case UnitType::ModulatedDelay:
        return std::make_unique<ModulatedDelay>(record);
    case UnitType::Equalizer:
        return std::make_unique<Equalizer>(record);
    // The master gets no unit; LoadSong does not call this for track 0.
    case UnitType::Master:
        break;
    }
    return nullptr;
}

} // namespace lantern::synth
