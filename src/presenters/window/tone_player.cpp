/*
 * Keeps an SDL audio device running for the object's whole life and changes only the frequency,
 * which Start and Stop store in an atomic that the audio thread reads in Fill.
 */
#include "presenters/window/tone_player.h"

#include "presenters/window/quiet_sdl.h"

namespace traccia {

void TonePlayer::Open() {
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Kept apart from device_: audio can start and still yield no device, and must then be shut
  // down.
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
  if (device_ == 0) return;
  // Built from the rate obtained, which may differ from 44100, and before the device is unpaused,
  // as Fill uses it from then on.
  wave_ = SquareWave(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
}

TonePlayer::~TonePlayer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TonePlayer::Fill(void* self, Uint8* stream, int bytes) {
  auto* player = static_cast<TonePlayer*>(self);
  player->wave_.Fill(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)), player->hz_.load());
}

}  // namespace traccia
