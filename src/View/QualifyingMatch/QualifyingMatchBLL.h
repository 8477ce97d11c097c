// The qualifying match screen (View_QualifyingMatch): asks for a ranked match, shows the room
// the server formed with its racers and a 15-second countdown, and on the server's start
// fills the race room and enters the race map. The start after the map load belongs to the
// flow: the screen is released before the map is in.
#pragma once

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/QualifyingMatch/QualifyingMatchModel.h"

namespace paddock {

class QualifyingMatchBLL : public ScreenOf<QualifyingMatchModel> {
 public:
  static constexpr const char* kViewName = "View_QualifyingMatch";
  static constexpr const char* kOwner = "QualifyingMatchBLL";

  void Click_BackMain();
  void Click_Match();
  void Click_Cancel();

  void CallBack_Rank(const PacketPtr& packet);
  void CallBack_QualifyingMatch(const PacketPtr& packet);
  void Parse_RankData(const PacketPtr& packet);
  void Parse_QualifyingMatchData(const PacketPtr& packet);
  void Parse_ResponseMatch(const PacketPtr& packet);
  void Parse_ResponseCancelMatch(const PacketPtr& packet);
  void Parse_RoomInfo(const PacketPtr& packet);
  void Parse_GameStart(const PacketPtr& packet);

  void ShowRoomInfo();
  void Draw_Seconds();
  // true: the matching buttons; false: the idle buttons.
  void SetButtonActive(bool matching);
  void StartGame();
  void ResetCount();

  const QualifyingMatchModel* state() const { return model.get(); }

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  // Sends a request whose reply is awaited. The requests go without the wait overlay, whose
  // time-out brings a lost link to the network-error box elsewhere: the screen keeps it.
  void Request(int main, int sub);

  Subscription rankCallback_;
  Subscription qualifyingCallback_;
  ReplyWatch replies_;
  // From matching on, the room and the start are pushed whenever the server has them.
  PushWatch roomWatch_;
};

}  // namespace paddock
