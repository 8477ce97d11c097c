/*
 * Binds the result screen's controls to typed fields once, at construction, purely by their
 * position in the control list. The base Model takes the object, the list and the parameters
 * first; the body then reads slot after slot, so the list and these indices must change together.
 */
#include "View/PVPGameResult/PVPGameResultModel.h"

namespace paddock {

PVPGameResultModel::PVPGameResultModel(host::GameObjectPtr gameObject_,
                                       host::ScriptFramework_BLL* script_bll_,
                                       const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objVictory = Obj(0);
  objFail = Obj(1);
  labelTitleEn = Get<host::UILabel>(2);
  labelTitleCn = Get<host::UILabel>(3);
  labelTime = Get<host::UILabel>(4);
  for (size_t i = 0; i < 3; ++i) objStage[i] = Obj(5 + i);
  animStage2 = Get<host::Animation>(6);
  labelExpNum = Get<host::UILabel>(8);
  labelExpLevel = Get<host::UILabel>(9);
  sliderExp = Get<host::UISlider>(10);
  labelSeasonNum = Get<host::UILabel>(11);
  labelSeasonLevel = Get<host::UILabel>(12);
  sliderSeason = Get<host::UISlider>(13);
  objPropGrid = Obj(14);
  objPropItem = Obj(15);
  objPartGrid = {Obj(16), Obj(17)};
  objPartSlot7 = Obj(18);
  objPartItem = Obj(19);
  objWhite = {Obj(20), Obj(21)};
  // Both statistics columns hold the same five values in the same order, the winner's from 22 and
  // the local player's from 27, so i = 2 binds controls 24 and 29, the two average speeds.
  for (size_t i = 0; i < 5; ++i) {
    labelWinner[i] = Get<host::UILabel>(22 + i);
    labelMine[i] = Get<host::UILabel>(27 + i);
  }
  spriteRank = Get<host::UISprite>(32);
  objRank = Obj(33);
  objRankGrid = Obj(34);
  objRankItem = Obj(35);
  objRankBack = Obj(36);
  for (size_t i = 0; i < 3; ++i) objPlates[i] = Obj(37 + i);
  objNames = Obj(40);
  btnBack = Button(41, 11);
  animIntro = Get<host::Animation>(42);
  Button(43, 1);
  Button(44, 12);
}

}  // namespace paddock
