#pragma once

namespace lullspan
{
// The fixed facts that name this product. The product description and the
// preference keys are built from them.
inline constexpr const char* productName = "Lullspan";
inline constexpr const char* productMaker = "Brackwater";
inline constexpr const char* productVersion = "1.1.12";
inline constexpr const char* productBundleIdentifier = "de.brackwater.lullspan";
} // namespace lullspan
