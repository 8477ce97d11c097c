// The request chain as a probe: a no-op first link and a marker second one, so that whether the
// marker ran tells whether a reply moved the chain on.
#pragma once

namespace paddock::test {

// Starts the probe chain (the first link runs at once); `moved` is cleared and set when the
// marker runs. It must outlive the chain.
void StartMarkerChain(bool& moved);

}  // namespace paddock::test
