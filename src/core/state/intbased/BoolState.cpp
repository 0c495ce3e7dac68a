#include "core/state/intbased/BoolState.h"

namespace lullspan
{
// The switch leaf's template family is compiled once here.
template class SimpleStateModel<bool>;
template class AbstractIntBasedState<bool>;
template class HelperIntBasedState<2, bool>;
} // namespace lullspan
