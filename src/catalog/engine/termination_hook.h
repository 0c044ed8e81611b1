// Closes the open fileblocks when the program ends while the engine is
// initialised: at exit, and on a fatal signal. Private to the engine.
#pragma once

namespace vorn::engine {

// Registers the exit handler (once) and the fatal-signal handlers.
void InstallTerminationHook();
// Puts the previous signal handlers back.
void RemoveTerminationHook();

}  // namespace vorn::engine
