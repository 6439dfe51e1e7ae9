/*
 * Defines the GL function pointers and fills them, from the loader on the desktop or by address on
 * the web. They are null until LoadFunctions has run, so it comes before any call through them.
 */
#include "app/render/gl_api.h"

namespace render::gl {

#define WF_GL_DEFINE(type, name, symbol) type name = nullptr;
WF_GL_FUNCTIONS(WF_GL_DEFINE)
#undef WF_GL_DEFINE

bool LoadFunctions(ProcLoader loader, std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)loader;
#define WF_GL_LINK(type, name, symbol) name = &::symbol;
  WF_GL_FUNCTIONS(WF_GL_LINK)
#undef WF_GL_LINK
  (void)error;
  return true;
#else
  if (!loader) {
    if (error) *error = "no GL entry point loader was given";
    return false;
  }
// Stops at the first missing name; pointers further down the list stay unfilled.
#define WF_GL_LOAD(type, name, symbol)                                    \
  name = reinterpret_cast<type>(loader(#symbol));                         \
  if (!name) {                                                            \
    if (error) *error = std::string("missing GL entry point ") + #symbol; \
    return false;                                                         \
  }
  WF_GL_FUNCTIONS(WF_GL_LOAD)
#undef WF_GL_LOAD
  return true;
#endif
}

}  // namespace render::gl
