// paddock-sim: plays the client end to end on the stand-in host with the sample data bundle
// and prints what the player would see. The play-through is a list of session parts, one file
// each (StartUpPart.cpp first); exits non-zero when the client reported an error on the way.
// With --fault KIND:MAIN-SUB[@N] the server fails that request once and the run ends by
// saying where the player was left; it exits non-zero when that is no end to stop at.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "Session.h"
#include "Support/Ending.h"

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
    } else if (a == "--team") {
      options.team = true;
    } else if (a == "--fault" && i + 1 < argc) {
      std::string why;
      options.fault = sim::ParseFault(argv[++i], &why);
      if (!options.fault) {
        std::cerr << "paddock-sim: --fault " << argv[i] << ": " << why << "\n";
        return 2;
      }
    } else {
      std::cerr << "usage: paddock-sim [--seed N] [--verbose] [--first-view View_Name] [--road account|sdk] "
                   "[--account new|existing] [--team] [--fault drop|delay|disconnect|error|cut|truncated|"
                   "oversized|hangup:MAIN-SUB[@N]]\n";
      return 2;
    }
  }
  simapp::SessionRun run(options, std::cout);
  std::optional<paddock::test::StuckWatch> watch;
  if (options.fault) watch.emplace(run.host);
  bool finished = run.Play();
  run.out.Section("end");
  run.out.Line(std::to_string(run.client.errorCount()) + " errors reported" +
               (finished ? "" : ", session stopped"));
  if (!options.fault) return run.client.errorCount() == 0 && finished ? 0 : 1;

  const std::string fault = sim::FaultText(*options.fault);
  if (!run.faultAt()) {
    run.out.Line("fault " + fault + ": the run sent no such request");
    return 1;
  }
  paddock::test::Ending end = paddock::test::Judge(run.host, *watch, finished, run.faultAt());
  run.out.Line("fault " + fault + " struck at " + std::to_string(static_cast<int64_t>(*run.faultAt())) +
               " s; ended: " + end.where + (end.ok ? "" : " -- the player is stuck"));
  return end.ok ? 0 : 1;
}
