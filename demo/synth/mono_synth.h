// The monophonic instrument: a note plays until the next one; the previous sound fades out
// over 600 samples while the new one fades in over 60.
#pragma once

#include "demo/synth/state_variable_filter.h"
#include "demo/synth/tone_settings.h"
#include "demo/synth/unit.h"

namespace lantern::synth {

class MonoSynth : public Unit {
public:
    enum Byte : int {
        kWave1,
        kWave2,
        kLevel1,
        kLevel2,
        kDetune2,
        kFilterMode,
        kCutoff,
        kResonance,
        kFilterEnvTime,
        kFilterEnvDepth,
        kNote,
        kParameterCount
    };
    static constexpr uint8_t kNoteOff = 255;
    static constexpr int kFadeOutSamples = 600;
    static constexpr int kFadeInSamples = 60;

    MonoSynth(const TrackRecord& record, SynthTables& tables);

    void NextRow() override;
    bool Render(float* buffer, int frames, float gain) override;

private:
    struct Voice {
        ToneSettings tone;
        float inc1 = 0, inc2 = 0;
        double ph1 = 0, ph2 = 0;
        float envelopePhase = 0;
        int fadeIn = 0;
        int fadeOut = 0;
        bool on = false;
        StateVariableFilter filter;
    };

    void StartFadeCopy();
    void TakeNote(uint8_t note);
    void RefreshLiveValues();
    float RenderSample(Voice& voice, float gain) const;

    SynthTables& m_tables;
    uint8_t m_pendingNote = kNoteOff;
    Voice m_main;
    Voice m_fading;
};

} // namespace lantern::synth
