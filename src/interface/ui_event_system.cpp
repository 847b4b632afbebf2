/*
 * Copies this component's enabled state into the scene's UiSystem as pointerEnabled.
 */
#include "interface/ui_event_system.h"

#include "engine/scene.h"
#include "engine/ui/ui_system.h"

void UIEventSystem::onEnable() { scene().service<UiSystem>().pointerEnabled = true; }

void UIEventSystem::onDisable() { scene().service<UiSystem>().pointerEnabled = false; }
