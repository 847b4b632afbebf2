/*
 * Passes touch queries straight on to the given Input, keeping no state.
 */
#include "routes/multi_input.h"

int MultiInput::touchCount(const Input& input) { return input.touchCount(); }

Touch MultiInput::getTouch(const Input& input, int index) { return input.getTouch(index); }
