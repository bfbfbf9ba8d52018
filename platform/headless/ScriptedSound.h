// platform/headless/ScriptedSound.h — sound whose voices only note what they
// are told, so that the playing rules can be watched call by call.
//
// Nothing is mixed. A one-shot play lasts a set length of virtual time (the
// headless clock runs it down) or until FinishAll; a looped play lasts until
// stopped. Devices can be refused, and so can duplicates, sample data and
// the output. The world outlives every device and voice made from it.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Questions.h"

namespace skyrend::platform {

// One voice as it was told, kept after the voice is destroyed.
struct ScriptedVoice {
    int serial = 0;                                 // order of making, from 1
    std::shared_ptr<std::vector<uint8_t>> data;     // shared by duplicates
    WaveFormat format;
    bool playing = false;
    bool looping = false;
    uint32_t position = 0;
    int frequency = 0, pan = 0, volume = 0;
    int starts = 0, stops = 0;
    int remainingMs = 0;                            // left of the current one-shot play
    bool destroyed = false;
    std::vector<std::string> calls;                 // "stop", "pos 0", "freq 0", "play once" ...
};

struct ScriptedSoundWorld {
    // ------------------------------------------------ settings
    bool noDevice = false;          // no device can be opened
    bool noPrimaryBuffer = false;
    bool refuseDuplicates = false;
    bool refuseData = false;        // voices are made but cannot take their data
    bool outputGone = false;        // devices report their output lost
    int playLengthMs = 50;          // how long a one-shot play lasts

    // ------------------------------------------------ what happened
    std::vector<std::shared_ptr<ScriptedVoice>> voices;  // in order of making
    std::vector<bool> cooperativeLevels;                 // every SetCooperativeLevel, in order
    int devicesMade = 0;
    int devicesAlive = 0;

    // Null while noDevice is set.
    std::unique_ptr<SoundDevice> MakeDevice();
    // Virtual time passes: one-shot plays run down and end.
    void Advance(uint64_t milliseconds);
    // Every one-shot play ends now.
    void FinishAll();
    // The questions about its devices and voices; one made elsewhere is
    // answered no.
    void Answer(ask::PrimaryBuffer& q);
    void Answer(ask::Voice& q);
    void Answer(ask::VoicePlaying& q);
    void Answer(ask::VoiceDuplicate& q);
    void Answer(ask::SoundConnected& q);
    int Playing() const;  // voices alive and playing
    int Alive() const;    // voices not destroyed
};

}  // namespace skyrend::platform
