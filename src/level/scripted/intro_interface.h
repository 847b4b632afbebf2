#pragma once
// The intro's pieces over the level: the logo (the clip, its fallback title and "presents"), the explanations of
// each step, the drag fingers, the focus highlight, the tap-to-continue cover, the skip button (hidden: the intro
// shows it to a player who has won it before) and the white cover it opens from and crashes into. Wired into
// `intro`.
#include <string>

class IntroUI;
class Scene;

void buildIntroInterface(IntroUI& intro, Scene& scene, const std::string& logoVideo);
