// wirefield: the desktop game (SDL2, OpenGL ES 3).
#include <SDL.h>

#include "app/desktop/run_desktop.h"

int main(int argc, char** argv) { return desktop::RunDesktop(argc, argv); }
