#include "routes/multi_input.h"

#include "engine/engine.h"

int MultiInput::touchCount() { return Engine::current().input().touchCount(); }

Touch MultiInput::getTouch(int index) { return Engine::current().input().getTouch(index); }
