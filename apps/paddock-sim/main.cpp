// paddock-sim: plays the client end to end on the stand-in host and prints what the player
// would see. Exits non-zero when the client reported an error on the way.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Framework/Client.h"
#include "sim/SimHost.h"

int main(int argc, char** argv) {
  sim::HostOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) options.seed = std::strtoull(argv[++i], nullptr, 10);
    if (a == "--verbose") options.echoLog = true;
  }
  sim::Host host(options);
  paddock::Client client(host);
  std::cout << "paddock-sim: seed " << options.seed << "\n";
  host.RunFrames(1);
  return client.errorCount() == 0 ? 0 : 1;
}
