/*
 * Turns buffered drawing on at construction; the default destructor never turns it back off.
 */
#include "ui/services/OpenGlHandler.h"

#include "ui/images/BufferedImageHandler.h"

namespace lullspan
{
OpenGlHandler::OpenGlHandler (BufferedImageHandler& handler) : bufferedImages (&handler)
{
    bufferedImages->setBuffered (true);
}

OpenGlHandler::~OpenGlHandler() = default;
} // namespace lullspan
