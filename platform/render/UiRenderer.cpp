// Screen-space drawing of the interface. Vertices are window pixels with y down; the shader maps
// them to clip space and cuts fills by each pixel's place in its rectangle.
#include "platform/render/UiRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

// Turns a frame's quads and text runs into one vertex array and draws it batch by batch. Draw
// feeds the items to AddQuad and AddText, which both end in AddRect, where six vertices are
// appended and a batch is opened or extended. Flush then uploads the vertices, draws the batches
// and empties both lists. Init must have succeeded first, and the GL context must be current.
// CoveringItem stands apart: it only inspects a list and touches no GL state.
size_t CoveringItem(const std::vector<UiDrawItem>& items, int width, int height) {
    // Walks from the back so the first match is the last covering item. The decrement sits in the
    // test because an unsigned index can't go below zero.
    for (size_t i = items.size(); i-- > 0;) {
        const auto* q = std::get_if<UiQuad>(&items[i]);
        // a texture may have clear pixels, so only plain colour is known to hide what lies below
        if (!q || !q->texture.empty() || q->color.a < 1.0f || q->rotationDegrees != 0.0f) continue;
        // A fill at its full amount cuts nothing away, so such a quad still counts.
        if (q->fill != UiFill::None && q->fillAmount < 1.0f) continue;
        const UiRect& r = q->rect;
        if (r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= static_cast<float>(width) &&
            r.y + r.height >= static_cast<float>(height))
            return i;
    }
    return items.size();
}

namespace {

// In a 1280 x 720 window, pixel (0, 0) lands at clip (-1, 1) and pixel (1280, 720) at (1, -1),
// which turns y over. aLocal and aFill pass through for the fragment shader's cut.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// CUT: quads filled part way are cut per pixel. Quads drawn whole go through the program without
// it, as a software renderer works through every branch for every pixel.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
#ifdef CUT
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method != 0) {
        if (amount <= 0.0) discard;
        float t = 0.0;
        if (method == 1) {
            t = origin == 0 ? vLocal.x : 1.0 - vLocal.x;
        } else if (method == 2) {
            t = origin == 0 ? 1.0 - vLocal.y : vLocal.y;
        } else {
            // Angle from the origin side, turning the chosen way, as a fraction of a full turn.
            vec2 p = vec2(vLocal.x - 0.5, 0.5 - vLocal.y);
            float start = origin == 0 ? -1.5707963 : origin == 1 ? 0.0 : origin == 2 ? 1.5707963 : 3.1415927;
            float a = atan(p.y, p.x);
            float turn = vFill.w > 0.5 ? start - a : a - start;
            t = mod(turn, 6.2831853) / 6.2831853;
        }
        if (t > amount) discard;
    }
#endif
    fragColor = vColor * texture(uTex, vUv);
}
)";

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// These numbers must match the method tests in the fragment shader, where 0 means no cut and
// whatever is neither 0, 1 nor 2 is treated as radial.
float FillMethod(UiFill f) {
    switch (f) {
    case UiFill::Horizontal:
        return 1;
    case UiFill::Vertical:
        return 2;
    case UiFill::Radial360:
        return 3;
    case UiFill::None:
        break;
    }
    return 0;
}

} // namespace

UiRenderer::UiRenderer(GlTextureCache& textures, GlTextCache& text) : textures_(textures), text_(text) {}

// Handles still at 0 were never created, as when Init failed or was not called. Deleting the
// others needs the GL context to be alive.
UiRenderer::~UiRenderer() {
    if (buffer_) gl.DeleteBuffers(1, &buffer_);
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init() {
    // The define has to stand ahead of the source for its #ifdef to see it; both programs
    // otherwise share the same text.
    std::string cut = std::string("#define CUT\n") + kUiFragment;
    if (!whole_.Build("ui", kUiVertex, kUiFragment) || !cut_.Build("ui cut", kUiVertex, cut.c_str()))
        return false;
    for (GlShader* shader : {&whole_, &cut_}) {
        shader->Use();
        // Texture unit 0 is the one Flush makes active before binding each batch's texture.
        gl.Uniform1i(shader->Uniform("uTex"), 0);
    }
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &buffer_);
    // The attribute pointers below record the buffer bound at that moment, so this bind must come
    // first. Flush later resizes the storage of the same buffer, which leaves the recorded set-up
    // valid.
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    // Normalised, so byte 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(Vertex, localX)));
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
    gl.BindVertexArray(0);
    return true;
}

void UiRenderer::AddRect(GLuint texture, const UiRect& r, Vector2 pivot, float degrees, Color c, Vector4 uv,
                         const float fill[4]) {
    // A fill at amount 1 goes through the cheaper program, as it would discard nothing.
    bool cut = fill[0] != 0.0f && fill[1] < 1.0f;
    // Only the last batch can be extended, which keeps list order: textures A, B, A make three
    // batches, not two. The new batch starts at the vertex about to be added.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().cut != cut)
        batches_.push_back({texture, cut, vertices_.size()});
    // The pivot in window pixels: a rectangle at x 100, 200 wide, with pivot 0.5 turns about x
    // 200.
    float px = r.x + pivot.x * r.width, py = r.y + pivot.y * r.height;
    float rad = glm::radians(degrees);
    float cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float lx, float ly) {
        // y runs down the screen, so this turn is clockwise as seen.
        float dx = r.x + lx * r.width - px, dy = r.y + ly * r.height - py;
        Vertex v{};
        v.x = px + dx * cs - dy * sn;
        v.y = py + dx * sn + dy * cs;
        v.u = uv.x + (uv.z - uv.x) * lx;
        v.v = uv.y + (uv.w - uv.y) * ly;
        v.rgba[0] = ToByte(c.r);
        v.rgba[1] = ToByte(c.g);
        v.rgba[2] = ToByte(c.b);
        v.rgba[3] = ToByte(c.a);
        v.localX = lx;
        v.localY = ly;
        std::copy(fill, fill + 4, v.fill);
        return v;
    };
    // Two triangles sharing the diagonal from top-left to bottom-right, six vertices without an
    // index buffer. Their winding is of no concern because Draw turns culling off.
    Vertex tl = corner(0, 0), tr = corner(1, 0), br = corner(1, 1), bl = corner(0, 1);
    vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
}

