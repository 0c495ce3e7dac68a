#pragma once

#include "core/services/Service.h"

namespace lullspan
{
// The editor's style table as a service ("StylesBase", editor domain). Its
// version is the style generation: when it changes, cached styles are
// computed again.
class StylesBase : public Service
{
public:
    ~StylesBase() override = default;
    virtual int getVersion() const = 0;
};
} // namespace lullspan
