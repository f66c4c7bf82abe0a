// A typed way to write song blocks in code: tracks with their units and row tables, sends,
// and the master's rows. The result is the byte block the synthesizer loads.
#pragma once

#include "demo/synth/song_format.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace lantern::authoring {

// The unit types of the song format, as the synthesizer reads them.
using Unit = synth::UnitType;

// Row bytes of each unit, by meaning.
enum class Poly : uint8_t {
    Pitch,
    Wave1,
    Wave2,
    Level1,
    Level2,
    Detune2,
    Attack,
    Decay,
    SustainLevel,
    SustainTime,
    Release,
    FilterMode,
    Cutoff,
    Resonance,
    FilterEnvTime,
    FilterEnvShape,
    FilterEnvDepth
};
enum class Mono : uint8_t {
    Wave1,
    Wave2,
    Level1,
    Level2,
    Detune2,
    FilterMode,
    Cutoff,
    Resonance,
    FilterEnvTime,
    FilterEnvDepth,
    Note
};
enum class Drum : uint8_t {
    ToneP0,
    ToneP1,
    PitchEnvTime,
    PitchEnvShape,
    ToneEnvTime,
    ToneEnvShape,
    MixedP3,
    MixedSineShare,
    MixedPitchEnvTime,
    MixedPitchEnvShape,
    MixedEnvTime,
    MixedEnvShape,
    NoiseEnvTime,
    NoiseEnvShape,
    ToneTrigger,
    MixedTrigger,
    NoiseTrigger
};
enum class Dist : uint8_t { Drive, Clip };
enum class Filter : uint8_t { Mode, Cutoff, Resonance };
enum class Delay : uint8_t {
    DryLeft,
    DryRight,
    WetLeft,
    WetRight,
    DelayLeft,
    DelayRight,
    Unused6,
    Unused7,
    FeedbackLeft,
    FeedbackRight
};
enum class Chorus : uint8_t { Rate, Depth, MixMode };
enum class Eq : uint8_t {
    LowGain,
    BandGain,
    HighGain,
    LowCutoff,
    LowResonance,
    BandCutoff,
    BandResonance,
    HighCutoff,
    HighResonance
};

constexpr uint8_t kKeep = 255;
constexpr uint8_t kNoteOff = 255;
constexpr uint16_t kOpenEnd = 65535;

// A note byte: octave in the high nibble, semitone 1..12 (1 = C) in the low nibble.
constexpr uint8_t NoteByte(int octave, int semitone) {
    return static_cast<uint8_t>(octave * 16 + semitone);
}

class Track {
public:
    Track(int index, Unit unit, int columns);

    int Index() const { return m_index; }
    Unit UnitType() const { return m_unit; }

    // The generator gate: rows first..last (65535 = open end).
    Track& Gate(uint16_t firstRow, uint16_t lastRow);

    // Sets one row byte; the row table grows to hold `row`, and new rows keep every parameter
    // (255) and play no note (0).
    Track& Set(int row, Poly byte, uint8_t value);
    Track& Set(int row, Mono byte, uint8_t value);
    Track& Set(int row, Drum byte, uint8_t value);
    Track& Set(int row, Dist byte, uint8_t value);
    Track& Set(int row, Filter byte, uint8_t value);
    Track& Set(int row, Delay byte, uint8_t value);
    Track& Set(int row, Chorus byte, uint8_t value);
    Track& Set(int row, Eq byte, uint8_t value);
    // A PolySynth note byte of column 0..columns-1 (0 nothing, 255 note-off).
    Track& Note(int row, int column, uint8_t note);
    // Grows the row table to `rows` rows without setting anything.
    Track& Rows(int rows);

    void AppendRecord(std::vector<uint8_t>& out) const;

private:
    Track& SetByte(int row, int byte, uint8_t value);

    int m_index;
    Unit m_unit;
    int m_columns;
    int m_width;
    uint16_t m_firstRow = 0;
    uint16_t m_lastRow = kOpenEnd;
    // Row-major while authoring; written column by column.
    std::vector<std::vector<uint8_t>> m_rows;
};

class Song {
public:
    Song(uint8_t tempo, uint8_t rowsPerBeat);

    // Adds a track after the master (track 0); `columns` counts PolySynth note columns.
    Track& AddTrack(Unit unit, int columns = 0);
    // The master's index, as a send destination.
    static constexpr int kMaster = 0;
    void AddSend(int source, int destination, uint8_t amount);

    // One master row: volume, rows per beat and tempo (255 keeps each); grows the master rows.
    void SetMasterRow(int row, uint8_t volume, uint8_t rowsPerBeat, uint8_t tempo);
    // Makes sure the master has at least `rows` rows (new rows keep everything).
    void SetMasterRowCount(int rows);

    // The processing order: every source before its destinations (in track order among
    // equals), master last.
    std::vector<uint8_t> ProcessingOrder() const;

    std::vector<uint8_t> Write() const;

private:
    struct SendRecord {
        uint8_t source, destination, amount;
    };
    uint8_t m_tempo;
    uint8_t m_rowsPerBeat;
    std::deque<Track> m_tracks;
    std::vector<SendRecord> m_sends;
    std::vector<uint8_t> m_masterVolume;
    std::vector<uint8_t> m_masterRowsPerBeat;
    std::vector<uint8_t> m_masterTempo;
};

} // namespace lantern::authoring
