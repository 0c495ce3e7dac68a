/*
 * Holds the one shared Texts object, made on first use.
 */
#include "texts/Texts.h"

namespace lullspan
{
Texts& Texts::instance()
{
    static Texts texts;
    return texts;
}

Texts::Texts() = default;
Texts::~Texts() = default;
} // namespace lullspan
