// The 3D passes. Lighting is done in the colour space the textures are painted in, as the game's
// art expects; the shadow map is fitted to a sphere around the near part of the view and snapped
// to whole texels, so shadows do not shimmer while the camera moves.
#include "platform/render/SceneRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

// The model matrix arrives per instance in attributes 3 to 6, so one draw call can place many
// copies. The normal is divided by the squared scale and then multiplied by the matrix, which
// scales once more: under a stretch of 2 along x, its x part goes /4 and then *2, ending at the
// 1/2 an inverse-transpose gives. The shadow position is pushed out along the normal by
// uNormalBias, so a surface doesn't shade itself.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uTexST;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifndef PLAIN
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // Inverse-transpose of a rotation times a scale, without inverting a matrix per vertex.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / scale2);
    vWorld = world.xyz;
    vUv = aUv * uTexST.xy + uTexST.zw;
#ifndef PLAIN
    vShadow = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uNormalBias, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// PLAIN: the sun, the sky and the fog only, with the emission map looked up only where a material
// has one; no shadow lookups and no highlights.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
#ifdef PLAIN
uniform int uEmissionMapped;
#else
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uSmoothness;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uShadowTaps;
float Lit() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (uShadowTaps == 1) return texture(uShadowMap, p);
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
    return sum * 0.25;
}
#endif
void main() {
    vec4 albedo = uColor * texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef PLAIN
    vec3 color = albedo.rgb * (ambient + uLightColor * diffuse);
    if (uEmissionMapped != 0) color += uEmission * texture(uEmissionTex, vUv).rgb;
    else color += uEmission;
#else
    float lit = uShadowStrength > 0.0 && diffuse > 0.0 ? mix(1.0, Lit(), uShadowStrength) : 1.0;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness * diffuse;
    vec3 color = albedo.rgb * (ambient + uLightColor * diffuse * lit) + uLightColor * highlight * lit * 0.6
               + uEmission * texture(uEmissionTex, vUv).rgb;
#endif
    float fog = 1.0;
    if (uFog.z > 0.5) fog = clamp((uFog.y - length(uCameraPos - vWorld)) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, color, fog), uColor.a);
}
)";

// Attribute locations 0 and 3 to 6 match the lit vertex shader, so the same vertex arrays and
// instance buffer serve both passes; change them together.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0));
}
)";

// Empty because the shadow framebuffer has no colour buffer; the depth is written without any help
// from the shader.
const char* const kDepthFragment = R"(
void main() {}
)";

// aCorner runs over the unit square and uRect turns it into a quad in the text's own plane: xy is
// the lower left corner, zw the size. v is flipped, so the texture's v = 0 row lies along the
// quad's upper edge.
const char* const kTextVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec4 uRect;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(uRect.xy + aCorner * uRect.zw, 0.0, 1.0);
    vWorld = world.xyz;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    gl_Position = uViewProj * world;
}
)";

// The fog formula matches the lit shader's, so text fades together with the surfaces around it:
// with fog from 40 to 160 m, text 100 m away keeps (160 - 100) / 120 = half its colour. Nearly
// clear pixels are dropped before blending.
const char* const kTextFragment = R"(
in vec2 vUv;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
void main() {
    vec4 c = uColor * texture(uTex, vUv);
    if (c.a < 0.01) discard;
    float fog = 1.0;
    if (uFog.z > 0.5) fog = clamp((uFog.y - length(uCameraPos - vWorld)) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, c.rgb, fog), c.a);
}
)";

// Text is rasterised this many pixels to the em, then scaled to its size in the scene.
constexpr int kTextMeshPixels = 64;

