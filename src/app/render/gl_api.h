/*
 * Declares one function pointer in render::gl for each GL call in a macro list, so a call such as
 * gl::Clear goes through a pointer that LoadFunctions has to fill first. GlRenderer keeps that
 * order: Init loads the table, CreateDeviceObjects refuses to run before, and drawing needs the
 * device objects. The pointers are globals, shared by all renderers in the process. Off the web,
 * the prototype switch must be set before a source file first includes GLES3/gl3.h, otherwise the
 * gl functions are declared as well and a direct call compiles but needs a GL library to link.
 */
#pragma once
// The OpenGL ES 3 entry points the renderer uses. On the desktop they are loaded at start through the
// platform's loader (so the program links only its window library); on the web they are the linked
// WebGL2 functions. Everything else calls them through render::gl.
#ifndef __EMSCRIPTEN__
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <string>

// Each row holds the pointer type from the GL header, the name in render::gl and the C symbol; X
// is the macro applied to each row, so one list can produce declarations, definitions and lookups
// that stay in step. To use another GL function, add a row here. Each row but the last ends in a
// backslash, and a // comment between rows would swallow the rows after it, since lines are joined
// before comments are removed. The type must match the symbol: the compiler cannot check it
// against an address loaded by name.
#define WF_GL_FUNCTIONS(X)                                                                   \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                                              \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                                 \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                        \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                 \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                           \
  X(PFNGLCLEARPROC, Clear, glClear)                                                          \
  X(PFNGLENABLEPROC, Enable, glEnable)                                                       \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                                    \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                      \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                              \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                              \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                 \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                     \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                     \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                  \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                        \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                         \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                  \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                     \
  X(PFNGLGETATTACHEDSHADERSPROC, GetAttachedShaders, glGetAttachedShaders)                   \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                   \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                        \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                      \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                  \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                   \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                         \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                           \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                              \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                           \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                           \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                  \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                  \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                            \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                            \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)    \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray, glDisableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                           \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced, glDrawArraysInstanced)                \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                        \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                        \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                               \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                           \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                  \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                        \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                  \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                           \
  X(PFNGLFINISHPROC, Finish, glFinish)

namespace render::gl {

// Turns the row for Clear into "extern PFNGLCLEARPROC Clear;" and leaves the symbol unused, as a
// declaration has no need of it. Dropping the gl prefix keeps the pointers apart from the linked
// functions, whose names remain visible on the web.
#define WF_GL_DECLARE(type, name, symbol) extern type name;
// These are declarations only: one source file has to define each pointer, or a program that calls
// it does not link. No semicolon follows, since the macro ends each declaration itself.
WF_GL_FUNCTIONS(WF_GL_DECLARE)
#undef WF_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

/// Fills the table: through `loader` when given, else from the linked functions (web). False, with the
/// first missing name in `error`, when an entry point cannot be found.
bool LoadFunctions(ProcLoader loader, std::string* error);

}  // namespace render::gl
