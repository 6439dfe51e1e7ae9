/*
 * Brings up EGL without a window and gives the renderer something to draw into. Create finds a
 * display, starts it, makes a GL ES 3 context current with no surface, and then builds a
 * framebuffer with colour and depth storage through entry points looked up at run time. Display
 * and context are stored as soon as they exist, so after a failure halfway the destructor releases
 * just what was made.
 */
#include "app/snapshot/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// Set before the GL header so that it declares no functions, only their pointer types; the
// functions are looked up through Proc instead of being linked.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace snapshot {

struct OffscreenGl::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

OffscreenGl::OffscreenGl() : impl_(std::make_unique<Impl>()) {}

OffscreenGl::~OffscreenGl() {
  if (impl_->display != EGL_NO_DISPLAY) {
    // The context is released first, since EGL puts off destroying one that is still current. The
    // framebuffer and its buffers go with the context and need no handles here.
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (impl_->context != EGL_NO_CONTEXT) eglDestroyContext(impl_->display, impl_->context);
    eglTerminate(impl_->display);
  }
}

void* OffscreenGl::Proc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

bool OffscreenGl::Create(int width, int height, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = what;
    return false;
  };
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // The lookup may give null and the surfaceless platform may be absent; either way the default
  // display is tried next.
  if (getPlatformDisplay)
    impl_->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (impl_->display == EGL_NO_DISPLAY) impl_->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (impl_->display == EGL_NO_DISPLAY) return fail("no EGL display");
  if (!eglInitialize(impl_->display, nullptr, nullptr)) {
    // Forgetting the display keeps the destructor from terminating one that never started.
    impl_->display = EGL_NO_DISPLAY;
    return fail("EGL does not start");
  }
  // Without the "don't care" EGL would ask for window support by default and pass over
  // configurations that lack it.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                     EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(impl_->display, configAttributes, &config, 1, &count) || count == 0)
    return fail("no EGL configuration for GL ES 3");
  // Selects the API for which eglCreateContext makes its context, so it has to come first.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  impl_->context = eglCreateContext(impl_->display, config, EGL_NO_CONTEXT, contextAttributes);
  if (impl_->context == EGL_NO_CONTEXT) return fail("no GL ES 3 context");
  if (!eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context))
    return fail("the context cannot be made current without a surface");

  auto genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(Proc("glGenFramebuffers"));
  auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(Proc("glBindFramebuffer"));
  auto genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(Proc("glGenRenderbuffers"));
  auto bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(Proc("glBindRenderbuffer"));
  auto storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(Proc("glRenderbufferStorage"));
  auto attach = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(Proc("glFramebufferRenderbuffer"));
  auto status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(Proc("glCheckFramebufferStatus"));
  if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage || !attach ||
      !status)
    return fail("framebuffer entry points missing");
  GLuint framebuffer = 0, buffers[2] = {0, 0};
  genFramebuffers(1, &framebuffer);
  // It stays bound when Create returns: with no surface there is no default framebuffer to draw
  // into.
  bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  genRenderbuffers(2, buffers);
  bindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  bindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  if (status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return fail("the offscreen framebuffer is incomplete");
  return true;
}

}  // namespace snapshot
