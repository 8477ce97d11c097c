// Controls and state of the season pass. Controls from the view's control list, in this order:
//   0 experience text, 1 experience bar (a scroll bar used as a filling bar), 2 season name,
//   3 season dates, 4 countdown, 5 common badge, 6 its level text, 7 ticket badge, 8 its level
//   text, 9 the buy button's text (the button is its parent), 10 track grid, 11 driver holder,
//   12 drag area, 13 description panel, 14 its text, 15 confirm panel, 16 its text, 17 its
//   confirm button, 18 backdrop texture, 19 drag hint, 20 reward panel, 21 its item part,
//   22 item icon, 23 item name, 24 item description, 25 claim button, 26 reward panel
//   background, 27 the track cell prefab, 28 claim-all button, 29 the track's clipping panel,
//   30 season-ticket panel, 31 its grid, then the buttons 32 Close, 33 SeasonComeIn, 34 Help,
//   35 Close_SeasonTicket, 36 CloseSeasonHintInfo, 37 CloseSeasonBuyPanel, 38 JumpTask.
// A track cell is named by its level and holds "Level" (its text), "Bg1" and "Bg2"
// (backgrounds), "Choose" (the selection highlight) and the slots "0" (common) and "1"
// (ticket), each with "Icon", "Count", "Lock", "Get" (claimed mark) and "Try" (try-on mark)
// and a click control (id 2, paramString the item id).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "host/Gesture.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class SeasonModel : public Model {
 public:
  SeasonModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // Button ids (`paramInt`), in a scope of their own: `ClickAwardItem` and `GetAward_Button`
  // also name a state field and a control.
  struct Id {
    enum : int {
      Close = 1,
      ClickAwardItem = 2,
      SeasonComeIn = 3,
      Help = 4,
      Close_SeasonTicket = 5,
      GetAward_Button = 6,
      BuyTicket = 7,
      BuyExp = 8,
      CloseSeasonHintInfo = 9,
      CloseSeasonBuyPanel = 10,
      DetermineToBuy = 11,
      JumpTask = 12,
      GetAwardAll_Button = 13,
    };
  };
  // The two reward slots of a track cell, by their names "0" and "1" (the award kind).
  enum SlotKind : int { kCommon = 0, kTicket = 1 };

  // One reward slot of a track cell.
  struct Slot {
    host::GameObject* object = nullptr;  // named "0" or "1", carries the click control
    host::ScriptFramework_Controller* controller = nullptr;
    host::UITexture* icon = nullptr;
    host::UILabel* count = nullptr;
    host::GameObject* lock = nullptr;
    host::GameObject* got = nullptr;  // claimed mark
    host::GameObject* tryOn = nullptr;
    int64_t itemId = 0;  // 0: the slot holds no reward
  };
  struct Cell {
    host::GameObjectPtr object;  // named by its level
    host::UILabel* level = nullptr;
    host::UITexture* bg1 = nullptr;
    host::UITexture* bg2 = nullptr;
    host::GameObject* choose = nullptr;
    std::array<Slot, 2> slots;  // 0 common, 1 ticket
  };

  // --- controls ---
  host::UILabel* Exp_label = nullptr;
  host::UIScrollBar* ExpBar = nullptr;
  host::UILabel* SeasonTime_Label = nullptr;
  host::UILabel* Season_Time = nullptr;
  host::UILabel* DaojiShi_label = nullptr;
  host::GameObject* PuTongRank_Texture = nullptr;
  host::UILabel* Rank_Label = nullptr;
  host::GameObject* ZhuanJiaRank_Texture = nullptr;
  host::UILabel* ZhuanJiaRank_Label = nullptr;
  host::UILabel* Season_Label = nullptr;
  host::ScriptFramework_Controller* buyButton = nullptr;  // on the buy text's parent
  host::GameObject* AwardGrid = nullptr;
  host::GameObjectPtr roleParent;
  host::GameObject* screenOnDrag = nullptr;
  host::GameObject* SeasonHintinfo = nullptr;
  host::UILabel* SeasonHintinfo_label = nullptr;
  host::GameObject* SeasonBuyPanel = nullptr;
  host::UILabel* SeasonBuy_label = nullptr;
  host::ScriptFramework_Controller* SeasonBuy_Button = nullptr;
  host::UITexture* SeasonGreenBg = nullptr;
  host::GameObject* Arrow = nullptr;
  host::GameObject* AwardItemInfo = nullptr;
  host::GameObject* ItemInfo = nullptr;
  host::UITexture* Item_Texture = nullptr;
  host::UILabel* Name_Label = nullptr;
  host::UILabel* content_Label = nullptr;
  host::GameObject* GetAward_Button = nullptr;
  host::UITexture* IconBG_Texture = nullptr;
  host::GameObject* AwardPrefabs = nullptr;
  host::GameObject* GetAwardAll_Button = nullptr;
  host::GameObject* ClipPanel_Award = nullptr;
  host::GameObject* SeasonTicketPanel = nullptr;
  host::GameObject* TicketGrid = nullptr;

  // --- state of this opening ---
  int64_t iSeasonID = 1;
  int64_t iSeasonRank = 0;
  int64_t iSeasonExp = 0;
  bool bHaveZhuanjiaTicket = false;
  std::vector<SeasonClaim> iHaveGetAwardData;
  int64_t Buyexp_tableNum = 0;
  int64_t iStartAwardID = 0;
  int64_t iEndAwardID = 0;
  int64_t AwardListCount = 0;
  bool isHaveAwards = false;
  int64_t Last_iSeasonRank = 0;
  int64_t Last_ClickISeasonRank = 0;
  host::GameObject* last_Collector = nullptr;  // the cell whose highlight is on
  int64_t ClickAwardItem = 0;                  // the selected reward: item id,
  int64_t index = -1;                          // slot kind (0 common, 1 ticket; -1 none),
  int64_t iRank = 0;                           // level of its cell (0 none)
  std::string SeasonHintString;
  std::vector<std::string> DefaultFemalePicPath, DefaultMalePicPath;  // try-on outfits
  // The outfits a slot returns to when a try-on is taken off: the own sex's is the worn
  // outfit itself (read from the record when needed), the other sex's the host default.
  std::vector<std::string> DefaultFemalePicPath_GlobalData, DefaultMalePicPath_GlobalData;
  bool femaleIsOwn = false;
  std::shared_ptr<host::PlayerInfo> me;
  bool expPending = false;  // an experience purchase waits for its reply
  bool received = false;    // the first information reply built the track
  std::vector<Cell> cells;  // cell n at n - 1

  // The cell of a level (from 1), or none.
  Cell* CellOf(int64_t level);
  // The cells of levels 1 to the player's level: scans stop at the track's last cell.
  std::span<Cell> ReachedCells();
  // The return outfit of a sex.
  const std::vector<std::string>& ReturnOutfit(bool female) const;
};

}  // namespace paddock
