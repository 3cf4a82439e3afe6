// The game's six sound effects as sample sequences (mono, -1..1).
#pragma once

#include <vector>

constexpr int EffectSampleRate = 44100;

std::vector<float> SynthClick();    // a short tick for the menu keys
std::vector<float> SynthMonster();  // a low, wobbling growl
std::vector<float> SynthFilled();   // area captured: bright, rising
std::vector<float> SynthGo();       // a level starts: a short call
std::vector<float> SynthDead();     // a life lost: falling
std::vector<float> SynthLife();     // an extra life: a chime
