#pragma once
// A material property's name ("_Color", "_ClipHeight", …) resolved to a small number. Materials store their
// values by it and backends read them by it, so no property is looked up by its name while a frame is drawn.
// Resolve a name once, where a feature is registered or on first use, and keep the id: the same name gives the
// same id for the whole run (ids are not kept across runs).
#include <cstdint>
#include <string>
#include <string_view>

class MaterialProperty {
 public:
  constexpr MaterialProperty() = default;  // none: no material has it
  // The id of `name`, made on its first use; none for an empty name.
  static MaterialProperty id(std::string_view name);
  const std::string& name() const;  // empty for none
  uint32_t index() const { return index_; }
  bool isNone() const { return index_ == 0; }
  friend bool operator==(MaterialProperty, MaterialProperty) = default;

  // The engine's own, read by every backend's shaders (a property that is not set leaves its effect off):
  static const MaterialProperty color;                 // "_Color": colour multiplying everything (white)
  static const MaterialProperty mainTexture;           // "_MainTex": texture on the mesh's uv
  static const MaterialProperty verticalTextureScale;  // "_VerticalTextureScale": scales v about the texture's
                                                       //   middle; -1 mirrors the picture along v (1)
  static const MaterialProperty clipHeight;            // "_ClipHeight": world height above which fragments are cut
                                                       //   away (keyword "_CLIP_BELOW": below it)
  static const MaterialProperty fadeAlpha;             // "_FadeAlpha": multiplies the alpha
  static const MaterialProperty waveSpeed;             // "_WaveSpeed": water: speed of the waves (1)
  static const MaterialProperty cull;                  // "_Cull": 0 draws both sides, 1 culls front faces, 2 back
                                                       //   faces (2 for lit kinds, 0 otherwise)

 private:
  constexpr explicit MaterialProperty(uint32_t index) : index_(index) {}
  uint32_t index_ = 0;
};

// In the order the name table starts with (material_property.cpp).
inline constexpr MaterialProperty MaterialProperty::color{1};
inline constexpr MaterialProperty MaterialProperty::mainTexture{2};
inline constexpr MaterialProperty MaterialProperty::verticalTextureScale{3};
inline constexpr MaterialProperty MaterialProperty::clipHeight{4};
inline constexpr MaterialProperty MaterialProperty::fadeAlpha{5};
inline constexpr MaterialProperty MaterialProperty::waveSpeed{6};
inline constexpr MaterialProperty MaterialProperty::cull{7};
