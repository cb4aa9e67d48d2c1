// One frame: the 3D view of the current camera (or a black screen without one), then the interface.
#include "platform/render/GlRenderer.h"

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"

GlRenderer::GlRenderer()
    : meshes_(std::make_unique<GlMeshCache>()), textures_(std::make_unique<GlTextureCache>()),
      text_(std::make_unique<GlTextCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() {
    ready_ = scene_->Init() && ui_->Init();
    return ready_;
}

void GlRenderer::SubmitUi(UiDrawList list) {
    for (auto& item : list.items)
        pendingUi_.push_back(std::move(item));
}

void GlRenderer::SetFontPaths(const std::string& regular, const std::string& bold) {
    text_->rasterizer().SetFontPaths(regular, bold);
}

void GlRenderer::Render() {
    stats_ = {};
    int width = Screen::width(), height = Screen::height();
    if (ready_) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (const Camera* camera = Camera::current()) {
            scene_->Draw(*camera, width, height, stats_);
        } else {
            gl.Viewport(0, 0, width, height);
            gl.ClearColor(0, 0, 0, 1);
            gl.DepthMask(GL_TRUE);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui_->Draw(pendingUi_, width, height, stats_);
        meshes_->Collect();
        textures_->Collect();
        text_->EndFrame();
    }
    pendingUi_.clear();
}
