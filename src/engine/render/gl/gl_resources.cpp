/*
 * Turns engine meshes and textures into GL objects and keeps them in maps, so that an unchanged
 * object costs one lookup a frame. A lookup stamps the entry with the caller's frame number,
 * compares version and size with what was uploaded before, and uploads again on a difference;
 * collect deletes entries whose stamp has fallen too far behind. Mesh data is interleaved and
 * checked in scratch vectors that are reused between uploads. Cached uploads put back the vertex
 * array, 2D texture and framebuffer bindings they change, because the renderer relies on them.
 * Constructing the texture cache, uploading, collecting and destroying all need the GL context
 * current.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/mip_levels.h"
#include "engine/render/texture.h"

namespace {

// The one vertex layout: position, normal, colour (bytes), uv; 36 bytes.
struct Vertex {
  float position[3];
  float normal[3];
  // Four bytes where floats would take sixteen; the attribute is normalised, so 255 reaches the
  // shader as 1.0.
  uint8_t color[4];
  float uv[2];
};
// 12 + 12 + 4 + 8 = 36, so there is no padding. A field added above stops the build here, and
// bindLayout then needs an attribute for it too.
static_assert(sizeof(Vertex) == 36);

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
// Clamping comes first because converting a float outside the byte's range is undefined.
uint8_t toByte(float v) { return static_cast<uint8_t>(math::clamp01(v) * 255.0f + 0.5f); }

// Records the attributes into the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound first. Locations 0 to 3 must agree with
// the layout qualifiers in the shader sources.
void bindLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Fills a buffer. A mesh rebuilt often keeps a buffer with room to spare, given fresh storage each time (the
// driver may still be drawing last frame's contents: overwriting them in place would wait for it).
void fill(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes, bool dynamic) {
  // For GL_ELEMENT_ARRAY_BUFFER this binding is stored in the current vertex array, so the mesh's
  // own one must be bound when indices are filled.
  glBindBuffer(target, buffer);
  if (dynamic) {
    // Grows by half again: 1000 bytes reserve 1500, so a later 1400 fits without growing, while
    // 100 bytes reserve the minimum of 256. Capacity does not shrink while the mesh stays dynamic.
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, size_t{256});
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  } else {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    capacity = bytes;
  }
}

// Uploads bind textures on the active unit; the renderer tracks that binding, so it is put back.
struct TextureBindingKeeper {
  GLint previous = 0;
  TextureBindingKeeper() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous); }
  ~TextureBindingKeeper() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)); }
};

}  // namespace

void reportGlProblem(const std::string& message) {
  // Lives as long as the program and keeps each distinct text, so messages should not contain
  // values that change from frame to frame.
  static std::set<std::string> reported;
  if (reported.insert(message).second) std::fprintf(stderr, "renderer: %s\n", message.c_str());
}

// GpuMesh holds bare GL names and frees nothing itself, so whoever drops an entry must delete its
// three objects first, here and in collect.
MeshCache::~MeshCache() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
}

// Meshes with nothing to draw return before the map is touched and get no entry. One that becomes
// empty later is no longer stamped, so its old buffers age out through collect.
GpuMesh* MeshCache::get(const Mesh& mesh, uint64_t frame) {
  if (mesh.vertices.empty()) return nullptr;
  size_t indexCount = 0;
  for (const auto& s : mesh.submeshes) indexCount += s.size();
  if (indexCount == 0) return nullptr;
  // A new entry has vertexCount 0, which cannot match a mesh with vertices, so the first call
  // uploads whatever the version is. Map entries stay in place when others are added, so the
  // returned pointer holds until collect erases that entry.
  GpuMesh& gpu = meshes_[&mesh];
  gpu.lastUsedFrame = frame;
  if (gpu.version != mesh.version() || gpu.vertexCount != mesh.vertices.size() || gpu.indexCount != indexCount)
    upload(gpu, mesh);
  return &gpu;
}

void MeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
  size_t n = mesh.vertices.size();
  // An attribute array counts only when it has exactly one value per vertex; a shorter or longer
  // one is ignored whole and the default is used.
  bool hasNormals = mesh.normals.size() == n, hasColors = mesh.colors.size() == n, hasUv = mesh.uv.size() == n;
  vertexScratch_.resize(n * sizeof(Vertex));
  auto* out = reinterpret_cast<Vertex*>(vertexScratch_.data());
  // Starts as a point at the first vertex, since starting at the origin would stretch the box to
  // include it. Needs at least one vertex, which get has checked.
  Bounds bounds{mesh.vertices[0], {0, 0, 0}};
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = out[i];
    Vec3 p = mesh.vertices[i];
    bounds.encapsulate(p);
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    Vec3 normal = hasNormals ? mesh.normals[i] : Vec3{0, 1, 0};
    v.normal[0] = normal.x, v.normal[1] = normal.y, v.normal[2] = normal.z;
    Color c = hasColors ? mesh.colors[i] : Color::white();
    v.color[0] = toByte(c.r), v.color[1] = toByte(c.g), v.color[2] = toByte(c.b), v.color[3] = toByte(c.a);
    Vec2 uv = hasUv ? mesh.uv[i] : Vec2{0, 0};
    v.uv[0] = uv.x, v.uv[1] = uv.y;
  }

  // Indices past the vertices would make the GPU read outside the buffer: such triangles collapse to nothing.
  indexScratch_.clear();
  gpu.submeshes.clear();
  bool outOfRange = false;
  for (const auto& list : mesh.submeshes) {
    // All submeshes share one index buffer, and offsets count indices, not bytes: lists of 6 and 9
    // indices become ranges (0, 6) and (6, 9).
    GpuMesh::Range range{static_cast<GLsizei>(indexScratch_.size()), 0};
    // Leftover indices that form no whole triangle are dropped: a list of 8 yields 6.
    size_t whole = list.size() - list.size() % 3;
    float longest = 0;  // squared
    bool facetColors = true;
    // Compares the rounded bytes, so colours that differ by less than a byte step count as equal,
    // just as they do on the GPU.
    auto sameColor = [&](uint32_t i, uint32_t j) { return std::memcmp(out[i].color, out[j].color, 4) == 0; };
    for (size_t i = 0; i < whole; i += 3) {
      uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
      if (a >= n || b >= n || c >= n) {
        outOfRange = true;
        // Vertex 0 exists because n is at least 1. Three equal corners have no area, add zero to
        // the longest edge and leave facetColors as it was.
        a = b = c = 0;
      }
      const Vec3 &pa = mesh.vertices[a], &pb = mesh.vertices[b], &pc = mesh.vertices[c];
      longest = std::max({longest, glm::dot(pb - pa, pb - pa), glm::dot(pc - pb, pc - pb), glm::dot(pa - pc, pa - pc)});
      facetColors = facetColors && sameColor(a, b) && sameColor(b, c);
      indexScratch_.push_back(a);
      indexScratch_.push_back(b);
      indexScratch_.push_back(c);
    }
    range.count = static_cast<GLsizei>(indexScratch_.size()) - range.offset;
    range.longestEdge = std::sqrt(longest);
    range.facetColors = facetColors;
    // Pushed even when count is 0, so that position i here still belongs to submesh i of the mesh.
    gpu.submeshes.push_back(range);
  }
  if (outOfRange)
    reportGlProblem("mesh '" + mesh.name + "' has triangle indices beyond its vertices; those triangles are not drawn");

  // The renderer tracks which vertex array is bound: put its binding back afterwards.
  GLint previousVao = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
  // The objects and layout are made once. Attributes remember the buffer's name, not its storage,
  // so later refills need no new layout.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    // Must precede bindLayout, which captures this binding in each attribute.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    bindLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  } else {
    glBindVertexArray(gpu.vao);
  }
  fill(GL_ARRAY_BUFFER, gpu.vertexBuffer, gpu.vertexCapacity, vertexScratch_.data(), vertexScratch_.size(), mesh.dynamic);
  fill(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer, gpu.indexCapacity, indexScratch_.data(),
       indexScratch_.size() * sizeof(uint32_t), mesh.dynamic);
  glBindVertexArray(static_cast<GLuint>(previousVao));
  gpu.bounds = bounds;
  gpu.version = mesh.version();
  gpu.vertexCount = n;
  // Counts the raw lists as get does, leftovers included. With the 6 indices kept from a list of
  // 8, the comparison in get would fail and upload the mesh every frame.
  gpu.indexCount = 0;
  for (const auto& s : mesh.submeshes) gpu.indexCount += s.size();
}

void MeshCache::collect(uint64_t frame, uint64_t maxIdleFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Adding instead of subtracting keeps the unsigned numbers from wrapping below zero. With 60
    // idle frames allowed, an entry last used in frame 100 survives frame 160 and goes in frame
    // 161.
    if (it->second.lastUsedFrame + maxIdleFrames < frame) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

TextureCache::TextureCache() {
  // Made and sampled like a smooth picture (two levels, filtered, clamped), so that a software rasteriser draws
  // with it using the shader code it made for those instead of compiling more. White it stays, whatever the
  // filtering.
  const std::vector<uint8_t> pixels(2 * 2 * 4, 255);
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The mipmap filter needs this 1 × 1 level: without it the texture is incomplete and samples as
  // black.
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

TextureCache::~TextureCache() {
  for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  for (auto& [texture, target] : targets_) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
  }
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::texture(const Texture& texture, uint64_t frame) {
  // A render target's picture lives on the GPU, so the pixel checks below do not apply; target
  // makes it on demand if no camera has drawn yet.
  if (texture.isRenderTarget) return target(texture, frame).color;
  if (std::string error; !texture.waitForPixels(&error)) reportGlProblem(error + "; it is drawn white");
  // Negative sizes become 0 before the conversion, which would otherwise turn them into huge
  // counts. A 256 × 128 picture expects 131072 bytes.
  size_t expected = static_cast<size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
  if (expected == 0 || texture.pixels.size() != expected) return white_;
  GpuTexture& gpu = textures_[&texture];
  gpu.lastUsedFrame = frame;
  if (gpu.id && gpu.version == texture.version() && gpu.width == texture.width && gpu.height == texture.height)
    return gpu.id;
  bool sameSize = gpu.id && gpu.width == texture.width && gpu.height == texture.height;
  if (!gpu.id) glGenTextures(1, &gpu.id);
  // Made after the early returns, so only an upload pays for the query; its destructor restores
  // the binding on return.
  TextureBindingKeeper keep;
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored bottom to top, which is how GL numbers them too. A picture changed in place (a video's
  // frames) refills the storage it has.
  if (sameSize)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
  // Wrapping and filtering are set only while uploading, so a changed repeat or smooth shows at
  // the next upload.
  GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Levels kept from another size do not fit the new halving chain and must be allocated afresh.
  if (!sameSize) gpu.mipmapped = false;
  if (texture.smooth) {
    uploadMipLevels(texture, sameSize && gpu.mipmapped);
    gpu.mipmapped = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  gpu.version = texture.version();
  gpu.width = texture.width;
  gpu.height = texture.height;
  return gpu.id;
}

// Works on the texture bound by the caller. Each side halves down to 1: 8 × 2 gives 4 × 1, 2 × 1
// and 1 × 1, and a 1 × 1 picture gets no further level.
void TextureCache::uploadMipLevels(const Texture& texture, bool refill) {
  const uint8_t* above = texture.pixels.data();
  int w = texture.width, h = texture.height;
  for (int level = 1; w > 1 || h > 1; ++level) {
    // The two buffers take turns so that source and result never overlap: level 1 reads the
    // picture and writes buffer 1, level 2 reads buffer 1 and writes buffer 0.
    halveMipLevel(above, w, h, mipScratch_[level % 2]);
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
    above = mipScratch_[level % 2].data();
    if (refill)
      glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, above);
    else
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, above);
  }
}

GpuTarget& TextureCache::target(const Texture& texture, uint64_t frame) {
  GpuTarget& t = targets_[&texture];
  t.lastUsedFrame = frame;
  // A framebuffer with a zero-sized attachment is incomplete, so each side is at least 1.
  int width = std::max(texture.width, 1), height = std::max(texture.height, 1);
  if (t.framebuffer && t.width == width && t.height == height) return t;
  TextureBindingKeeper keep;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter wants mipmaps; this texture has one level and would be
  // incomplete with it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    reportGlProblem("render texture '" + texture.name + "' cannot be drawn into");
  // A target sampled before any camera drew into it shows transparent black, not old GPU memory.
  GLboolean depthWrites = GL_TRUE;
  // glClear obeys the depth mask and the scissor box, so both are opened for the clear and then
  // put back as found.
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDepthMask(depthWrites);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  t.width = width;
  t.height = height;
  return t;
}

// Neither creates nor stamps an entry, so looking a target up this way does not keep it from being
// collected.
const GpuTarget* TextureCache::findTarget(const Texture& texture) const {
  auto it = targets_.find(&texture);
  return it == targets_.end() ? nullptr : &it->second;
}

void TextureCache::collect(uint64_t frame, uint64_t maxIdleFrames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsedFrame + maxIdleFrames < frame) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // A collected target loses its picture; if it is asked for again it starts as transparent black.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.lastUsedFrame + maxIdleFrames < frame) {
      glDeleteFramebuffers(1, &it->second.framebuffer);
      glDeleteTextures(1, &it->second.color);
      glDeleteRenderbuffers(1, &it->second.depth);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}
