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

private:
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlTextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<UiDrawItem> pendingUi_;
    bool ready_ = false;
};
