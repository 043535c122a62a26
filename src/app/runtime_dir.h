// The per-user runtime folder (XDG_RUNTIME_DIR) that desktop sessions provide. Started outside
// one (a service, a container), Qt falls back to a folder of its own and warns about it on
// standard error at every start; a warning the user can do nothing about.
#pragma once

namespace tb {

// When XDG_RUNTIME_DIR is not set: makes (or takes) the folder Qt would fall back to,
// <temp>/runtime-<user>, private to the user, and names it there. A folder that exists with other
// owners or permissions is left alone, so Qt still says so. Call before QApplication is made.
void ProvideRuntimeDir();

}  // namespace tb
