// Sound files made at test time: sine tones through libsndfile or sox, and a tiny module.
#pragma once

#include <string>

namespace horavox {

struct ToneSpec {
    int format; // libsndfile major | subtype
    int rate = 44100;
    int channels = 2;
    double seconds = 0.5;
    double frequency = 440.0;
    double amplitude = 0.5;
};

// The frequency at the centre of 256-point FFT bin `bin` for 44.1 kHz output.
double BinFrequency(int bin);

// Writes a sine tone; false when libsndfile cannot write that format.
bool WriteTone(const std::string& path, const ToneSpec& spec);

// Writes an MPEG layer II tone with sox; false when sox fails.
bool WriteToneWithSox(const std::string& path, double seconds, double frequency);

// A four-channel module with one looped square-wave sample, a note on row 0 and a pattern
// break on row 7: about a second of sound.
void WriteTinyModule(const std::string& path);

} // namespace horavox
