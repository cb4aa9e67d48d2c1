// The OpenGL renderer of window runs: the current camera's 3D view, then the frame's interface.
// Needs the window's GL context current for its whole life.
#pragma once

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

#include <memory>
#include <vector>

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Builds shaders and buffers; false (logged) when the driver refuses them.
    bool Init();

    void SubmitUi(UiDrawList list) override;
    void Render() override;

    // Changes where text fonts come from; empty keeps the current file.
    void SetFontPaths(const std::string& regular, const std::string& bold);

    // Samples per pixel the 3D view was last drawn with: the quality level's ask, held to what the
    // driver offers; 0 when it drew straight into the window.
    int msaaSamples() const { return msaa_.samples; }

private:
    // Where a multisampled 3D view is drawn, then resolved into a plain buffer and copied to the
    // window (a resolve straight into the window fails where its format differs).
    struct MsaaTarget {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        GLuint resolveFramebuffer = 0, resolveColour = 0;
        int samples = 0, width = 0, height = 0;
    };
    // Makes the target fit; false (logged once) when the driver refuses it.
    bool EnsureMsaa(int samples, int width, int height);
    void ReleaseMsaa();
    void ResolveMsaa();

    MsaaTarget msaa_;
    int maxSamples_ = 0;
    bool msaaRefused_ = false;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlTextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<UiDrawItem> pendingUi_;
    bool ready_ = false;
};
