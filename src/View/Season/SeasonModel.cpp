/*
 * Binds the season pass screen's controls by their place in the view's list and prepares the two
 * try-on outfits. The constructor only wires things up: level, claims and cells keep their header
 * defaults until the screen fills them. Two lookups translate season levels, which count from 1,
 * into the cell vector, which counts from 0, and keep scans inside the track.
 */
#include "View/Season/SeasonModel.h"

#include <algorithm>

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/OutfitArray.h"
#include "host/Items.h"
#include "host/Tools.h"

namespace paddock {

SeasonModel::SeasonModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  Exp_label = Get<host::UILabel>(0);
  ExpBar = Get<host::UIScrollBar>(1);
  SeasonTime_Label = Get<host::UILabel>(2);
  Season_Time = Get<host::UILabel>(3);
  DaojiShi_label = Get<host::UILabel>(4);
  PuTongRank_Texture = Obj(5);
  Rank_Label = Get<host::UILabel>(6);
  ZhuanJiaRank_Texture = Obj(7);
  ZhuanJiaRank_Label = Get<host::UILabel>(8);
  Season_Label = Get<host::UILabel>(9);
  host::GameObject* buy = Obj(9)->parent() ? Obj(9)->parent() : Obj(9);
  buyButton = buy->GetOrCreate<host::ScriptFramework_Controller>();
  if (!buyButton) buyButton = &buy->AddComponent<host::ScriptFramework_Controller>();
  // An id already set on the control is kept; 0 means none was set.
  if (buyButton->paramInt == 0) buyButton->paramInt = Id::BuyTicket;  // until the ticket is held
  AwardGrid = Obj(10);
  Get<host::UIGrid>(10);
  roleParent = Obj(11)->self();
  screenOnDrag = Obj(12);
  Get<host::ScreenOnDrag>(12);
  SeasonHintinfo = Obj(13);
  SeasonHintinfo_label = Get<host::UILabel>(14);
  SeasonBuyPanel = Obj(15);
  SeasonBuy_label = Get<host::UILabel>(16);
  SeasonBuy_Button = Get<host::ScriptFramework_Controller>(17);
  if (SeasonBuy_Button->paramInt == 0) SeasonBuy_Button->paramInt = Id::DetermineToBuy;
  SeasonGreenBg = Get<host::UITexture>(18);
  Arrow = Obj(19);
  AwardItemInfo = Obj(20);
  ItemInfo = Obj(21);
  Item_Texture = Get<host::UITexture>(22);
  Name_Label = Get<host::UILabel>(23);
  content_Label = Get<host::UILabel>(24);
  GetAward_Button = Button(25, Id::GetAward_Button);
  IconBG_Texture = Get<host::UITexture>(26);
  AwardPrefabs = Obj(27);
  GetAwardAll_Button = Button(28, Id::GetAwardAll_Button);
  ClipPanel_Award = Obj(29);
  SeasonTicketPanel = Obj(30);
  TicketGrid = Obj(31);
  Button(32, Id::Close);
  Button(33, Id::SeasonComeIn);
  Button(34, Id::Help);
  Button(35, Id::Close_SeasonTicket);
  Button(36, Id::CloseSeasonHintInfo);
  Button(37, Id::CloseSeasonBuyPanel);
  Button(38, Id::JumpTask);

  // Try-on outfits: the own sex starts from the worn outfit, the other from the host default.
  auto& host = Host();
  me = Me();
  // Without a player record this stays false, and both sexes then start from the host defaults.
  femaleIsOwn = me && me->Sex == host::SexFemale;
  auto& tools = host.Get<host::AppTools>();
  DefaultFemalePicPath_GlobalData = host::GlobalDefines::DefaultFemalePicPathArray();
  DefaultMalePicPath_GlobalData = host::GlobalDefines::DefaultMalePicPathArray();
  // ReturnOutfit reads me, femaleIsOwn and the two default arrays, so all of them must be set
  // before these copies are made.
  DefaultFemalePicPath = CopyOutfit(tools, ReturnOutfit(true));
  DefaultMalePicPath = CopyOutfit(tools, ReturnOutfit(false));
}

// With 100 cells, level 1 gives cells[0] and level 100 gives cells[99]; levels 0 and 101 give
// null. The pointer goes into the vector, so it must not be kept across a rebuild of the track.
SeasonModel::Cell* SeasonModel::CellOf(int64_t level) {
  if (level < 1 || level > static_cast<int64_t>(cells.size())) return nullptr;
  return &cells[static_cast<size_t>(level - 1)];
}

std::span<SeasonModel::Cell> SeasonModel::ReachedCells() {
  // The clamp keeps the span inside the vector: level 120 on a track of 100 cells gives 100, and
  // level 0 or an empty track gives an empty span.
  const auto reached =
      static_cast<size_t>(std::clamp<int64_t>(iSeasonRank, 0, static_cast<int64_t>(cells.size())));
  return std::span<Cell>(cells.data(), reached);
}

// For the own sex this refers to the record itself, so a later call sees clothes changed since the
// screen opened.
const std::vector<std::string>& SeasonModel::ReturnOutfit(bool female) const {
  if (me && female == femaleIsOwn) return me->PlayerClothes;
  return female ? DefaultFemalePicPath_GlobalData : DefaultMalePicPath_GlobalData;
}

}  // namespace paddock
