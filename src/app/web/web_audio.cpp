#include "app/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/world.h"
#include "game/ui/settings_panel.h"

namespace {

web::WebAudio* current = nullptr;

// The formatter would split JavaScript's === and !==.
// clang-format off
// The page side. The context is made (or resumed) inside the gesture's own handler, as browsers
// require; its node pulls frames from the game, which renders them into its own memory.
EM_JS(void, wf_audio_install, (), {
  if (Module.wfAudio) return;
  var a = {ctx : null, node : null};
  Module.wfAudio = a;
  a.start = function() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    if (!a.ctx) {
      try {
        a.ctx = new Ctx();
      } catch (e) {
        return;
      }
      a.node = a.ctx.createScriptProcessor(2048, 0, 2);
      a.node.onaudioprocess = function(ev) {
        var out = ev.outputBuffer;
        var n = out.length;
        var ptr = _wf_audio_render(n) >> 2;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        if (!ptr) {
          left.fill(0);
          right.fill(0);
          return;
        }
        for (var i = 0; i < n; ++i) {
          left[i] = HEAPF32[ptr + 2 * i];
          right[i] = HEAPF32[ptr + 2 * i + 1];
        }
      };
      a.node.connect(a.ctx.destination);
      _wf_audio_started(a.ctx.sampleRate);
    }
    if (a.ctx.state === 'suspended' && document.visibilityState !== 'hidden') a.ctx.resume();
  };
  [ 'touchend', 'pointerup', 'mouseup', 'click', 'keydown' ].forEach(
      function(type) { document.addEventListener(type, a.start, true); });
  document.addEventListener(
      'visibilitychange', function() {
        var hidden = document.visibilityState === 'hidden';
        if (a.ctx) {
          if (hidden)
            a.ctx.suspend();
          else
            a.ctx.resume();
        }
        _wf_page_visibility(hidden ? 1 : 0);
      });
});

EM_JS(void, wf_audio_detach, (), {
  var a = Module.wfAudio;
  if (a && a.node) {
    a.node.onaudioprocess = null;
    a.node.disconnect();
  }
});

EM_JS(void, wf_vibrate, (int pattern), {
  if (!navigator.vibrate) return;
  try {
    navigator.vibrate(pattern === 2 ? [ 40, 60, 40 ] : 30);
  } catch (e) {
  }
});

// clang-format on

}  // namespace

namespace web {

WebAudio::WebAudio(engine::World& world) {
  feedback_ = std::make_unique<audio::Feedback>(
      nullptr, [](audio::Buzz buzz) { wf_vibrate(buzz == audio::Buzz::kDouble ? 2 : 1); });
  feedback_->SetSoundOn(game::SettingsPanel::SoundOn(world.prefs()));
  feedback_->SetVibrationOn(game::SettingsPanel::VibrationOn(world.prefs()));
  feedback_->Listen(world);
  current = this;
  wf_audio_install();
}

WebAudio::~WebAudio() {
  feedback_.reset();
  wf_audio_detach();
  if (current == this) current = nullptr;
}

void WebAudio::Started(int sampleRate) {
  if (mixer_) return;
  mixer_ = std::make_unique<audio::Mixer>(sampleRate);
  mixer_->SetPaused(paused_);
  feedback_->SetMixer(mixer_.get());
}

float* WebAudio::Render(int frames) {
  frames = std::max(frames, 0);
  if (frames > bufferFrames_) {
    buffer_ = std::make_unique<float[]>(2 * static_cast<std::size_t>(frames));
    bufferFrames_ = frames;
  }
  if (mixer_)
    mixer_->Render(buffer_.get(), frames);
  else
    std::fill(buffer_.get(), buffer_.get() + 2 * frames, 0.0f);
  return buffer_.get();
}

void WebAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (mixer_) mixer_->SetPaused(paused);
}

}  // namespace web

extern "C" {

/// The page's audio node asks for `frames` stereo frames; the address of the interleaved floats, or 0.
EMSCRIPTEN_KEEPALIVE float* wf_audio_render(int frames) {
  return current ? current->Render(frames) : nullptr;
}

/// For the browser test: {"started": the audio context runs the mixer, "sound": sound on, "vibration":
/// vibration on, "paused": the mixer holds while the page is hidden, "voices": effects sounding}.
EMSCRIPTEN_KEEPALIVE const char* wf_audio_state() {
  static std::string answer;
  if (!current) return "null";
  audio::Mixer* mixer = current->mixer();
  nlohmann::json state = {{"started", mixer != nullptr},
                          {"sound", current->feedback().soundOn()},
                          {"vibration", current->feedback().vibrationOn()},
                          {"paused", mixer && mixer->paused()},
                          {"voices", mixer ? mixer->activeVoices() : 0}};
  answer = state.dump();
  return answer.c_str();
}

/// The page's audio context runs at `sampleRate`.
EMSCRIPTEN_KEEPALIVE void wf_audio_started(int sampleRate) {
  if (current) current->Started(sampleRate);
}
}
