// Draws the 3D view of one camera: a shadow pass from the sun, then every visible mesh renderer,
// lit by the sun and the ambient light and faded into the fog. Renderers that share a mesh, a
// sub-mesh and a material are drawn together as instances. Text meshes come last, blended over.
#pragma once

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlShader.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;

class SceneRenderer {
public:
    SceneRenderer(GlMeshCache& meshes, GlTextureCache& textures, GlTextCache& text);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Builds the shaders; false (logged) when the driver refuses them.
    bool Init();
    // Clears to the camera's background colour and draws its view into framebuffer `target`, as
    // far and as finely as the current quality level asks.
    void Draw(const Camera& camera, int width, int height, GLuint target, Renderer::FrameStats& stats);

private:
    struct DrawItem {
        // the renderer's, or a stand-in fine enough at its distance; both live through the frame
        const std::shared_ptr<Mesh>* mesh;
        int subMesh;
        Material* material;
        bool receiveShadows;
        float radius; // of its world bounding sphere, metres
        Matrix4 model;
    };
    // A run of items drawn in one instanced call.
    struct Group {
        size_t first;
        size_t count;
        float radius; // the largest member's
    };
    struct ShadowView {
        Matrix4 viewProj{1.0f}; // world to light clip space
        Vector3 center{0.0f};
        float radius = 0.0f;
        float texelWorld = 0.0f; // metres per shadow-map texel
    };

    ShadowView FitShadow(const Camera& camera, Vector3 lightDir, float distance, int mapSize) const;
    void EnsureShadowMap(int size);
    void Collect(const Camera& camera, const Matrix4& viewProj, float errorPerMetre, bool shadows,
                 const ShadowView& shadow);
    void DrawShadowPass(const ShadowView& shadow, Renderer::FrameStats& stats);
    void DrawMainPass(const Camera& camera, const Matrix4& viewProj, const Light* sun,
                      const ShadowView& shadow, bool shadows, bool plain, int width, int height,
                      Renderer::FrameStats& stats);
    void UploadInstances();
    void DrawTextMeshes(const Camera& camera, const Matrix4& viewProj, Renderer::FrameStats& stats);

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    GlTextCache& text_;
    // The lit shading of every mesh, in full and plain (see QualityLevel::plainShading).
    struct LitUniforms {
        GLint viewProj, lightViewProj, texST, normalBias, color, emission, emissionMapped, lightDir,
            lightColor, ambientSky, ambientGround, cameraPos, fogColor, fog, smoothness, shadowStrength,
            shadowTexel, shadowTaps, mainTex, emissionTex, shadowMap;
    };
    struct LitProgram {
        GlShader shader;
        LitUniforms u{};
        bool Build(const char* name, bool plain);
    };
    LitProgram lit_;
    LitProgram plainLit_;
    GlShader depth_;
    GlShader text3d_;
    GLuint cornerArray_ = 0; // a unit square for text quads
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0; // bytes
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    ViewLimits view_{}; // this frame's far plane and fog

    std::vector<DrawItem> items_;   // sorted into groups before drawing
    std::vector<DrawItem> casters_; // sorted by mesh
    std::vector<Group> groups_;     // in drawing order: small things first
    std::vector<Matrix4> instances_;

    GLint depthViewProj_ = -1;
    struct TextUniforms {
        GLint viewProj, model, rect, color, cameraPos, fogColor, fog, tex;
    } t_{};
};
