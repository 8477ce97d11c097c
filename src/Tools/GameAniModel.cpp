/*
 * Supplies the driver action-clip names by sex and keeps track of the lobby figure. Set stores the
 * figure's game object, not the ActorView itself, and actorview() looks the component up again at
 * each call, so a destroyed figure reads as null.
 */
#include "Tools/GameAniModel.h"

namespace paddock {

// Order matters: RandomPlayRoleAnimation caps its pick at position 12, here "ShowWings_0".
const std::vector<std::string>& GameAniModel::Data_Ani_Info_female() {
  static const std::vector<std::string> clips{
      "ShowUbody_0", "MainAct_0",    "TouchAct5_1", "ShowAbody_0", "ShowFace_0",  "ShowHair_0",
      "ShowHand_0",  "ShowHead_0",   "ShowLbody_0", "ShowShoes_0", "TouchAct3_1", "ShowWings_0",
      "MainAct_1",   "ShowAbody_1",  "ShowHair_1",  "TouchAct4_1", "ShowFace_1",  "SelectRole_1",
      "ShowHand_1",  "VictoryAct_1", "ShowLbody_1", "ShowShoes_1", "ShowUbody_1", "ShowWings_1",
      "TouchAct1_1", "TouchAct2_1"};
  return clips;
}

// For this list the cap is position 16, "ShowAbody_1"; inserting a clip earlier shifts what the
// idle loop can show.
const std::vector<std::string>& GameAniModel::Data_Ani_Info_male() {
  static const std::vector<std::string> clips{
      "MainAct_0",   "Show1_0",     "Show2_0",     "Show3_0",     "ShowAbody_0", "ShowUbody_0",
      "ShowFace_0",  "ShowHair_0",  "ShowHand_0",  "ShowHead_0",  "ShowWings_0", "ShowLbody_0",
      "ShowShoes_0", "MainAct_1",   "ready_1",     "ShowAbody_1", "ShowFace_1",  "ShowHair_1",
      "ShowHand_1",  "ShowHead_1",  "ShowLbody_1", "ShowShoes_1", "ShowUbody_1", "ShowWings_1",
      "TouchAct1_1", "TouchAct2_1", "TouchAct3_1", "TouchAct_1",  "VictoryAct_1"};
  return clips;
}

const std::vector<std::string>& GameAniModel::ClipsOfSex(int sex) {
  return sex == host::SexMale ? Data_Ani_Info_male() : Data_Ani_Info_female();
}

host::ActorView* GameAniModel::RoleDataT::actorview() const {
  if (!figureObject || figureObject->destroyed()) return nullptr;
  return figureObject->GetComponent<host::ActorView>();
}

// A null figure, or one without a game object, empties the record.
void GameAniModel::RoleDataT::Set(host::ActorView* figure) {
  figureObject = figure && figure->gameObject ? figure->gameObject->self() : nullptr;
}

}  // namespace paddock
