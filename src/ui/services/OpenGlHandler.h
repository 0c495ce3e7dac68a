#pragma once

#include "core/services/Service.h"

namespace lullspan
{
class BufferedImageHandler;

// The editor's rendering choice ("OpenGlHandler", editor domain): while it
// exists, the components registered with the buffered-image handler are
// drawn from cached images.
class OpenGlHandler : public Service
{
public:
    explicit OpenGlHandler (BufferedImageHandler& bufferedImages);
    ~OpenGlHandler() override;

    // Whether editors render through OpenGL: always, from construction on.
    bool isOpenGlWanted() const noexcept { return openGl; }

private:
    BufferedImageHandler* bufferedImages;
    const bool openGl = true;
};
} // namespace lullspan
