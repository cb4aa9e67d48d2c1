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

// Draws a window's frame from the queued interface items and the current camera. Init must succeed
// first; until then Render draws nothing and discards the queue. Render derives a size and sample
// count from the quality level, has EnsureTarget supply a matching offscreen target, lets the
// scene renderer draw into it and calls PresentTarget to bring it into the window; when no target
// is needed or possible, the scene goes straight there. The interface follows, then the caches are
// trimmed. Those caches are created before the two renderers that are given them, and destroyed
// after them.
GlRenderer::GlRenderer()
    : meshes_(std::make_unique<GlMeshCache>()), textures_(std::make_unique<GlTextureCache>()),
      text_(std::make_unique<GlTextCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)) {}

namespace {
// One triangle over the whole window, mapping the view's texture onto it.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is set to 1 so that whatever the 3D view left in that channel does not reach the window.
const char* const kStretchFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uView;
void main() {
    fragColor = vec4(texture(uView, vUv).rgb, 1.0);
}
)";
} // namespace

GlRenderer::~GlRenderer() {
    if (!ready_) return;
    ReleaseTarget();
    if (stretchArray_) gl.DeleteVertexArrays(1, &stretchArray_);
}

bool GlRenderer::Init() {
    ready_ = scene_->Init() && ui_->Init() && stretch_.Build("stretch", kStretchVertex, kStretchFragment);
    if (!ready_) return false;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, so this one stays empty.
    gl.GenVertexArrays(1, &stretchArray_);
    stretch_.Use();
    // A program keeps its uniform values, so pointing uView at texture unit 0 once is enough.
    gl.Uniform1i(stretch_.Uniform("uView"), 0);
    return true;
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
    GLuint renderbuffers[] = {target_.colour, target_.depth};
    // Parts that were never made have the name 0, which GL ignores on deletion, so a half-built
    // target can be released here too.
    gl.DeleteFramebuffers(2, framebuffers);
    gl.DeleteRenderbuffers(2, renderbuffers);
    gl.DeleteTextures(1, &target_.texture);
    target_ = {};
}

namespace {
GLuint MultisampledColour(GLuint framebuffer, int samples, int width, int height) {
    GLuint colour = 0;
    gl.GenRenderbuffers(1, &colour);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    return colour;
}

// A texture, so a smaller view can be stretched by drawing it: a software renderer's scaled
// framebuffer blit costs several times as much as drawing the same pixels.
GLuint ColourTexture(GLuint framebuffer, int width, int height) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would count as
    // incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return texture;
}
} // namespace

bool GlRenderer::EnsureTarget(int samples, int width, int height) {
    // One sample means no multisampling, so 0 and 1 are treated alike and both match a stored 0.
    if (samples < 2) samples = 0;
    if (target_.framebuffer && target_.samples == samples && target_.width == width &&
        target_.height == height)
        return true;
    if (target_.framebuffer) ReleaseTarget();
    gl.GenFramebuffers(1, &target_.framebuffer);
    if (samples)
        target_.colour = MultisampledColour(target_.framebuffer, samples, width, height);
    else
        target_.texture = ColourTexture(target_.framebuffer, width, height);
    gl.GenRenderbuffers(1, &target_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    // The depth buffer needs the same sample count as the colour attachment, or the framebuffer is
    // incomplete. A count of 0 gives ordinary storage.
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    // Relies on the colour helper having left target_.framebuffer bound.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    // Checked before the resolve framebuffer is made, because ColourTexture changes the binding.
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples) {
        gl.GenFramebuffers(1, &target_.resolveFramebuffer);
        target_.texture = ColourTexture(target_.resolveFramebuffer, width, height);
        complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Render: no " + (samples ? std::to_string(samples) + "x multisampled " : std::string()) +
                     std::to_string(width) + "x" + std::to_string(height) +
                     " target; drawing straight into the window");
        ReleaseTarget();
        // Holds for the renderer's lifetime and for every size, so Render stops asking and the
        // warning is not repeated each frame.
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
        // A multisample resolve must keep the size, so any stretching is left to a later step.
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = target_.resolveFramebuffer;
    }
    if (w == width && h == height) {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
    // The scene's depth, culling and blending state could otherwise hide the triangle or mix it
    // with old window contents.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    stretch_.Use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, target_.texture);
    gl.BindVertexArray(stretchArray_);
    // The corners are (-1, -1), (3, -1) and (-1, 3), which cover the whole -1 to 1 square. Texture
    // coordinates run from 0 to 2 along each leg, so 1 falls exactly on the window's edge.
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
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
            // std::get throws for any other kind of item, so the covering index must name a
            // UiQuad.
            background = std::get<UiQuad>(pendingUi_[cover]).color;
            // The panel goes along with what lies below it, since the clear paints it: a cover of
            // 4 removes items 0 to 4.
            pendingUi_.erase(pendingUi_.begin(), pendingUi_.begin() + static_cast<std::ptrdiff_t>(cover) + 1);
            camera = nullptr;
        }
        viewWidth_ = viewHeight_ = 0;
        if (camera) {
            const QualityLevel& quality = QualitySettings::current();
            int samples = std::min(quality.msaaSamples, maxSamples_);
            float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
            // A 1280x720 window at scale 0.75 gives 960x540. A window 1 pixel wide at 0.25 rounds
            // to 0 and is raised to 1, as an empty target cannot be drawn to.
            int viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
            int viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
            bool offscreen = (samples >= 2 || viewWidth < width || viewHeight < height) && !targetRefused_;
            if (offscreen) offscreen = EnsureTarget(samples, viewWidth, viewHeight);
            if (!offscreen) {
                // Frees the memory and also resets the sample count, so msaaSamples() reports 0
                // for a view drawn straight into the window.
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
            // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the
            // old depth values.
            gl.DepthMask(GL_TRUE);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui_->Draw(pendingUi_, width, height, stats_);
        meshes_->Collect();
        textures_->Collect();
        text_->EndFrame();
    }
    // Also done when the renderer is not ready, or submitted items would pile up.
    pendingUi_.clear();
}
