// paddock-sim: plays the client end to end on the stand-in host with the sample data bundle
// and prints what the player would see. The play-through is a list of session parts, one file
// each (StartUpPart.cpp first); exits non-zero when the client reported an error on the way.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Framework/Client.h"
#include "Session.h"
#include "sim/SimHost.h"

int main(int argc, char** argv) {
  simapp::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (a == "--first-view" && i + 1 < argc) {
      options.firstView = argv[++i];
    } else if (a == "--road" && i + 1 < argc) {
      options.road = argv[++i];
    } else if (a == "--account" && i + 1 < argc) {
      options.account = argv[++i];
    } else {
      std::cerr << "usage: paddock-sim [--seed N] [--verbose] [--first-view View_Name] [--road account|sdk] "
                   "[--account new|existing]\n";
      return 2;
    }
  }
  sim::HostOptions hostOptions;
  hostOptions.seed = options.seed;
  hostOptions.echoLog = options.verbose;
  sim::Host host(hostOptions);
  paddock::Client client(host);
  simapp::Transcript out(std::cout);
  out.Line("paddock-sim: seed " + std::to_string(options.seed));

  // Errors the client reports, and the screens opening and closing, go into the transcript
  // as they happen.
  // (An error report counts before its line is written, so a line that comes with a new
  // count is the error's.)
  if (!options.verbose) {
    host.AddLogSink([&out, &client, seen = 0](std::string_view line) mutable {
      if (client.errorCount() != seen) {
        seen = client.errorCount();
        out.Line("ERROR " + std::string(line));
      } else if (line.rfind("[view] ", 0) == 0) {
        out.Line(line);
      }
    });
  }
  simapp::Session session{host, client, out, options};
  bool finished = simapp::RunParts(session);
  out.Section("end");
  out.Line(std::to_string(client.errorCount()) + " errors reported" + (finished ? "" : ", session stopped"));
  return client.errorCount() == 0 && finished ? 0 : 1;
}
