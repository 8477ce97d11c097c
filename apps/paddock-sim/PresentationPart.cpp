// Session parts of the presentation services: scene loads and figure builds go into the
// transcript as they happen, and once the way in has reached the lobby, what its scene shows
// of the player's car (parts, paint) and driver (outfit).
#include <cstdio>
#include <string>

#include "Session.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/SceneLoader.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "sim/SimEngine.h"

namespace simapp {
namespace {

bool SceneLines(Session& s) {
  if (s.options.verbose) return true;  // every line is echoed anyway
  // The sink stays registered after this function returns and holds the session by reference, so
  // the session has to outlive the logging. The rfind calls with position 0 are prefix tests: a
  // tag further along in a line does not count.
  s.host.AddLogSink([&s](std::string_view line) {
    if (line.rfind("[scene] ", 0) == 0 || line.rfind("[model] ", 0) == 0) s.out.Line(line);
  });
  return true;
}

PADDOCK_SIM_SESSION_PART(150, "scene and model lines", SceneLines);

// Visits a parent before its children, at any depth. A return inside fn ends the visit of that one
// object only; its children are still walked.
template <class F>
void Walk(host::GameObject& root, const F& fn) {
  fn(root);
  for (auto& c : root.children()) Walk(*c, fn);
}

std::string Hex(const host::Color& c) {
  char buf[16];
  // Scales a 0 to 1 channel to a byte, adding 0.5 so that the cast rounds: 0.5 becomes 128 and
  // prints as 80, 1.0 becomes 255 and prints as FF. The eight digits and the terminator fit well
  // inside the buffer.
  auto byte = [](double v) { return static_cast<unsigned>(v * 255 + 0.5) & 0xFF; };
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void DescribeCar(Session& s, host::GameObject& car) {
  auto* view = car.GetComponent<host::CarView>();
  std::string parts;
  int count = 0;
  if (host::GameObject* models = car.FindChild("Models")) {
    // Parts sit two levels below Models: a node, then the part. Only names that begin with gua_
    // are counted, and each is listed as node/part.
    for (auto& node : models->children()) {
      for (auto& part : node->children()) {
        if (part->name().rfind("gua_", 0) != 0) continue;
        parts += (count++ ? ", " : "") + node->name() + "/" + part->name();
      }
    }
  }
  std::string paint = "unpainted";
  // The first object in walk order that has its own materials and a _PaintColor property decides
  // the colour. The walk still visits the rest, but once the text has changed from "unpainted"
  // they are passed over.
  Walk(car, [&](host::GameObject& obj) {
    auto* r = obj.GetComponent<host::Renderer>();
    if (paint == "unpainted" && r && r->HasOwnMaterials() && r->material()->HasProperty("_PaintColor")) {
      paint = Hex(r->material()->GetColor("_PaintColor"));
    }
  });
  s.out.Item("car " + std::to_string(view ? view->CarId : 0) + " (" + car.name() + ")" +
             (car.activeInHierarchy() ? ", shown" : ", hidden") + ", paint " + paint);
  s.out.Item("  " + std::to_string(count) + " parts: " + (parts.empty() ? "none" : parts));
  if (paddock::GameLib::PartsPending(&car) > 0) {
    s.out.Item("  parts still loading: " + std::to_string(paddock::GameLib::PartsPending(&car)));
  }
}

bool LobbyModels(Session& s) {
  std::string scene = paddock::SceneLoader::GetActiveScene();
  s.out.Line("active scene: " + (scene.empty() ? std::string("none") : scene) +
             (paddock::SceneLoader::IsCached(scene) ? ", cached by the scene loader" : ""));
  auto& engine = sim::SimEngine::Of(s.host);
  int cars = 0, drivers = 0;
  // Both roots are searched, so objects kept outside the current scene are counted too. Inactive
  // or destroyed objects are skipped, which means a car that is loaded but hidden does not appear.
  for (host::GameObject* root : {&engine.SceneRoot(), &engine.KeptRoot()}) {
    Walk(*root, [&](host::GameObject& obj) {
      if (obj.destroyed() || !obj.activeInHierarchy()) return;
      if (obj.GetComponent<host::CarView>()) {
        ++cars;
        DescribeCar(s, obj);
      }
      if (auto* actor = obj.GetComponent<host::ActorView>()) {
        ++drivers;
        s.out.Item(std::string("driver (") + (actor->attrSex == host::SexFemale ? "female" : "male") +
                   ") wearing " + (actor->clothes.empty() ? "nothing" : actor->clothes));
      }
    });
  }
  if (!cars) s.out.Item("no car on show");
  if (!drivers) s.out.Item("no driver on show");
  return true;
}

PADDOCK_SIM_SESSION_PART(250, "lobby scene and models", LobbyModels);

}  // namespace
}  // namespace simapp
