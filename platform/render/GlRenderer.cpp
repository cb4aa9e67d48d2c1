// One frame: the 3D view of the current camera (or a black screen without one), then the interface.
// The interface is always drawn straight into the window: its edges are already smooth.
#include "platform/render/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cstddef>
#include <variant>

GlRenderer::GlRenderer()
    : meshes_(std::make_unique<GlMeshCache>()), textures_(std::make_unique<GlTextureCache>()),
      text_(std::make_unique<GlTextCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)) {}

GlRenderer::~GlRenderer() {
    if (ready_) ReleaseMsaa();
}

bool GlRenderer::Init() {
    ready_ = scene_->Init() && ui_->Init();
    if (ready_) gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    return ready_;
}

void GlRenderer::SubmitUi(UiDrawList list) {
    for (auto& item : list.items)
        pendingUi_.push_back(std::move(item));
}

void GlRenderer::SetFontPaths(const std::string& regular, const std::string& bold) {
    text_->rasterizer().SetFontPaths(regular, bold);
}

void GlRenderer::ReleaseMsaa() {
    GLuint framebuffers[] = {msaa_.framebuffer, msaa_.resolveFramebuffer};
    GLuint renderbuffers[] = {msaa_.colour, msaa_.depth, msaa_.resolveColour};
    gl.DeleteFramebuffers(2, framebuffers);
    gl.DeleteRenderbuffers(3, renderbuffers);
    msaa_ = {};
}

bool GlRenderer::EnsureMsaa(int samples, int width, int height) {
    samples = std::min(samples, maxSamples_);
    if (samples < 2 || msaaRefused_) {
        if (msaa_.framebuffer) ReleaseMsaa();
        return false;
    }
    if (msaa_.framebuffer && msaa_.samples == samples && msaa_.width == width && msaa_.height == height)
        return true;
    if (msaa_.framebuffer) ReleaseMsaa();
    gl.GenFramebuffers(1, &msaa_.framebuffer);
    gl.GenRenderbuffers(1, &msaa_.colour);
    gl.GenRenderbuffers(1, &msaa_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, msaa_.colour);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, msaa_.depth);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, msaa_.framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.colour);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_.depth);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.GenFramebuffers(1, &msaa_.resolveFramebuffer);
    gl.GenRenderbuffers(1, &msaa_.resolveColour);
    gl.BindRenderbuffer(GL_RENDERBUFFER, msaa_.resolveColour);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, msaa_.resolveFramebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.resolveColour);
    complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Render: no " + std::to_string(samples) + "x multisampled target; drawing without");
        ReleaseMsaa();
        msaaRefused_ = true;
        return false;
    }
    msaa_.samples = samples;
    msaa_.width = width;
    msaa_.height = height;
    return true;
}

void GlRenderer::ResolveMsaa() {
    int w = msaa_.width, h = msaa_.height;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, msaa_.resolveFramebuffer);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.resolveFramebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render() {
    stats_ = {};
    int width = Screen::width(), height = Screen::height();
    if (ready_) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        // A full-window panel (a loading screen) hides the 3D view and every widget below it: on a
        // software renderer drawing them anyway costs most of the frame. The panel itself becomes the
        // clear colour, the cheapest way to fill the window.
        Color background{0, 0, 0, 1};
        const Camera* camera = Camera::current();
        size_t cover = CoveringItem(pendingUi_, width, height);
        if (cover < pendingUi_.size()) {
            background = std::get<UiQuad>(pendingUi_[cover]).color;
            pendingUi_.erase(pendingUi_.begin(), pendingUi_.begin() + static_cast<std::ptrdiff_t>(cover) + 1);
            camera = nullptr;
        }
        if (camera) {
            bool msaa = EnsureMsaa(QualitySettings::current().msaaSamples, width, height);
            scene_->Draw(*camera, width, height, msaa ? msaa_.framebuffer : 0, stats_);
            if (msaa) ResolveMsaa();
        } else {
            gl.Viewport(0, 0, width, height);
            gl.ClearColor(background.r, background.g, background.b, 1);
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
