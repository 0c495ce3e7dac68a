#pragma once

#include "core/state/descriptors/VersionedTypeDescriptor.h"

namespace lullspan
{
// The document description of the plug-in state, built once per process:
// type name "PluginState", the metadata and the ten saved parameters, the
// transient "mainVolume", and the document versions (the current one, "1",
// first). The slopes and the selected band are not described: documents
// neither write nor read them. Legacy bank records are read through the
// "Legacy" version, which converts them into trees of version "1".
const VersionedTypeDescriptor& getPluginStateDescriptor();

// The current document version of the plug-in state.
inline constexpr const char* pluginStateVersion = "1";
} // namespace lullspan
