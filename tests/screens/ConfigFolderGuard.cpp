#include "core/preferences/ScopedConfigFolder.h"

// Whatever a test of this binary writes through the preferences lands in a
// temporary folder, never in the user's configuration.
static lullspan::test::ScopedConfigFolder processConfigFolder;