// Frustum planes (inward normals in xyz, distance in w) of a GL clip-space projection.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. A point is in view
    // when -w <= x, y, z <= w, and each of those six tests is row 3 plus or minus another row. The
    // z pair assumes a clip range of -1 to 1.
    Matrix4 t = glm::transpose(m);
    std::array<Vector4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane's value at a point into a distance in
    // metres, which SphereInside needs to compare it with a radius.
    for (Vector4& p : planes)
        p /= glm::length(Vector3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. A sphere just outside a corner of
// the view can still pass; that costs a draw but never drops something visible.
bool SphereInside(const std::array<Vector4, 6>& planes, Vector3 c, float r) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

// A mesh's bounding sphere in world space. The scale is kept so that Collect can turn an error in
// metres back into the mesh's own units.
struct WorldSphere {
    Vector3 centre;
    float radius;
    float scale; // the model's largest stretch
};

// The columns of the model matrix are its axes, so their lengths are the stretch along each.
// Taking the largest keeps the sphere around an unevenly scaled mesh: extents (1, 2, 2) have
// length 3, and with scales 1, 1 and 2 the radius is 6.
WorldSphere SphereOf(const Mesh& mesh, const Matrix4& model) {
    const Bounds& b = mesh.bounds();
    float scale = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    return {Vector3(model * Vector4(b.center, 1.0f)), glm::length(b.extents) * scale, scale};
}

// Alpha is dropped; the factor lets the sun's intensity be folded into its colour.
void SetColor3(GLint location, Color c, float factor = 1.0f) {
    gl.Uniform3f(location, c.r * factor, c.g * factor, c.b * factor);
}

// Stands in for a null material. Being a single static object it keeps one address, which
// DrawMainPass relies on when it compares materials by address.
const Material& DefaultMaterial() {
    static const Material material("Default", Color{0.8f, 0.8f, 0.8f, 1.0f});
    return material;
}

} // namespace

// Makes no GL calls; Init creates the GL objects and has to succeed before the first Draw.
SceneRenderer::SceneRenderer(GlMeshCache& meshes, GlTextureCache& textures, GlTextCache& text)
    : meshes_(meshes), textures_(textures), text_(text) {}

// The GL context must still be current here. Handles that are zero are skipped.
SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) gl.DeleteBuffers(1, &instanceBuffer_);
    if (shadowTexture_) gl.DeleteTextures(1, &shadowTexture_);
    if (shadowFramebuffer_) gl.DeleteFramebuffers(1, &shadowFramebuffer_);
    if (cornerBuffer_) gl.DeleteBuffers(1, &cornerBuffer_);
    if (cornerArray_) gl.DeleteVertexArrays(1, &cornerArray_);
}

// Compiles one variant of the lit shader. The define goes in front of both sources, because
// vShadow must be present in both stages or in neither.
bool SceneRenderer::LitProgram::Build(const char* name, bool plain) {
    std::string define = plain ? "#define PLAIN\n" : "";
    if (!shader.Build(name, (define + kLitVertex).c_str(), (define + kLitFragment).c_str())) return false;
    GLuint p = shader.id();
    auto at = [p](const char* uniform) { return gl.GetUniformLocation(p, uniform); };
    // Filled by position, so this order must follow the fields of the struct. A uniform that a
    // variant lacks gets location -1, and GL ignores writes to -1; that is why DrawMainPass can
    // set the same list for both programs.
    u = {at("uViewProj"),    at("uLightViewProj"), at("uTexST"),          at("uNormalBias"),
         at("uColor"),       at("uEmission"),      at("uEmissionMapped"), at("uLightDir"),
         at("uLightColor"),  at("uAmbientSky"),    at("uAmbientGround"),  at("uCameraPos"),
         at("uFogColor"),    at("uFog"),           at("uSmoothness"),     at("uShadowStrength"),
         at("uShadowTexel"), at("uShadowTaps"),    at("uMainTex"),        at("uEmissionTex"),
         at("uShadowMap")};
    shader.Use();
    // glUniform writes to the program in use, hence the Use() before. The units 0, 1 and 2 are the
    // ones DrawMainPass binds its textures to, and the program remembers them from here on.
    gl.Uniform1i(u.mainTex, 0);
    gl.Uniform1i(u.emissionTex, 1);
    gl.Uniform1i(u.shadowMap, 2);
    return true;
}

