#pragma once
// "Message test": a message box to look at, in either orientation and any language. It opens on the propeller
// hat's explanation with its picture; OK brings the reset-all-data confirmation with its five-second countdown;
// either of its buttons closes it and the explanation comes again.
class Scene;

void buildMessageTestScene(Scene& scene);
