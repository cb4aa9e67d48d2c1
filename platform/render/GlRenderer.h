// The OpenGL renderer of window runs: the current camera's 3D view, then the frame's interface.
// Needs the window's GL context current for its whole life.
#pragma once

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlShader.h"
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
    int msaaSamples() const { return target_.samples; }
    // The size the 3D view was last drawn at, in pixels: the window's, or less at a reduced render scale.
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }

private:
    // Where the 3D view is drawn when it is not drawn straight into the window: multisampled (then
    // resolved into a plain buffer, as a resolve straight into the window fails where its format
    // differs), smaller than the window, or both. It is then stretched over the whole window.
    struct OffscreenTarget {
        GLuint framebuffer = 0, depth = 0;
        GLuint colour = 0;             // the multisampled buffer, only when multisampled
        GLuint resolveFramebuffer = 0; // only when multisampled
        GLuint texture = 0;            // the finished single-sample view
        int samples = 0, width = 0, height = 0;
    };
    // Makes the target fit; false (logged once) when the driver refuses it.
    bool EnsureTarget(int samples, int width, int height);
    void ReleaseTarget();
    // Copies the finished view into the window, `width` x `height`.
    void PresentTarget(int width, int height);

    OffscreenTarget target_;
    GlShader stretch_; // draws the view's texture over the window
    GLuint stretchArray_ = 0;
    int maxSamples_ = 0;
    bool targetRefused_ = false;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlTextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<UiDrawItem> pendingUi_;
    bool ready_ = false;
    int viewWidth_ = 0, viewHeight_ = 0;
};
