#pragma once
// The real output: an SDL audio device at 48 kHz stereo, fed by an AudioMixer from SDL's audio thread.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

// Opens the default output device. nullptr with `error` set when there is none (no driver, or a driver that
// cannot open a device): the caller goes on silently.
std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error, int sampleRate = 48000);
// The same, opened on a thread of its own: opening a device can take a tenth of a second (the sound library
// probing the machine), which the game's start need not wait for. Voices handed over meanwhile are dropped (the
// engine hands over all that should sound every frame). isAudible() waits for the outcome; when no device
// opens, the game goes on silently and logs why.
std::unique_ptr<AudioBackend> openSdlAudioBackendInBackground(int sampleRate = 48000);
// The warning logged when no device opens.
std::string noDeviceMessage(const std::string& error);