// Needs a current GL context. The shaders are built first, so a failure returns false before any
// buffer or framebuffer has been created.
bool SceneRenderer::Init() {
    if (!lit_.Build("lit", false) || !plainLit_.Build("plain lit", true) ||
        !depth_.Build("depth", kDepthVertex, kDepthFragment) ||
        !text3d_.Build("text3d", kTextVertex, kTextFragment))
        return false;
    GLuint tp = text3d_.id();
    auto tat = [tp](const char* name) { return gl.GetUniformLocation(tp, name); };
    // Also filled by position: keep the names in the order of the struct's fields.
    t_ = {tat("uViewProj"),  tat("uModel"),    tat("uRect"), tat("uColor"),
          tat("uCameraPos"), tat("uFogColor"), tat("uFog"),  tat("uTex")};
    // The unit square's corners in triangle strip order, drawn as four vertices by DrawTextMeshes.
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    gl.GenVertexArrays(1, &cornerArray_);
    gl.BindVertexArray(cornerArray_);
    gl.GenBuffers(1, &cornerBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.BindVertexArray(0);
    depthViewProj_ = depth_.Uniform("uViewProj");
    gl.GenBuffers(1, &instanceBuffer_);
    gl.GenFramebuffers(1, &shadowFramebuffer_);
    // A map of one texel gives the lit shader's shadow sampler a valid depth texture to be bound
    // to even if no shadow is ever drawn, and keeps shadowSize_ above zero for the division in
    // DrawMainPass.
    EnsureShadowMap(1);
    return true;
}

// Rebuilds the depth texture only when the size changes: going from High to Very High keeps the
// 2048 map, going on to Ultra makes a 4096 one. It leaves framebuffer 0 bound, so callers must
// bind their own target afterwards.
void SceneRenderer::EnsureShadowMap(int size) {
    size = std::max(size, 1);
    if (size == shadowSize_) return;
    if (shadowTexture_) gl.DeleteTextures(1, &shadowTexture_);
    gl.GenTextures(1, &shadowTexture_);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                  nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs comparison mode: a lookup returns how far the given depth is at or
    // before the stored one, 1 for lit and 0 for shadowed. With linear filtering, neighbouring
    // results can be blended.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // With no colour attachment, drawing and reading colour are switched off so the framebuffer
    // counts as complete.
    GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

// At depth z the view's corners lie z * k from its axis, k2 being k squared. Setting the distances
// to a near and a far corner equal puts the centre at (far + near) * (1 + k2) / 2. With near 1,
// far 39 and k2 0.25 that is 25 m along, and the radius is sqrt(14 * 14 + 39 * 39 * 0.25), about
// 24 m.
SceneRenderer::ShadowView SceneRenderer::FitShadow(const Camera& camera, Vector3 lightDir, float distance,
                                                   int mapSize) const {
    // The sphere around the view's slice from the near plane to `distance`, centred where the
    // nearest and farthest corners are equally far away.
    float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    // Both limits are at least one metre past the near plane, so the slice never collapses and the
    // clamp's bounds stay in order.
    float farPlane = std::clamp(distance, nearPlane + 1.0f, std::max(camera.farClipPlane, nearPlane + 1.0f));
    float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float k2 = tanHalf * tanHalf * (1.0f + Camera::aspect() * Camera::aspect());
    // In a wide view (k2 near 1 or more) the balanced centre would fall beyond the far plane. It
    // is held there, and the far corners alone then set the radius.
    float along = std::min((farPlane + nearPlane) * (1.0f + k2) * 0.5f, farPlane);
    float radius = std::sqrt((farPlane - along) * (farPlane - along) + farPlane * farPlane * k2);
    Transform* t = camera.transform();
    ShadowView view;
    view.center = t->position() + t->forward() * along;
    view.radius = radius;
    // Metres covered by one shadow texel: a radius of 32 m on a 2048 map gives 64 / 2048, about 3
    // cm.
    view.texelWorld = 2.0f * radius / static_cast<float>(mapSize);

    // A light shining almost straight down is parallel to the usual up vector, and lookAt could
    // not build its axes from the two.
    Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vec3::forward : Vec3::up;
    // Looking from the world's origin, not from the camera, ties the texel grid to the light's
    // direction alone. The centre then moves over it in whole texels: at 0.03 m per texel, 0.10
    // becomes 0.09. Without the snapping, shadow edges would crawl as the camera moves.
    Matrix4 lightView = glm::lookAtLH(Vector3(0.0f), lightDir, up);
    Vector3 c = Vector3(lightView * Vector4(view.center, 1.0f));
    c.x = std::floor(c.x / view.texelWorld) * view.texelWorld;
    c.y = std::floor(c.y / view.texelWorld) * view.texelWorld;
    // Casters up to 80 m towards the sun still throw their shadow into the sphere.
    Matrix4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                   c.z - radius - 80.0f, c.z + radius);
    view.viewProj = proj * lightView;
    return view;
}

// Builds the frame's draw lists: items_ for the main pass, casters_ for the shadow pass, and
// groups_, the runs of items_ that go out as one instanced draw each. errorPerMetre is the shape
// error allowed per metre of distance from the eye.
void SceneRenderer::Collect(const Camera& camera, const Matrix4& viewProj, float errorPerMetre, bool shadows,
                            const ShadowView& shadow) {
    items_.clear();
    casters_.clear();
    auto planes = FrustumPlanes(viewProj);
    Vector3 eye = camera.transform()->position();
    // Keeps the distance below above zero when the camera is inside a mesh's sphere.
    float nearest = std::max(camera.nearClipPlane, 0.01f);
    for (MeshRenderer* r : MeshRenderer::All()) {
        // The mesh is dereferenced right after this, so isVisible has to be false for a renderer
        // without one.
        if (!r->isVisible()) continue;
        Matrix4 model = r->transform()->localToWorldMatrix();
        WorldSphere sphere = SphereOf(*r->mesh, model);
        // Judged at the sphere's nearest point, so no part of the mesh is closer than assumed.
        float distance = std::max(Vec3::Distance(sphere.centre, eye) - sphere.radius, nearest);
        const auto& mesh = Mesh::WithinError(r->mesh, errorPerMetre * distance / sphere.scale);
        // Comes before the frustum test because something out of view can still throw its shadow
        // into it. The 80 m match the reach towards the sun in FitShadow; change both together.
        if (shadows && r->castShadows &&
            Vec3::Distance(sphere.centre, shadow.center) < shadow.radius + sphere.radius + 80.0f)
            casters_.push_back({&mesh, 0, nullptr, false, sphere.radius, model});
        if (!SphereInside(planes, sphere.centre, sphere.radius)) continue;
        // One item per sub-mesh, since each may have its own material.
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            items_.push_back({&mesh, s, r->MaterialFor(s), r->receiveShadows, sphere.radius, model});
    }
    // Items with equal keys can share one instanced draw. receiveShadows is part of the key
    // because it reaches the shader as a uniform, which holds for a whole draw.
    auto key = [](const DrawItem& d) {
        return std::make_tuple(d.mesh->get(), d.subMesh, d.material, d.receiveShadows);
    };
    // Brings equal keys together, so that each group's matrices are contiguous in the instance
    // buffer. The groups refer to items_ by index, so it must not be reordered after this.
    std::sort(items_.begin(), items_.end(),
              [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
    // Small things first and the ground last, so depth testing can reject the ground's hidden
    // pixels before they are shaded.
    groups_.clear();
    // Each pass takes one run of equal keys: A A B gives the groups {0, 2} and {2, 1}. A group's
    // radius is that of its largest member.
    for (size_t i = 0; i < items_.size();) {
        size_t j = i;
        float radius = 0.0f;
        while (j < items_.size() && key(items_[j]) == key(items_[i]))
            radius = std::max(radius, items_[j++].radius);
        groups_.push_back({i, j - i, radius});
        i = j;
    }
    // Translucent groups come after every opaque one, so they blend over what they let through.
    auto translucent = [this](const Group& g) {
        const Material* m = items_[g.first].material;
        return m && m->translucent;
    };
    // Opaque before translucent, then by radius. DrawMainPass counts on this: from the first
    // translucent group on, it treats the rest as translucent. The stable sort leaves groups of
    // equal size in key order.
    std::stable_sort(groups_.begin(), groups_.end(), [&](const Group& a, const Group& b) {
        const bool ta = translucent(a), tb = translucent(b);
        return ta != tb ? tb : a.radius < b.radius;
    });
    // Depth doesn't depend on the material, so casters are grouped by mesh alone.
    std::sort(casters_.begin(), casters_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.mesh->get() < b.mesh->get(); });
}

// Puts the matrices of both passes into one buffer, items first and casters behind them. It must
// run after Collect has settled the order and before either pass draws, since both find their
// matrices by position.
void SceneRenderer::UploadInstances() {
    instances_.clear();
    for (const DrawItem& d : items_)
        instances_.push_back(d.model);
    for (const DrawItem& d : casters_)
        instances_.push_back(d.model);
    size_t bytes = instances_.size() * sizeof(Matrix4);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to at least double, so a slowly filling yard doesn't reallocate each frame: with room
    // for 100 matrices (6400 bytes), a need for 101 makes room for 200.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Renders the casters' depth as seen from the sun, one instanced draw per mesh. It leaves the
// shadow framebuffer bound and the viewport at the map's size; Draw and DrawMainPass set their own
// next.
void SceneRenderer::DrawShadowPass(const ShadowView& shadow, Renderer::FrameStats& stats) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl.Viewport(0, 0, shadowSize_, shadowSize_);
    // The depth mask governs clearing too: with it off, the old depth would survive the clear.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth slightly away from the light, more on steep slopes, against surfaces
    // shadowing themselves.
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(1.5f, 3.0f);
    // Back faces into the map: the lit front faces then sit clear of their own depth.
    gl.CullFace(GL_FRONT);
    depth_.Use();
    gl.UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(shadow.viewProj));
    // The casters' matrices start behind those of items_, as UploadInstances laid them out.
    size_t base = items_.size();
    for (size_t i = 0; i < casters_.size();) {
        size_t j = i;
        while (j < casters_.size() && *casters_[j].mesh == *casters_[i].mesh)
            ++j;
        const auto& gpu = meshes_.Get(*casters_[i].mesh);
        gl.BindVertexArray(gpu.vao);
        GlMeshCache::BindInstances(instanceBuffer_, (base + i) * sizeof(Matrix4));
        // Draws the whole index list, all sub-meshes at once, which is why a caster carries no
        // meaningful sub-mesh or material.
        gl.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(j - i));
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3 * static_cast<int>(j - i);
        i = j;
    }
    gl.CullFace(GL_BACK);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

// Draws the groups into the framebuffer that is already bound, opaque ones first. The sun may be
// null, but shadows may be true only when there is one and its map has just been drawn.
void SceneRenderer::DrawMainPass(const Camera& camera, const Matrix4& viewProj, const Light* sun,
                                 const ShadowView& shadow, bool shadows, bool plain, int width, int height,
                                 Renderer::FrameStats& stats) {
    gl.Viewport(0, 0, width, height);
    Color bg = camera.backgroundColor;
    gl.ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const LitProgram& program = plain ? plainLit_ : lit_;
    const LitUniforms& u = program.u;
    program.shader.Use();
    // Maps clip space, -1 to 1, to the 0 to 1 of texture coordinates and stored depth. Without
    // shadows the result doesn't matter, since a strength of 0 keeps the shader from calling
    // Lit().
    Matrix4 bias = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    Matrix4 shadowMatrix = bias * shadow.viewProj;
    gl.UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.UniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // One and a half texels, so the push grows with the coarseness of the map: 3 cm texels give
    // 4.5 cm.
    gl.Uniform1f(u.normalBias, shadow.texelWorld * 1.5f);
    // Without a sun the direction is a mere placeholder; the light's colour is black, leaving
    // ambient light and emission.
    Vector3 lightDir = sun ? Vec3::Normalized(sun->transform()->forward()) : Vector3(0, -1, 0);
    gl.Uniform3f(u.lightDir, lightDir.x, lightDir.y, lightDir.z);
    SetColor3(u.lightColor, sun ? sun->color : Color::Black(), sun ? sun->intensity : 0.0f);
    SetColor3(u.ambientSky, RenderSettings::ambientLight);
    SetColor3(u.ambientGround, RenderSettings::ambientGroundColor);
    Vector3 eye = camera.transform()->position();
    gl.Uniform3f(u.cameraPos, eye.x, eye.y, eye.z);
    SetColor3(u.fogColor, RenderSettings::fogColor);
    // Takes the fog from view_, not from RenderSettings, so that it is full where the level's draw
    // distance cuts the view off.
    gl.Uniform3f(u.fog, view_.fogStart, view_.fogEnd, view_.fog ? 1.0f : 0.0f);
    gl.Uniform2f(u.shadowTexel, 1.0f / static_cast<float>(shadowSize_),
                 1.0f / static_cast<float>(shadowSize_));
    // Four taps need both the level and the sun to ask for soft shadows.
    gl.Uniform1i(u.shadowTaps,
                 QualitySettings::softShadows() && sun && sun->shadows == LightShadows::Soft ? 4 : 1);
    float strength = shadows ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
    // Bound even without shadows, because the full program still declares the sampler. The
    // materials below use units 0 and 1 and leave this one alone.
    gl.ActiveTexture(GL_TEXTURE2);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);

    // Used for the depth-only pass over translucent groups as well as for the visible one. Both
    // count as draw calls, but only the visible one adds the returned instances to
    // stats.renderers.
    auto drawGroup = [&](const Group& group) {
        const DrawItem& first = items_[group.first];
        const auto& gpu = meshes_.Get(*first.mesh);
        SubMesh sub = (*first.mesh)->GetSubMesh(first.subMesh);
        // A sub-mesh reaching past the index list (bad mesh data) is cut at its end.
        uint32_t indices = static_cast<uint32_t>(gpu.indexCount);
        // With 300 indices, a sub-mesh of 100 starting at 250 is cut to 50. A start of 400 becomes
        // 300 with a count of 0, so the unsigned subtraction can't wrap.
        uint32_t start = std::min(sub.indexStart, indices);
        GLsizei count = static_cast<GLsizei>(std::min(sub.indexCount, indices - start));
        gl.BindVertexArray(gpu.vao);
        // Points the instance attributes at the group's first matrix, so instance 0 of the draw is
        // items_[group.first].
        GlMeshCache::BindInstances(instanceBuffer_, group.first * sizeof(Matrix4));
        GLsizei instances = static_cast<GLsizei>(group.count);
        gl.DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                 reinterpret_cast<void*>(start * sizeof(uint32_t)), instances);
        ++stats.drawCalls;
        stats.triangles += count / 3 * instances;
        return instances;
    };
    const Material* bound = nullptr;
    bool blending = false;
    for (size_t g = 0; g < groups_.size(); ++g) {
        const Group& group = groups_[g];
        const DrawItem& first = items_[group.first];
        const Material& m = first.material ? *first.material : DefaultMaterial();
        if (m.translucent && !blending) {
            // The translucent rest first lays its depth alone, so that only its nearest surface is
            // blended: a see-through car shows its shell, not the wheels and seats behind it.
            gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            // Works only because depth writes are still on and the depth test is GL_LEQUAL: the
            // second drawing lands on exactly the same depth and passes, where GL_LESS would
            // reject it.
            for (size_t t = g; t < groups_.size(); ++t)
                drawGroup(groups_[t]);
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl.Enable(GL_BLEND);
            // Alpha has its own factors so that the target stays opaque: drawing 0.25 over 1 gives
            // 0.25 + 1 * 0.75 = 1, where the colour factors would leave 0.81.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl.DepthMask(GL_FALSE);
            blending = true;
        }
        // Neighbouring groups with the same material skip the uniform and texture changes.
        if (&m != bound) {
            // An opaque material writes alpha 1 whatever its colour says.
            gl.Uniform4f(u.color, m.color.r, m.color.g, m.color.b, m.translucent ? m.color.a : 1.0f);
            SetColor3(u.emission, m.emissionColor);
            // an unlit lamp's map adds nothing, so it is not looked up either
            Color e = m.emissionColor;
            gl.Uniform1i(u.emissionMapped, !m.emissionMap.empty() && (e.r > 0 || e.g > 0 || e.b > 0));
            gl.Uniform4f(u.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                         m.mainTextureOffset.y);
            gl.Uniform1f(u.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
            gl.ActiveTexture(GL_TEXTURE0);
            gl.BindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
            gl.ActiveTexture(GL_TEXTURE1);
            gl.BindTexture(GL_TEXTURE_2D, textures_.Get(m.emissionMap));
            bound = &m;
        }
        // Set for each group, outside the material check, because two groups can share a material
        // and differ in receiving shadows.
        gl.Uniform1f(u.shadowStrength, first.receiveShadows ? strength : 0.0f);
        stats.renderers += drawGroup(group);
    }
    gl.BindVertexArray(0);
    gl.ActiveTexture(GL_TEXTURE0);
    // Depth writes must be back on before the next frame, or its clear would leave the old depth
    // in place.
    if (blending) {
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
}

// Draws one camera's view into target. The order is fixed: the view limits shape the projection,
// the shadow fit and culling need their matrices, the upload needs the sorted lists, and the
// shadow map must be finished before the main pass reads it.
void SceneRenderer::Draw(const Camera& camera, int width, int height, GLuint target,
                         Renderer::FrameStats& stats) {
    const QualityLevel& quality = QualitySettings::current();
    // On Low, fog from 40 to 160 m under a 130 m draw distance becomes 32.5 to 130 m, provided the
    // camera sees farther than 130 m.
    view_ = QualitySettings::LimitView(quality, camera.farClipPlane, RenderSettings::fog,
                                       RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    Matrix4 viewProj = camera.projectionMatrix(view_.farPlane) * camera.worldToCameraMatrix();
    const Light* sun = Light::Sun();
    int mapSize = quality.shadowMapSize;
    bool shadows = sun && sun->shadows != LightShadows::None && mapSize > 0 && sun->intensity > 0.0f;
    ShadowView shadow;
    if (shadows) {
        // Comes before the fit, which takes its texel size from shadowSize_.
        EnsureShadowMap(mapSize);
        shadow = FitShadow(camera, Vec3::Normalized(sun->transform()->forward()),
                           sun->shadowDistance * quality.shadowDistance, shadowSize_);
    }
    // A pixel of the view spans this many metres per metre of distance.
    float pixelSpread = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / static_cast<float>(height);
    // A level's tolerance in pixels becomes metres of error per metre of distance: at 1000 rows
    // and a 90 degree field of view a pixel spans 0.002, so half a pixel allows 0.001, or 5 cm at
    // 50 m.
    Collect(camera, viewProj, quality.detailPixels * pixelSpread, shadows, shadow);
    UploadInstances();

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Disable(GL_BLEND);
    if (shadows) DrawShadowPass(shadow, stats);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    DrawMainPass(camera, viewProj, sun, shadow, shadows, quality.plainShading, width, height, stats);
    // Last, as text blends over the finished picture and is tested against its depth.
    DrawTextMeshes(camera, viewProj, stats);
}

// Draws each visible text as one textured quad. The shared state is set at the first text that has
// a texture and undone at the end, so a scene without text changes nothing.
void SceneRenderer::DrawTextMeshes(const Camera& camera, const Matrix4& viewProj,
                                   Renderer::FrameStats& stats) {
    bool started = false;
    for (const TextMesh* t : TextMesh::All()) {
        if (!t->isVisible()) continue;
        const GlTextCache::Entry* e =
            text_.Get(t->text, kTextMeshPixels, t->bold, 0, TextMesh::LineAlignment(t->anchor));
        if (!e) continue;
        if (!started) {
            // Blended over the opaque scene, tested against it but leaving depth alone.
            text3d_.Use();
            gl.UniformMatrix4fv(t_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            Vector3 eye = camera.transform()->position();
            gl.Uniform3f(t_.cameraPos, eye.x, eye.y, eye.z);
            SetColor3(t_.fogColor, RenderSettings::fogColor);
            gl.Uniform3f(t_.fog, view_.fogStart, view_.fogEnd, view_.fog ? 1.0f : 0.0f);
            gl.Uniform1i(t_.tex, 0);
            gl.ActiveTexture(GL_TEXTURE0);
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl.DepthMask(GL_FALSE);
            // Both sides of the quad are drawn; from behind, the text reads mirrored.
            gl.Disable(GL_CULL_FACE);
            gl.BindVertexArray(cornerArray_);
            started = true;
        }
        // characterSize is the height of one em in metres before the transform's scale: at 0.5, a
        // texture 128 pixels wide becomes 1 m.
        float metresPerPixel = t->characterSize / static_cast<float>(kTextMeshPixels);
        float w = static_cast<float>(e->width) * metresPerPixel,
              h = static_cast<float>(e->height) * metresPerPixel;
        Vector2 f = TextMesh::AlignmentFactors(t->anchor);
        Matrix4 model = t->transform()->localToWorldMatrix();
        gl.UniformMatrix4fv(t_.model, 1, GL_FALSE, glm::value_ptr(model));
        // Shifts the quad so that the anchor sits at the transform's origin. f.x counts from the
        // left and f.y from the top: (0.5, 0.5) centres the text, while f.y = 0 puts the lower
        // edge at -h, so the text hangs below the origin.
        gl.Uniform4f(t_.rect, -f.x * w, -(1.0f - f.y) * h, w, h);
        gl.Uniform4f(t_.color, t->color.r, t->color.g, t->color.b, t->color.a);
        gl.BindTexture(GL_TEXTURE_2D, e->texture);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
        stats.triangles += 2;
    }
    if (started) {
        gl.BindVertexArray(0);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
        gl.Enable(GL_CULL_FACE);
    }
}
