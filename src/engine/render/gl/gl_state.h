#pragma once
// GL state that changes between draws, kept on the CPU side so a call goes out only when the value differs.
// Whoever changes the state behind its back (uploads, the shadow pass) puts it back or tells it.
#include "engine/render/gl/gl.h"
#include "engine/render/stencil.h"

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
    colorWrite_ = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencil_ = {};
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);  // kept: clears reach every bit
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
  // Off while drawing only marks the stencil buffer; on for clears.
  void setColorWrite(bool on) {
    if (on == colorWrite_) return;
    colorWrite_ = on;
    GLboolean b = on ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
  }
  void setStencil(const Stencil& s) {
    if (s == stencil_) return;
    if (!s.isActive()) {
      glDisable(GL_STENCIL_TEST);
    } else {
      if (!stencil_.isActive()) glEnable(GL_STENCIL_TEST);
      glStencilFunc(compareFunction(s.compare), s.reference, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, operation(s.pass));  // only where depth passes too
    }
    stencil_ = s;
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
  static GLenum compareFunction(StencilCompare c) {
    switch (c) {
      case StencilCompare::always: return GL_ALWAYS;
      case StencilCompare::never: return GL_NEVER;
      case StencilCompare::less: return GL_LESS;
      case StencilCompare::lessEqual: return GL_LEQUAL;
      case StencilCompare::equal: return GL_EQUAL;
      case StencilCompare::notEqual: return GL_NOTEQUAL;
      case StencilCompare::greaterEqual: return GL_GEQUAL;
      case StencilCompare::greater: return GL_GREATER;
    }
    return GL_ALWAYS;
  }
  static GLenum operation(StencilOp op) {
    switch (op) {
      case StencilOp::keep: return GL_KEEP;
      case StencilOp::zero: return GL_ZERO;
      case StencilOp::replace: return GL_REPLACE;
      case StencilOp::increment: return GL_INCR;
      case StencilOp::decrement: return GL_DECR;
      case StencilOp::invert: return GL_INVERT;
    }
    return GL_KEEP;
  }

  bool blend_ = false, depthWrite_ = true, depthTest_ = true, colorWrite_ = true;
  Stencil stencil_;
  Cull cull_ = Cull::none;
  GLenum frontFace_ = GL_CW;
  GLuint program_ = 0, vao_ = 0, texture0_ = 0;
};
