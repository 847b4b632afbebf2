#pragma once
// The one include of the GL API. We program against OpenGL ES 3.0 only; a desktop 3.3 core context runs the same
// calls and the same "#version 300 es" shaders, so phones and desktops share one code path.
#include <GLES3/gl3.h>
