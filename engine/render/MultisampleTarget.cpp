/*
 * Sends the frame's drawing into an offscreen multisampled framebuffer and copies it down to the
 * window's back buffer when the frame ends. Begin builds the target at first use or after a size
 * change and binds it; End resolves it and leaves the back buffer bound. Once building has failed,
 * Begin binds the back buffer and End does nothing.
 */
#include "engine/render/MultisampleTarget.h"

#include <algorithm>

namespace engine {

namespace {
constexpr GLsizei kSamples = 4;
}

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void MultisampleTarget::Begin(int width, int height) {
    // A failure is final: failed_ is never cleared, so a context that refused once is not asked
    // again at each frame or resize. An empty size leaves the present target as it is.
    if (!failed_ && (width != width_ || height != height_ || !framebuffer_) && width > 0 && height > 0) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const GLsizei samples = std::min<GLsizei>(kSamples, most);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Fewer than two samples would smooth nothing, so that counts as a failure too.
        if (samples < 2 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            failed_ = true;
        } else {
            width_ = width;
            height_ = height;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, failed_ ? 0 : framebuffer_);
}

void MultisampleTarget::End() {
    if (failed_ || !framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisample resolve cannot scale, so both rectangles have the same size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