void UiRenderer::AddQuad(const UiQuad& q) {
    // Skipping invisible quads here also keeps them from splitting a batch.
    if (q.color.a <= 0.0f || q.rect.width == 0.0f || q.rect.height == 0.0f) return;
    if (q.fill != UiFill::None && q.fillAmount <= 0.0f) return;
    GLuint texture = textures_.Get(q.texture);
    float fill[4] = {FillMethod(q.fill), std::clamp(q.fillAmount, 0.0f, 1.0f),
                     static_cast<float>(q.fillOrigin), q.fillClockwise ? 1.0f : 0.0f};
    // Registry textures are stored with v = 0 at the picture's bottom.
    AddRect(texture, q.rect, q.pivot, q.rotationDegrees, q.color, {0, 1, 1, 0}, fill);
}

void UiRenderer::AddText(const UiText& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    // Zero asks for no wrapping, so a wrapped run gets a width of at least 1; a rectangle 0.3
    // pixels wide would otherwise round to 0 and stop wrapping.
    int wrapWidth = t.wrap ? std::max(1, static_cast<int>(std::lround(t.rect.width))) : 0;
    const GlTextCache::Entry* cached =
        text_.Get(t.text, t.fontSize, t.bold, wrapWidth, TextMesh::LineAlignment(t.align));
    if (!cached) return;
    Vector2 f = TextMesh::AlignmentFactors(t.align);
    // The factors share out the spare room: text 100 wide in a rectangle 300 wide, with factor
    // 0.5, starts (300 - 100) * 0.5 = 100 pixels in. Text larger than its rectangle gives a
    // negative offset and sticks out.
    UiRect placed{t.rect.x + (t.rect.width - cached->width) * f.x,
                  t.rect.y + (t.rect.height - cached->height) * f.y, static_cast<float>(cached->width),
                  static_cast<float>(cached->height)};
    // Text turns about the centre of its rectangle, wherever it sits inside it.
    Vector2 pivot{placed.width > 0 ? (t.rect.x + t.rect.width * 0.5f - placed.x) / placed.width : 0.5f,
                  placed.height > 0 ? (t.rect.y + t.rect.height * 0.5f - placed.y) / placed.height : 0.5f};
    const float noFill[4] = {0, 1, 0, 1};
    // Text pictures are uploaded top row first, so v = 0 is their top.
    AddRect(cached->texture, placed, pivot, t.rotationDegrees, t.color, {0, 0, 1, 1}, noFill);
}

void UiRenderer::Flush(Renderer::FrameStats& stats) {
    if (vertices_.empty()) return;
    size_t bytes = vertices_.size() * sizeof(Vertex);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growing to at least double means a slowly lengthening list does not reallocate every frame.
    // The buffer never shrinks.
    if (bytes > bufferCapacity_) {
        bufferCapacity_ = std::max(bytes, bufferCapacity_ * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl.ActiveTexture(GL_TEXTURE0);
    const GlShader* current = nullptr;
    for (size_t i = 0; i < batches_.size(); ++i) {
        size_t first = batches_[i].first;
        // A batch stores only its start; it ends where the next begins, or at the last vertex.
        size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        const GlShader& shader = batches_[i].cut ? cut_ : whole_;
        // The program is switched only when it differs from the previous batch's, as neighbours
        // often differ in texture alone.
        if (&shader != current) {
            shader.Use();
            current = &shader;
        }
        gl.BindTexture(GL_TEXTURE_2D, batches_[i].texture);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>((end - first) / 3);
    }
    // Both lists must be empty before the next Draw, or this frame's items would be drawn again.
    // Clearing keeps their memory for reuse.
    vertices_.clear();
    batches_.clear();
}

void UiRenderer::Draw(const std::vector<UiDrawItem>& items, int width, int height,
                      Renderer::FrameStats& stats) {
    if (items.empty()) return;
    for (const UiDrawItem& item : items) {
        if (const auto* q = std::get_if<UiQuad>(&item))
            AddQuad(*q);
        else
            AddText(std::get<UiText>(item));
    }
    // With no depth test, list order alone decides what lies on top. Depth testing and culling are
    // left off on return; only blending is switched back.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Colour blends by source alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Viewport(0, 0, width, height);
    for (const GlShader* shader : {&whole_, &cut_}) {
        shader->Use();
        // At least 1, since the vertex shader divides by it.
        gl.Uniform2f(shader->Uniform("uScreen"), static_cast<float>(std::max(width, 1)),
                     static_cast<float>(std::max(height, 1)));
    }
    gl.BindVertexArray(vao_);
    Flush(stats);
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
}
