// A headless run with its own workspace, the options at their defaults,
// and the sound and music released again after each test.
#pragma once

#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "shared/options_state.h"
#include "support/temp_workspace.h"

class AudioTest : public testing::Test {
protected:
    void SetUp() override { Start(headless::Config()); }

    void TearDown() override {
        CloseMusicSystem();
        ReleaseSoundEffects();
        headless::ClearCapturedAudio();
    }

    void Start(const headless::Config& config) {
        headless::Reset(config);
        MusicOff = 0;
        SoundEffectsOff = 0;
        headless::ClearCapturedAudio();
    }

    static void Listen(DWORD ms) { headless::AdvanceClock(ms); }
    static std::size_t FramesIn(DWORD ms) { return std::size_t{ms} * 44100 / 1000; }

    TempWorkspace workspace;
};
