// How a held key repeats on the windowing system.
#pragma once

namespace tb {

// On X11 asks the server to repeat a held key with presses alone: without this, each repeat
// comes as a release and a press that Qt does not always mark as a repeat, and a held note
// would restart. Elsewhere (and when the server cannot) nothing changes.
void RequestDetectableKeyRepeat();

}  // namespace tb
