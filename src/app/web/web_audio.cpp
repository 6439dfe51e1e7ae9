#include "app/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/host/audio_feedback.h"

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

void Vibrate(audio::Buzz buzz) {
  if (buzz != audio::Buzz::kNone) wf_vibrate(buzz == audio::Buzz::kDouble ? 2 : 1);
}

WebAudio::WebAudio(host::AudioFeedback& feedback) : feedback_(feedback) {
  current = this;
  wf_audio_install();
}

WebAudio::~WebAudio() {
  wf_audio_detach();
  if (current == this) current = nullptr;
}

void WebAudio::Started(int sampleRate) { feedback_.StartSound(sampleRate); }

float* WebAudio::Render(int frames) {
  frames = std::max(frames, 0);
  if (frames > bufferFrames_) {
    buffer_ = std::make_unique<float[]>(2 * static_cast<std::size_t>(frames));
    bufferFrames_ = frames;
  }
  feedback_.Render(buffer_.get(), frames);
  return buffer_.get();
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
  host::AudioFeedback& feedback = current->feedback();
  audio::Mixer* mixer = feedback.mixer();
  nlohmann::json state = {{"started", mixer != nullptr},
                          {"sound", feedback.feedback().soundOn()},
                          {"vibration", feedback.feedback().vibrationOn()},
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
