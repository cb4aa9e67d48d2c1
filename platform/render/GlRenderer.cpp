// One frame: the 3D view of the current camera (or a black screen without one), then the interface.
// The interface is always drawn straight into the window: its edges are already smooth.
#include "platform/render/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <variant>

GlRenderer::GlRenderer()
    : meshes_(std::make_unique<GlMeshCache>()), textures_(std::make_unique<GlTextureCache>()),
      text_(std::make_unique<GlTextCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)) {}

GlRenderer::~GlRenderer() {
    if (ready_) ReleaseTarget();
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

void GlRenderer::ReleaseTarget() {
    GLuint framebuffers[] = {target_.framebuffer, target_.resolveFramebuffer};
    GLuint renderbuffers[] = {target_.colour, target_.depth, target_.resolveColour};
    gl.DeleteFramebuffers(2, framebuffers);
    gl.DeleteRenderbuffers(3, renderbuffers);
    target_ = {};
}

namespace {
GLuint ColourBuffer(GLuint framebuffer, int samples, int width, int height) {
    GLuint colour = 0;
    gl.GenRenderbuffers(1, &colour);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    return colour;
}
} // namespace

bool GlRenderer::EnsureTarget(int samples, int width, int height) {
    if (samples < 2) samples = 0;
    if (target_.framebuffer && target_.samples == samples && target_.width == width &&
        target_.height == height)
        return true;
    if (target_.framebuffer) ReleaseTarget();
    gl.GenFramebuffers(1, &target_.framebuffer);
    target_.colour = ColourBuffer(target_.framebuffer, samples, width, height);
    gl.GenRenderbuffers(1, &target_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples) {
        gl.GenFramebuffers(1, &target_.resolveFramebuffer);
        target_.resolveColour = ColourBuffer(target_.resolveFramebuffer, 0, width, height);
        complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Render: no " + (samples ? std::to_string(samples) + "x multisampled " : std::string()) +
                     std::to_string(width) + "x" + std::to_string(height) +
                     " target; drawing straight into the window");
        ReleaseTarget();
        targetRefused_ = true;
        return false;
    }
    target_.samples = samples;
    target_.width = width;
    target_.height = height;
    return true;
}

void GlRenderer::PresentTarget(int width, int height) {
    int w = target_.width, h = target_.height;
    GLuint source = target_.framebuffer;
    if (target_.samples) {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolveFramebuffer);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = target_.resolveFramebuffer;
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    GLenum filter = w == width && h == height ? GL_NEAREST : GL_LINEAR;
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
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
        viewWidth_ = viewHeight_ = 0;
        if (camera) {
            const QualityLevel& quality = QualitySettings::current();
            int samples = std::min(quality.msaaSamples, maxSamples_);
            float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
            int viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
            int viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
            bool offscreen = (samples >= 2 || viewWidth < width || viewHeight < height) && !targetRefused_;
            if (offscreen) offscreen = EnsureTarget(samples, viewWidth, viewHeight);
            if (!offscreen) {
                if (target_.framebuffer) ReleaseTarget();
                viewWidth = width;
                viewHeight = height;
            }
            scene_->Draw(*camera, viewWidth, viewHeight, offscreen ? target_.framebuffer : 0, stats_);
            if (offscreen) PresentTarget(width, height);
            viewWidth_ = viewWidth;
            viewHeight_ = viewHeight;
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
