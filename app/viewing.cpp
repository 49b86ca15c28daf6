// Fixed OpenGL state and the reshape handler. The projection keeps one drawing unit
// equal to one window pixel, origin top-left and y downward, the same system the toolkit
// reports mouse positions in, so the handlers store positions without converting them.
#include "app.h"

#include "../render/render.h"

#include "../platform/gl.h"

#include <algorithm>

void init_gl_state()
{
    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

void on_reshape(int width, int height)
{
    editor_set_window_size(width, height);
    // A window too large to present is asked to shrink to the tallest it can be at its
    // width; no frame is drawn until the toolkit reports that size.
    if (window_too_large_to_present()) {
        const long long kept_width = std::min(static_cast<long long>(width), MAX_FRAME_PIXELS);
        const long long kept_height = std::max(1LL, MAX_FRAME_PIXELS / kept_width);
        glutReshapeWindow(static_cast<int>(kept_width), static_cast<int>(kept_height));
    }

    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glViewport(0, 0, width, height);

    // Bottom is the height and top is 0, which turns y downward. A zero size is passed on
    // as it is: OpenGL rejects the empty volume and keeps the identity just loaded.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, static_cast<double>(g_window_width),
               static_cast<double>(g_window_height), 0.0);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
