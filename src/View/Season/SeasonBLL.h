// The season pass: the season's name, dates and days left, the level with its experience bar
// and a track of one cell per level with a common and a ticket reward. The player claims one
// reward or all, takes the free ticket, buys experience row by row, looks at a reward (clothes
// are tried on a driver the half-screen drag turns, other items are described), opens the
// help and jumps to the tasks. The screen is inert until the first information reply, and
// plays no click sound. The claimable-rewards rule reads only its arguments, so the lobby asks
// it while the screen is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Season/SeasonModel.h"
#include "host/Items.h"

namespace paddock {

class SeasonBLL : public ScreenOf<SeasonModel> {
 public:
  using Id = SeasonModel::Id;
  static constexpr const char* kLimitText = "购买次数到达上线，不能进行购买了，亲！";
  static constexpr double kCellWidth = 86;

  // Something waits to be claimed: outside the season nothing; with the ticket while twice
  // the level differs from the claimed count, else while the level does.
  static bool IsHaveAwardToGet(int64_t seasonLevel, bool hasTicket, int64_t claimed, bool inSeason);
  // How far the track moves for a level: none below 3, (level - 3) cells up to level 94,
  // then 94 cells.
  static std::optional<double> TrackOffset(int64_t level);

  // The season window rule; with `countdown` the days text goes into the countdown label.
  bool CheckIsInSeasonTime(int64_t seasonId, bool countdown);

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  bool PlaysClickSound() const override { return false; }
  void Receive_Data(const PacketPtr& packet);

  const SeasonModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  // --- replies ---
  void Receive_ParseData(const PacketReader& reply);
  void Receive_GetAward(const PacketReader& reply);
  void Receive_GetAllAward(const PacketReader& reply);
  void BuyTicketSuccess(const PacketReader& reply);
  void Receive_BuyExp(const PacketReader& reply);
  void BuyExpSuccess(const PacketReader& reply);

  // --- drawing ---
  void RefreshNewData();
  void LoadNewItemAwardPrefabs();
  void BuildCell(int64_t level, int64_t awardRow);
  void ShowUpdateNewGetAwardData();
  void RefreshChooseBG();
  void ScrollTrack();
  void RefreshOpenSuo();
  bool RefreshGetStatus();
  void CloseInfoShow();
  void RefreshGetAllAwards();
  void ShowSeasonView();
  void ShowAttachTexture(host::UITexture* texture, const std::string& picture, bool fromTextures = false);
  void ShowBox(const std::string& text);
  void ShowLevelUp();

  // --- the player's actions ---
  void Click_AwardItem(host::ScriptFramework_Controller& controller);
  void SelectSlot(int64_t level, int64_t kind, int64_t itemId);
  void SelectLevelSlot();
  void TryOnClothes(SeasonModel::Slot& slot, const host::TemplateItemInfo& item);
  void ShowItem(const host::TemplateItemInfo* item);
  void OnDragMove(const host::GestureInfo& gesture);
  void Click_GetAward();
  void Click_GetAwardAll();
  void ChooseBuyTicket(int id);
  void Click_DetermineToBuy(const std::string& which);
  void Click_Help();
  void Click_CloseSeasonTicket();
  void Click_JumpTask();
  void Click_Back();

  SeasonModel::Slot* Selected();
  void SetBuyButton(bool ticket);
  // Requests go out without the wait overlay, whose time-out is what brings a lost link to
  // the network-error box elsewhere: the screen keeps that time-out itself while any of its
  // requests waits for its reply.
  void SendRequest(int sub, host::NetPacketPtr packet = nullptr);
  static bool IsReply(int sub);

  Subscription seasonCallback_;
  ReplyWatch replies_;
};

}  // namespace paddock
