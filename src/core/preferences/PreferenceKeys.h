#pragma once

#include "core/preferences/PreferenceKey.h"

// Every preference key of the program, defined once as inline globals so
// that all code names a setting through the same object. Several keys are
// kept only so that their texts stay reserved; this product does not use them.
namespace lullspan::PreferenceKeys
{
inline const PreferenceKey libraryPath2 { "LibraryPath2" };
inline const PreferenceKey showLegacyPresets { "ShowLegacyPresets" };
inline const PreferenceKey scaling { "Scaling" };
inline const PreferenceKey useOpenGl { "UseOpenGl" };
inline const PreferenceKey colourMode { "ColourMode" };
inline const PreferenceKey polyphony { "Polyphony" };
inline const PreferenceKey useConstantBaseLatency { "UseConstantBaseLatency" };
inline const PreferenceKey snapToGridByDefault { "SnapToGridByDefault" };
inline const PreferenceKey snapPitchToGridByDefault { "SnapPitchToGridByDefault" };
inline const PreferenceKey fxpDirectory { "FxpDirectory" };
inline const PreferenceKeyWithVersion lastUpdateCheck { "LastUpdateCheck" };
inline const PreferenceKeyWithVersion lastUpdateCheckWorked { "LastUpdateCheckWorked" };
inline const PreferenceKeyWithVersion lastUpdateCheckMessage { "LastUpdateCheckMessage" };
inline const PreferenceKey textsFilePath { "TextsFilePath" };
inline const PreferenceKey sync { "Sync" };
} // namespace lullspan::PreferenceKeys
