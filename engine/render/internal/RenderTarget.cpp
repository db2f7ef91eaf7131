/*
 * Owns an off-screen framebuffer with colour and depth, plus a second, single-sample one when
 * smoothing is on. For each view the order is Ensure, Bind, draw, Resolve: Ensure leaves the
 * screen bound, so drawing without Bind would miss these buffers. Resolve copies colour only and
 * leaves the screen bound for whatever is drawn on top.
 */
#include "engine/render/internal/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (m_Fbo) glDeleteFramebuffers(1, &m_Fbo);
    if (m_ResolveFbo) glDeleteFramebuffers(1, &m_ResolveFbo);
    unsigned buffers[3] = {m_Color, m_Depth, m_ResolveColor};
    for (unsigned b : buffers) {
        if (b) glDeleteRenderbuffers(1, &b);
    }
    // Zeroed ids make a second Release harmless, and make the next Ensure build everything anew.
    m_Fbo = m_Color = m_Depth = m_ResolveFbo = m_ResolveColor = 0;
    m_Width = m_Height = m_Samples = 0;
}

// Sample count 0 gives plain buffers and no resolve framebuffer. A higher count is cut to the
// driver's limit: 8 asked with a limit of 4 makes 4.
bool RenderTarget::Ensure(int width, int height, int samples) {
    if (m_Fbo && width == m_Width && height == m_Height && samples == m_Samples) return true;
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(samples, int(maxSamples));
    glGenFramebuffers(1, &m_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    // Packed depth and stencil, as the screen has: the software rasteriser is much slower with depth alone.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // GL can't scale while it resolves samples, so a smoothed view needs this same-size stop on
    // the way. It has no depth because only colour is copied.
    if (ok && samples > 0) {
        glGenFramebuffers(1, &m_ResolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFbo);
        glGenRenderbuffers(1, &m_ResolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_ResolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ResolveColor);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        if (!m_Reported)
            Log::Error("The 3D view's off-screen buffers are refused: drawing at full size without smoothing");
        // Stays set, so a driver that refuses on every frame logs a single line; each later call
        // still tries again.
        m_Reported = true;
        Release();
        return false;
    }
    // Recorded only on success: the early return above trusts these three to describe complete
    // buffers.
    m_Width = width;
    m_Height = height;
    m_Samples = samples;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
}

// Blits obey the scissor test, so a scissor rectangle left on would cut the copy.
void RenderTarget::Resolve(int screenWidth, int screenHeight) const {
    unsigned source = m_Fbo;
    if (m_Samples > 0) {
        // A multisampled picture is resolved at its own size first; only a plain one may be scaled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ResolveFbo);
        glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_ResolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; 960x540 onto 1920x1080 is blended linearly to hide the
    // steps.
    bool same = m_Width == screenWidth && m_Height == screenHeight;
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
