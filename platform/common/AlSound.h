// platform/common/AlSound.h — sound devices and voices over an OpenAL core.
//
// A sound device is a logical device over one shared core. A voice is one AL
// source; the wave it plays is one AL buffer, shared (and counted) by every
// duplicate of the voice.

#pragma once

#include <memory>
#include <string>

#include "platform/Questions.h"
#include "platform/common/AlCore.h"

namespace skyrend::platform {

std::unique_ptr<SoundDevice> MakeAlSoundDevice(std::shared_ptr<AlCore> core);

// The questions about devices and voices made here. One made elsewhere (a
// playback's stand-in where the recording had sound and this run has none)
// is answered no.
void AnswerAl(ask::PrimaryBuffer& q);
void AnswerAl(ask::Voice& q);
void AnswerAl(ask::VoicePlaying& q);
void AnswerAl(ask::VoiceDuplicate& q);
void AnswerAl(ask::SoundConnected& q);

// Empty when OpenAL can play the format, else why it cannot.
std::string CheckWaveFormat(const WaveFormat& format);

}  // namespace skyrend::platform
