#include "presenters/terminal/tone_output.h"

#include <fcntl.h>
#include <unistd.h>

namespace traccia {

namespace {

void Quiet(void*, int, SDL_LogPriority, const char*) {}

// The sound libraries print their complaints on standard error, which is the terminal the
// screen is drawn on: while they start and stop, it goes nowhere.
class StandardErrorMuted {
 public:
  StandardErrorMuted() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~StandardErrorMuted() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorMuted(const StandardErrorMuted&) = delete;
  StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

 private:
  int saved_;
};

// Where nothing else in the program uses SDL (a window shares it), all of it goes.
void QuitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

bool ToneOutput::Open() {
  StandardErrorMuted muted;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the terminal's signals are the presenter's
  SDL_LogSetOutputFunction(Quiet, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    QuitAudio();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    QuitAudio();
    return false;
  }
  wave_ = SquareWave(obtained.freq);
  return true;
}

ToneOutput::~ToneOutput() {
  if (device_ == 0) return;
  StandardErrorMuted muted;
  SDL_CloseAudioDevice(device_);
  QuitAudio();
}

void ToneOutput::Start(int hz) {
  hz_ = hz;
  SDL_PauseAudioDevice(device_, 0);
}

void ToneOutput::Stop() {
  SDL_PauseAudioDevice(device_, 1);
  hz_ = 0;
}

void ToneOutput::Fill(void* self, Uint8* stream, int length) {
  auto* tone = static_cast<ToneOutput*>(self);
  tone->wave_.Fill(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)), tone->hz_.load());
}

}  // namespace traccia
