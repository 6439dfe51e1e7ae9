#pragma once
// The renderer's GLSL bodies (GLSL ES 3.00: the same text on the desktop and in WebGL2).
namespace render::shaders {

/// Lit, flat-shaded mesh instances: each face takes its normal from its own slope on the screen.
inline constexpr const char* kMeshVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = vec4(mix(aColor.rgb, aColor.rgb * aTint.rgb, aColor.a), aTint.a);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCamera;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 outColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCamera - vWorld) < 0.0) n = -n;
  vec3 light = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
  outColor = vec4(vColor.rgb * light, vColor.a);
}
)";

/// Soft round shadows on the ground: one instanced quad each (centre and radius).
inline constexpr const char* kShadowVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aCorner;
  gl_Position = uViewProjection * vec4(aBlob.x + aCorner.x * aBlob.w, aBlob.y, aBlob.z + aCorner.y * aBlob.w, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
out vec4 outColor;
void main() {
  float r = length(vLocal);
  float a = 0.38 * (1.0 - smoothstep(0.25, 1.0, r));
  outColor = vec4(0.05, 0.08, 0.1, a);
}
)";

/// Flat coloured and textured quads: lines, sparkles, world and screen UI, glyphs. The atlas holds
/// glyph coverage; untextured quads sample its white corner.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace render::shaders
