#pragma once
// The real output: an SDL audio device at 48 kHz stereo, fed by an AudioMixer from SDL's audio thread.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

// Opens the default output device. nullptr with `error` set when there is none (no driver, or a driver that
// cannot open a device): the caller goes on silently.
std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error, int sampleRate = 48000);
