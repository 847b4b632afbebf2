#pragma once
// GL state that changes between draws, kept on the CPU side so a call goes out only when the value differs.
// Whoever changes the state behind its back (uploads, the shadow pass) puts it back or tells it.
#include "engine/render/gl/gl.h"

enum class Cull { none = 0, front = 1, back = 2 };

class StateCache {
 public:
  // Puts the context into the state the renderer assumes at the start of a frame.
  void reset() {
    blend_ = false;
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    depthWrite_ = true;
    glDepthMask(GL_TRUE);
    depthTest_ = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    cull_ = Cull::none;
    glDisable(GL_CULL_FACE);
    frontFace_ = GL_CW;
    glFrontFace(GL_CW);  // clockwise triangles face the viewer, as the engine's meshes are wound
    program_ = 0;
    glUseProgram(0);
    vao_ = 0;
    glBindVertexArray(0);
    texture0_ = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  void setBlend(bool on) {
    if (on == blend_) return;
    blend_ = on;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  }
  void setDepthWrite(bool on) {
    if (on == depthWrite_) return;
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void setDepthTest(bool on) {
    if (on == depthTest_) return;
    depthTest_ = on;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  void setCull(Cull c) {
    if (c == cull_) return;
    if (c == Cull::none) {
      glDisable(GL_CULL_FACE);
    } else {
      if (cull_ == Cull::none) glEnable(GL_CULL_FACE);
      glCullFace(c == Cull::back ? GL_BACK : GL_FRONT);
    }
    cull_ = c;
  }
  void setFrontFace(GLenum f) {
    if (f == frontFace_) return;
    frontFace_ = f;
    glFrontFace(f);
  }
  void useProgram(GLuint p) {
    if (p == program_) return;
    program_ = p;
    glUseProgram(p);
  }
  void bindVertexArray(GLuint v) {
    if (v == vao_) return;
    vao_ = v;
    glBindVertexArray(v);
  }
  void bindTexture0(GLuint t) {
    if (t == texture0_) return;
    texture0_ = t;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t);
  }
  // Someone else bound `t` on unit 0 or a vertex array (or none) outside the cache.
  void texture0BoundElsewhere(GLuint t) { texture0_ = t; }
  void vertexArrayBoundElsewhere(GLuint v) { vao_ = v; }

 private:
  bool blend_ = false, depthWrite_ = true, depthTest_ = true;
  Cull cull_ = Cull::none;
  GLenum frontFace_ = GL_CW;
  GLuint program_ = 0, vao_ = 0, texture0_ = 0;
};
