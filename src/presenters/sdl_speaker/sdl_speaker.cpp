// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/sdl_speaker/sdl_speaker.h"

#include "presenters/sdl_speaker/quiet_sdl.h"

namespace traccia {

namespace {

// Where nothing else in the program uses SDL (a window shares it), all of it goes.
void QuitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

bool SdlSpeaker::Open() {
  QuietStandardError quiet;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program's signals stay its own
  SilenceSdlLog();
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    QuitAudio();
    return false;
  }
  initialized_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 12 ms: the beep starts and stops with the key
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  wave_ = SquareWave(obtained.freq);
  return true;
}

SdlSpeaker::~SdlSpeaker() {
  QuietStandardError quiet;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialized_) QuitAudio();
}

void SdlSpeaker::Start(int hz) {
  hz_ = hz;
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeaker::Stop() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
  hz_ = 0;
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->wave_.Fill(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)), speaker->hz_.load());
}

}  // namespace traccia
