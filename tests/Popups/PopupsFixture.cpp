/*
 * Brings up the simulated client for the popup tests and gives them two helpers, one reading
 * toasts back from the host log and one adding clips.
 */
#include "PopupsFixture.h"

#include "Common/Protocal.h"

namespace paddock::test {

void PopupsTest::SetUp() {
  TableLoader::LoadAll();
  GameLib::State().DebugMode = true;
  Network::Start();
  // The listeners are in place before the link connects, so no answer can slip past them.
  for (int main : {Protocal::MAIN_ACCOUNT, Protocal::Main_Shadow, Protocal::MAIN_SHOPPINGMALL,
                   Protocal::MAIN_RANK, Protocal::Main_Chat}) {
    Network::AddListener(main, HandlerKey::Tagged(&offerTag_, "popups-offer"),
                         [](const PacketPtr& p) { Network::_RunMsgCallback(p); });
  }
  auto& link = host.Get<host::NetManager>().GateWay();
  link.Url = "10.0.0.1";
  link.Port = 8001;
  link.Connect();
  host.RunFrames(1);
}

std::vector<std::string> PopupsTest::Toasts() const {
  std::vector<std::string> out;
  const std::string mark = "[view] toast ";
  for (const std::string& line : host.log()) {
    // Position 0 only: a line that merely contains the mark is no toast.
    if (line.rfind(mark, 0) == 0) out.push_back(line.substr(mark.size()));
  }
  return out;
}

void PopupsTest::AddClip(host::GameObject& obj, const std::string& clip, double length,
                         const std::vector<host::AnimationEvent>& events) {
  auto& anim = obj.AddComponent<host::Animation>();
  // The clip advances with host.Advance, because the engine is its clock.
  anim.AddClip(clip, length).events = events;
  anim.clock = &host;
  obj.AddComponent<host::AnimationFunction>();
}

}  // namespace paddock::test
