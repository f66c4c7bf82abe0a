// Songs written in code for tests, benchmarks and the demo until its soundtrack exists.
#pragma once

#include <cstdint>
#include <vector>

namespace lantern::authoring {

// A song on the scale of the demo's soundtrack: 120 tracks (31 PolySynth with 1..6 note
// columns, 2 MonoSynth, 8 DrumSynth, 20 Distortion, 32 StereoFilter, 14 StereoDelay,
// 11 ModulatedDelay, 1 Equalizer), 140 sends, 4032 master rows with the tempo changes of
// the soundtrack, every generator playing throughout.
std::vector<uint8_t> DenseTestSong();

} // namespace lantern::authoring
