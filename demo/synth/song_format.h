// The song block: a header, the track graph and one record of row tables per track.
// ParseSong checks every count and byte the player depends on before anything is built.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lantern::synth {

enum class UnitType : uint8_t {
    Master = 0,
    DrumSynth = 1,
    Distortion = 2,
    MonoSynth = 3,
    StereoFilter = 4,
    StereoDelay = 5,
    PolySynth = 7,
    ModulatedDelay = 8,
    Equalizer = 9,
};

constexpr int kMaxNoteColumns = 10;
constexpr uint8_t kKeep = 255;

// Row width of a unit type, or 0 for a type byte that names no unit.
int RowWidth(uint8_t type, int columns);
bool IsGenerator(UnitType type);

struct Send {
    uint8_t source;
    uint8_t destination;
    uint8_t amount;
};

struct TrackRecord {
    UnitType type = UnitType::Master;
    uint16_t firstRow = 0;
    uint16_t lastRow = 0;
    uint16_t rowCount = 0;
    uint8_t columns = 0;
    int width = 0;
    // rowCount * width bytes, column by column as stored in the song.
    std::span<const uint8_t> table;

    uint8_t At(int row, int byte) const {
        return table[static_cast<size_t>(byte) * rowCount + row];
    }
};

struct MasterRows {
    std::span<const uint8_t> volume;
    std::span<const uint8_t> rowsPerBeat;
    std::span<const uint8_t> tempo;
};

// A parsed view into the song bytes, which must outlive it.
struct SongLayout {
    uint8_t tempo = 0;
    uint8_t rowsPerBeat = 0;
    std::vector<uint8_t> order;
    std::vector<Send> sends;
    MasterRows master;
    // Index 0 is the master's placeholder; its rows are in `master`.
    std::vector<TrackRecord> tracks;
};

struct ParseSongResult {
    std::optional<SongLayout> layout;
    std::string error;
};

// Refuses a block that is truncated or that breaks a limit the player relies on (unit types,
// the master, indexes, the processing order, note columns, wave, filter-mode, tempo and delay
// bytes), naming the first fault.
ParseSongResult ParseSong(std::span<const uint8_t> song);

} // namespace lantern::synth
