// Bounds-checked reading of the song block.
#include "demo/synth/song_format.h"

#include <string>

namespace lantern::synth {

namespace {

// Reads little-endian fields from the song. Only Has checks bounds, so every Byte, Word, Take or
// Skip must follow a Has that covers it.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Has(size_t count) const { return m_bytes.size() - m_position >= count; }
    size_t Position() const { return m_position; }

    uint8_t Byte() { return m_bytes[m_position++]; }
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
    uint16_t Word() {
        const uint16_t value =
            static_cast<uint16_t>(m_bytes[m_position] | m_bytes[m_position + 1] << 8);
        m_position += 2;
        return value;
    }
    // The returned span views the song bytes, so it is valid only while they are.
    std::span<const uint8_t> Take(size_t count) {
        const auto part = m_bytes.subspan(m_position, count);
        m_position += count;
        return part;
    }
    void Skip(size_t count) { m_position += count; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

std::string TrackName(int track) {
    return "track " + std::to_string(track);
}

// Which row bytes hold a wave index or a filter mode, per unit type.
struct ByteRule {
    int byte;
    int highest;
    const char* what;
};

// The byte indices match each unit's enum; wave bytes may hold 0 to 5 and filter modes 0 to 4.
std::span<const ByteRule> RulesFor(UnitType type) {
    static constexpr ByteRule kPoly[] = {{1, 5, "wave"}, {2, 5, "wave"}, {11, 4, "filter mode"}};
    static constexpr ByteRule kMono[] = {{0, 5, "wave"}, {1, 5, "wave"}, {5, 4, "filter mode"}};
    static constexpr ByteRule kFilter[] = {{0, 4, "filter mode"}};
    switch (type) {
    case UnitType::PolySynth:
        return kPoly;
    case UnitType::MonoSynth:
        return kMono;
    case UnitType::StereoFilter:
        return kFilter;
    default:
        return {};
    }
}

// Returns the first problem found as a message, or an empty string when every row passes.
std::string CheckRowBytes(const TrackRecord& track, int index) {
    for (const ByteRule& rule : RulesFor(track.type)) {
        for (int row = 0; row < track.rowCount; ++row) {
            const uint8_t value = track.At(row, rule.byte);
            // kKeep is allowed in any byte, since it leaves the value unchanged.
            if (value != kKeep && value > rule.highest) {
                return TrackName(index) + " row " + std::to_string(row) + ": " + rule.what + " " +
                       std::to_string(value) + " is out of range";
            }
        }
    }
    if (track.type == UnitType::StereoDelay) {
        // The delay lengths must be set by row 0 and never become 0: they are ring lengths.
        for (int byte : {4, 5}) {
            if (track.rowCount == 0 || track.At(0, byte) == kKeep) {
                return TrackName(index) + ": delay length is not set by row 0";
            }
            for (int row = 0; row < track.rowCount; ++row) {
                if (track.At(row, byte) == 0) {
                    return TrackName(index) + " row " + std::to_string(row) + ": delay length 0";
                }
            }
        }
    }
    return {};
}

// Passes only when the order is a permutation of 0 to count-1 that ends with 0. With three tracks,
// {2,1,0} passes, {1,1,0} is refused for listing track 1 twice, and {3,1,0} for naming a track
// that does not exist.
std::string CheckOrder(const std::vector<uint8_t>& order) {
    std::vector<bool> seen(order.size(), false);
    for (uint8_t track : order) {
        if (track >= order.size()) {
            return "processing order names " + TrackName(track) + ", which does not exist";
        }
        if (seen[track]) {
            return "processing order lists " + TrackName(track) + " twice";
        }
        seen[track] = true;
    }
    // back() is safe here because ParseSong refuses zero tracks before calling this check.
    if (order.back() != 0) {
        return "processing order does not end with the master track 0";
    }
    return {};
}

std::string CheckMasterRows(const MasterRows& master) {
    for (size_t row = 0; row < master.tempo.size(); ++row) {
        // The tempo and rows-per-beat columns are both masterRows long, so one index covers both.
        if (master.tempo[row] == 0 || master.rowsPerBeat[row] == 0) {
            return "master row " + std::to_string(row) + ": tempo and rows per beat must not be 0";
        }
    }
    return {};
}

// Every failure leaves ParseSong through here, as an empty layout plus a prefixed message.
ParseSongResult Refuse(std::string message) {
    return {std::nullopt, "bad song: " + std::move(message)};
}

} // namespace

// Each width equals the unit's parameter count; the polyphonic row adds one note byte per column.
// An unknown type gives 0, which ParseSong treats as naming no unit.
int RowWidth(uint8_t type, int columns) {
    switch (static_cast<UnitType>(type)) {
    case UnitType::DrumSynth:
        return 17;
    case UnitType::Distortion:
        return 2;
    case UnitType::MonoSynth:
        return 11;
    case UnitType::StereoFilter:
        return 3;
    case UnitType::StereoDelay:
        return 10;
    case UnitType::PolySynth:
        return 17 + columns;
    case UnitType::ModulatedDelay:
        return 3;
    case UnitType::Equalizer:
        return 9;
    default:
        return 0;
    }
}

bool IsGenerator(UnitType type) {
    return type == UnitType::DrumSynth || type == UnitType::MonoSynth ||
           type == UnitType::PolySynth;
}

ParseSongResult ParseSong(std::span<const uint8_t> song) {
    Reader reader(song);
    // The header is 11 bytes: 4 skipped, tempo, rows per beat, 4 more skipped, then the track
    // count.
    if (!reader.Has(11)) {
        return Refuse("block is shorter than its header");
    }
    SongLayout layout;
    reader.Skip(4);
    layout.tempo = reader.Byte();
    layout.rowsPerBeat = reader.Byte();
    reader.Skip(4);
    const int trackCount = reader.Byte();
    if (layout.tempo == 0 || layout.rowsPerBeat == 0) {
        return Refuse("initial tempo and rows per beat must not be 0");
    }
    if (trackCount == 0) {
        return Refuse("no tracks (the master track 0 is missing)");
    }
    // Covers the track types, the processing order and the send count byte read right after them.
    if (!reader.Has(2 * static_cast<size_t>(trackCount) + 1)) {
        return Refuse("block ends inside the track types or processing order");
    }
    const auto types = reader.Take(trackCount);
    const auto order = reader.Take(trackCount);
    layout.order.assign(order.begin(), order.end());
    for (int t = 0; t < trackCount; ++t) {
        // Track 0 is the master: it must have type 0 and has no record, so only tracks 1 and up
        // are checked against RowWidth.
        if (t == 0 && types[t] != 0) {
            return Refuse("track 0 must be the master (type 0)");
        }
        if (t > 0 && RowWidth(types[t], 0) == 0) {
            return Refuse(TrackName(t) + " has type " + std::to_string(types[t]) +
                          ", which names no unit");
        }
    }
    if (auto error = CheckOrder(layout.order); !error.empty()) {
        return Refuse(error);
    }

    const int sendCount = reader.Byte();
    if (!reader.Has(3 * static_cast<size_t>(sendCount))) {
        return Refuse("block ends inside the sends");
    }
    for (int s = 0; s < sendCount; ++s) {
        // A braced initializer reads its three bytes in order: source, destination, then the
        // third.
        Send send{reader.Byte(), reader.Byte(), reader.Byte()};
        if (send.source >= trackCount || send.destination >= trackCount) {
            return Refuse("send " + std::to_string(s) + " names a track that does not exist");
        }
        layout.sends.push_back(send);
    }

    if (!reader.Has(2)) {
        return Refuse("block ends before the master record");
    }
    const uint16_t masterRows = reader.Word();
    if (!reader.Has(3 * static_cast<size_t>(masterRows))) {
        return Refuse("block ends inside the master rows");
    }
    // After the row count come three columns of masterRows bytes each, in the order of MasterRows'
    // members.
    layout.master = {reader.Take(masterRows), reader.Take(masterRows), reader.Take(masterRows)};
    if (auto error = CheckMasterRows(layout.master); !error.empty()) {
        return Refuse(error);
    }

    // Index 0 stays a default record, so track indices line up with the types.
    layout.tracks.resize(trackCount);
    // Each track record starts with a 7-byte header: first row, last row and row count as words,
    // then the column count.
    for (int t = 1; t < trackCount; ++t) {
        if (!reader.Has(7)) {
            return Refuse(TrackName(t) + ": block ends inside its record header");
        }
        TrackRecord& track = layout.tracks[t];
        track.type = static_cast<UnitType>(types[t]);
        track.firstRow = reader.Word();
        track.lastRow = reader.Word();
        track.rowCount = reader.Word();
        track.columns = reader.Byte();
        // The column count is read for every type, but only the polyphonic synth's width uses it,
        // so only that type is limited.
        if (track.type == UnitType::PolySynth && track.columns > kMaxNoteColumns) {
            return Refuse(TrackName(t) + " has " + std::to_string(track.columns) +
                          " note columns; at most 10 are allowed");
        }
        track.width = RowWidth(types[t], track.columns);
        // Widened to size_t before multiplying; the product is at most 65535 rows times the width.
        const size_t tableSize = static_cast<size_t>(track.rowCount) * track.width;
        if (!reader.Has(tableSize)) {
            return Refuse(TrackName(t) + ": block ends inside its row table");
        }
        track.table = reader.Take(tableSize);
        if (auto error = CheckRowBytes(track, t); !error.empty()) {
            return Refuse(error);
        }
    }
    return {std::move(layout), {}};
}

} // namespace lantern::synth
