// Where the frame is drawn before it reaches the window: four samples a pixel, resolved into the
// window's back buffer at the end of the frame, which smooths the walls' edges. The window itself is
// opened without samples: a multisampled window surface costs a software OpenGL about a tenth of a
// second to set up before the first frame, an offscreen target a few milliseconds. Where the context
// cannot make one, frames are drawn straight into the back buffer. Needs a current OpenGL 3.3 context.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;
    ~MultisampleTarget();

    /// Makes the target of `width` x `height` pixels the one drawn into (built, or rebuilt after a
    /// resize, on the way); the back buffer when no target can be had.
    void Begin(int width, int height);
    /// Resolves what was drawn into the back buffer, which is then what a screenshot reads and what the
    /// window presents.
    void End();

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // the context refused: frames go straight to the back buffer
};

}  // namespace engine
