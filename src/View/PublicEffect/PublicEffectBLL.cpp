/*
 * Plays one of three popup kinds, picked in Init_View by the name in enumType: a match-found
 * effect, a car reveal or a rank change. The rank change runs on as a chain: a result panel or a
 * map-change confirmation, then a request for an upload id, then the file upload, then EndUpload.
 * The steps are joined by the model, where RankChange fills currMapId and currScore for the
 * requests that follow and two pending flags admit one answer per request. The purchase and
 * rank-change kinds run their close action in Close, before DestroySelf.
 */
#include "View/PublicEffect/PublicEffectBLL.h"

#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/SLoadingTools.h"
#include "host/Net.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PublicEffect", PublicEffectBLL);

namespace {

using Effect = GameValue::enumEffect;

// The kind travels as text, so an opener's spelling must equal the enum entry's name exactly;
// matchSccess and mapChallengeRnakChange are matched as they stand.
bool Is(const std::string& kind, Effect e) {
  return kind == Name(e);
}

// Wraps the number in inline colour tags for a label: Green(3) gives [00ff00]3[-].
std::string Green(int64_t n) {
  return "[00ff00]" + std::to_string(n) + "[-]";
}

// Line k of a panel's control list as a label; none when the panel has no such
// line.
host::UILabel* Line(host::GameObject* panel, size_t k) {
  if (!panel) return nullptr;
  auto* list = panel->GetOrCreate<host::ObjectCollector>();
  host::GameObject* o = list ? list->At(k) : nullptr;
  return o ? o->GetOrCreate<host::UILabel>() : nullptr;
}

void SetLine(host::GameObject* panel, size_t k, const std::string& text) {
  if (host::UILabel* l = Line(panel, k)) l->text = text;
}

}  // namespace

void PublicEffectBLL::Init_MsgCallback() {
  shadowCallback_ =
      Network::SubscribeMsgCallback<&PublicEffectBLL::ReceiveShadow>(Protocal::Main_Shadow, this);
  rankCallback_ = Network::SubscribeMsgCallback<&PublicEffectBLL::ReceiveRank>(Protocal::MAIN_RANK, this);
}

void PublicEffectBLL::Init_View() {
  // Without a parameter record enumType stays empty, so no kind matches below and the camera gets
  // depthOther.
  if (model->params) {
    model->enumType = model->params->enumType;
    model->funcEnterScene = model->params->funcEnterScene;
  }
  GameLib::SetGameObjectActive(model->objBox, false);
  GameLib::SetGameObjectActive(model->objContinue, false);
  // The map list has to be in the model before RankChange runs, because ShowMapChange looks both
  // map names up in it.
  if (auto* maps = Host().Find<host::MapConfig>()) model->maps = maps->GetAllMaps();
  model->camera->depth =
      Is(model->enumType, Effect::matchSccess) ? model->depthSearchingEffect : model->depthOther;

  if (Is(model->enumType, Effect::matchSccess)) {
    MatchFound();
  } else if (Is(model->enumType, Effect::purchaseVehicle)) {
    CarObtained();
  } else if (Is(model->enumType, Effect::mapChallengeRnakChange) && model->params &&
             model->params->raceScore) {
    RankChange(*model->params->raceScore);
  }
}

// ---------------------------------------------------------------------------
// match found

void PublicEffectBLL::MatchFound() {
  GameLib::SetGameObjectActive(model->objBack, false);
  model->effect = GameFunction::LoadObjectFromAB(kMatchEffectOwner, kMatchEffectBundle,
                                                 GameFunction::ObjectType::Prefab, kMatchEffectName, false);
  if (!model->effect) return;
  GameFunction::ResetTransform(*model->effect, model->objEffectAnchor);
  // The effect runs the action at its end; the popup's own close never does.
  std::function<void()> action = std::exchange(model->funcEnterScene, nullptr);
  if (action) model->effect->AddComponent<host::EffectParent>().SetAction(std::move(action), kOwner);
}

// ---------------------------------------------------------------------------
// car obtained

void PublicEffectBLL::CarObtained() {
  model->isNotFullClick = true;
  GameLib::SetGameObjectActive(model->objBack, false);
  // The reveal prefab has to come before the car: entry 0 of its control list is the reveal camera
  // and entry 1 is the anchor the car is loaded under.
  model->reveal = GameFunction::LoadObjectFromAB(kOwner, kRevealBundle, GameFunction::ObjectType::Prefab,
                                                 kRevealName, false);
  if (!model->reveal) return;
  GameFunction::ResetTransform(*model->reveal, model->objRevealAnchor);
  if (auto* list = model->reveal->GetOrCreate<host::ObjectCollector>()) {
    if (host::GameObject* cam = list->At(0)) {
      model->revealCamera = cam->GetOrCreate<host::Camera>();
      if (model->revealCamera) model->revealCamera->depth = kRevealCameraDepth;
    }
    model->carAnchor = list->At(1);
  }
  int64_t carId = model->params && model->params->carId ? *model->params->carId : 0;
  if (carId <= 0) {
    GameLib::Print_Force("PublicEffectBLL 没有车辆id, 不加载车辆");
    return;
  }
  CarGenerateTools::LoadCar(
      carId, true, false,
      Bind([this](const host::GameObjectPtr& car, const host::Value&) { OnCarLoaded(car); }),
      host::Value(carId), "", model->carAnchor);
}

// Finishes the reveal once the car arrives: puts it on the car layer, starts the clip and asks for
// the car's parts. A null car leaves the reveal as it was, with no clip played.
void PublicEffectBLL::OnCarLoaded(const host::GameObjectPtr& car) {
  if (!car) return;
  model->car = car;
  if (auto* engine = Host().Find<host::Engine>()) {
    engine->SetLayer(*car, engine->NameToLayer(GameValue::Get().CAR_MODEL), true);
  }
  if (auto* anim = model->reveal ? model->reveal->GetOrCreate<host::Animation>() : nullptr) {
    if (const host::AnimationClip* clip = anim->GetClip(kRevealClip)) {
      anim->Play(kRevealClip);
      // The continue label and the full-screen click are released together, after a delay equal to
      // the clip's length; until then full_close does nothing.
      GameLib::CallDelay(Bind([this] {
                           GameLib::SetGameObjectActive(model->objContinue, true);
                           model->isNotFullClick = false;
                         }),
                         clip->length);
    }
  }
  std::string playerKey = "0";
  if (const auto& me = Me()) playerKey = std::to_string(me->PlayerId);
  host::CarVO record;
  record.car_id = model->params && model->params->carId ? *model->params->carId : 0;
  GameLib::LoadPartInfo(car, car->name(), playerKey, &record);
}

// ---------------------------------------------------------------------------
// rank change

std::string PublicEffectBLL::Time(int64_t msec) const {
  if (auto* tools = Host().Find<host::PopupTools>()) return tools->GetScoreStringFromMSec(msec);
  return std::to_string(msec);
}

std::string PublicEffectBLL::MapName(int64_t mapId) const {
  for (const host::MapRecord& m : model->maps) {
    if (m.mapId == mapId) return m.mapName;
  }
  return "";
}

// Scores are times in milliseconds, so lower is better. On an unchanged map the tests run in
// order: beating old_score, then beating my_best_score, then a better ranking, and each of these
// shows its panel and uploads; otherwise the unchanged panel appears and nothing is sent. With
// old_score 65000 and new_score 63000 the first test holds and the improvement shown is
// Time(2000).
void PublicEffectBLL::RankChange(const host::RaceScoreData& s) {
  GameLib::SetGameObjectActive(model->objBack, true);
  // ConfirmMapChange, StartUpload and ReceiveRank read these later, so they are set before any
  // branch below can send.
  model->raceMode = s.RaceMode;
  model->currMapId = s.new_map_id;
  model->currScore = s.new_score;
  if (s.new_map_id == s.old_map_id) {
    model->isNotFullClick = false;
    // Rank 1 is the best, so old minus new is the number of places won: from 12 to 9 gives 3.
    const int64_t gain = s.old_ranking - s.new_ranking;
    if (s.new_score < s.old_score) {
      ShowRankPanel(model->panelRecord, s,
                    "你的本场成绩:" + Time(s.new_score) + " " + " 提升了" + Time(s.old_score - s.new_score));
      StartUpload();
    } else if (s.new_score < s.my_best_score) {
      ShowRankPanel(model->panelRecord, s, "提升名次:" + Green(gain) + "名");
      StartUpload();
    } else if (s.new_ranking < s.old_ranking) {
      ShowRankPanel(model->panelRankUp, s, "提升名次:" + Green(gain) + "名");
      StartUpload();
    } else {
      ShowRankPanel(model->panelRankSame, s, "你的本场成绩:" + Time(s.new_score));
    }
  } else if (s.old_map_id == 0) {
    // An old map id of 0 needs no confirmation of a map change, so the result goes straight to the
    // upload.
    model->isNotFullClick = false;
    ShowRankPanel(model->panelRankUp, s, "你的本场成绩:" + Time(s.new_score));
    StartUpload();
  } else {
    ShowMapChange(s);
  }
}

// Fills a copy of the template under the effect anchor and activates it last, once its lines are
// set. The template must exist, since it is dereferenced at once.
void PublicEffectBLL::ShowRankPanel(host::GameObject* templ, const host::RaceScoreData& s,
                                    const std::string& thisRace) {
  model->panelShown = GameLib::CreateObject(*templ, templ->name(), model->objEffectAnchor);
  host::GameObject* panel = model->panelShown.get();
  if (!panel) return;
  SetLine(panel, 0, "当前排名:" + std::to_string(s.new_ranking) + "名");
  SetLine(panel, 1, thisRace);
  SetLine(panel, 2, "第一名成绩:" + Time(s.server_best_Score));
  // At first place the gap line keeps the panel's own text.
  if (s.new_ranking != 1) SetLine(panel, 3, "你与第一名成绩相差:" + Time(s.new_score - s.server_best_Score));
  GameLib::SetGameObjectActive(panel, true);
}

// Shows the old and new map and then waits for a button: the rank request leaves from up_rank, and
// full_close is ignored meanwhile.
void PublicEffectBLL::ShowMapChange(const host::RaceScoreData& s) {
  model->isNotFullClick = true;
  GameLib::SetGameObjectActive(model->panelMapChange, true);
  GameLib::SetGameObjectActive(model->panelMapChangeShadow, false);
  const std::string oldName = MapName(s.old_map_id);
  const std::string newName = MapName(s.new_map_id);
  SetLine(model->panelMapChange, 0, oldName);
  SetLine(model->panelMapChange, 1, std::to_string(s.old_ranking));
  SetLine(model->panelMapChange, 2, newName);
  SetLine(model->panelMapChange, 3, std::to_string(s.new_ranking));
  if (host::UILabel* prompt = Line(model->panelMapChange, 4)) {
    prompt->text =
        GameLib::ReplaceString(prompt->text, {"[BB4DC1]" + oldName + "[-]", "[F46F1F]" + newName + "[-]"});
  }
}

void PublicEffectBLL::ConfirmMapChange() {
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt("map_id", model->currMapId);
  p->SetFieldInt("score", model->currScore);
  // Raised before the send, so that even an answer delivered during the send would be accepted.
  model->rankChangePending = true;
  Network::GSend(p, Protocal::MAIN_RANK, Protocal::RANK_RequestCheckRankChange);
}

// Takes the answer to ConfirmMapChange: refreshes the race score record, then starts the upload.
// An answer that was not asked for is dropped, and a failed one leaves the popup open, so up_rank
// can be pressed again.
void PublicEffectBLL::ReceiveRank(const PacketPtr& packet) {
  if (!packet || !model || packet->protocolSub != Protocal::RANK_ResponseCheckRankChange) return;
  if (!model->rankChangePending) {
    GameLib::Print("PublicEffectBLL.ReceiveRankChange 未请求的回复");
    return;
  }
  model->rankChangePending = false;
  const host::NetPacket& r = *packet;
  // A missing code reads as -1 and so counts as a failure.
  if (r.GetField(FieldName::rtCode).asInt(-1) != 0) {
    SLoadingTools::Dismiss();
    GameLib::Print_Force("PublicEffectBLL.ReceiveRankChange 上传失败");
    return;
  }
  auto opt = [&](std::string_view field, int64_t def) {
    return r.HasField(field) ? r.GetField(field).asInt(def) : def;
  };
  std::shared_ptr<host::RaceScoreData> target;
  if (auto* record = Host().Find<host::RaceScoreRecord>()) target = record->raceScoreData();
  if (!target) target = model->params ? model->params->raceScore : nullptr;
  if (target) {
    host::RaceScoreData& s = *target;
    // Fields read through opt may be absent: the race mode then keeps the value RankChange stored,
    // and the others fall to 0.
    s.RaceMode = opt(FieldName::rankRace_mode, model->raceMode);
    s.old_ranking = r.GetField("old_ranking").asInt();
    s.new_ranking = r.GetField("new_ranking").asInt();
    s.old_map_id = r.GetField("old_map_id").asInt();
    s.new_map_id = r.GetField("new_map_id").asInt();
    s.old_score = r.GetField("old_score").asInt();
    s.new_score = r.GetField("new_score").asInt();
    s.server_best_Score = opt(FieldName::rankRace_best_score, 0);
    s.my_best_score = r.GetField("my_best_score").asInt();
    s.BeatPlayer =
        r.HasField(FieldName::rankRace_beat_name) ? r.GetField(FieldName::rankRace_beat_name).asString() : "";
    s.BeatScore = opt(FieldName::rankRace_beat_score, 0);
  }
  // Marks this upload as the end of a confirmed map change, so EndUpload also closes the popup; an
  // upload started by RankChange leaves it open.
  model->autoClose = true;
  StartUpload();
}

// ---------------------------------------------------------------------------
// ghost upload

void PublicEffectBLL::StartUpload() {
  // Asks the server for an upload id; the upload itself waits for ReceiveShadow. A count of 0
  // means the challenge is not open, so no request goes out.
  if (GameFunction::JudgeInLimitMapChallenge().count == 0) {
    GameLib::ShowSMessageBox("不在地图挑战期限内 请稍后参加挑战");
    SLoadingTools::Dismiss();
    return;
  }
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt(FieldName::type, model->shadowRankingType);
  p->SetFieldInt("mapid", model->currMapId);
  model->uploadIdPending = true;
  Network::GSend(p, Protocal::Main_Shadow, Protocal::Shadow_GetUploadIDRequest);
}

void PublicEffectBLL::ReceiveShadow(const PacketPtr& packet) {
  if (!packet || !model || packet->protocolSub != Protocal::Shadow_GetUploadIDResponse) return;
  if (!model->uploadIdPending) {
    GameLib::Print("PublicEffectBLL.ReceiveShadow 未请求的上传id");
    return;
  }
  model->uploadIdPending = false;
  int64_t code = packet->GetField(FieldName::rtCode).asInt(-1);
  // The id may come as text or as a number: an empty text falls back to the number's digits, so 42
  // becomes "42".
  std::string upid = packet->GetField("upid").isNil() ? "" : packet->GetField("upid").asString();
  if (upid.empty()) {
    if (auto n = packet->GetField("upid").toInt()) upid = std::to_string(*n);
  }
  auto* files = Host().Find<host::ShadowFileManager>();
  auto* rank = Host().Find<host::MapRankData>();
  // The upload needs a code of 0, an id and both host objects. The loading cover then stays up
  // until OnUploadAnswer; the other cases fall through to EndUpload.
  if (code == 0 && !upid.empty() && files && rank) {
    files->ScriptRequestUpload(upid, host::ShadowRankingType::Total, rank->MapRankRecordBuffer(),
                               Bind([this](host::HttpStatus status) { OnUploadAnswer(status); }));
    return;
  }
  if (code == 0) GameLib::Print_Force("PublicEffectBLL.ReceiveShadow 上传id缺失");
  if (code == 1) GameLib::ShowSMessageBox("影子数据 未达上传条件");
  if (code == 2) GameLib::ShowSMessageBox("影子数据 未知错误");
  EndUpload();
}

// SaveShadow runs after a successful upload, with the ranking type and buffer that were sent. Both
// outcomes go through EndUpload, so the loading cover comes down either way.
void PublicEffectBLL::OnUploadAnswer(host::HttpStatus status) {
  if (status == host::HttpStatus::Success) {
    GameLib::Print("开始保存影子数据");
    if (auto* rank = Host().Find<host::MapRankData>())
      rank->SaveShadow(host::ShadowRankingType::Total, rank->MapRankRecordBuffer());
  } else {
    GameLib::ShowSMessageBox("影子数据保存失败");
  }
  EndUpload();
}

void PublicEffectBLL::EndUpload() {
  SLoadingTools::Dismiss();
  if (model->autoClose) {
    model->autoClose = false;
    Close();
  }
}

// ---------------------------------------------------------------------------
// closing

void PublicEffectBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case close:
    case give_up:
    case shadow_close:
      Close();
      break;
    case full_close:
      if (!model->isNotFullClick) Close();
      break;
    case up_rank:
      ConfirmMapChange();
      break;
    case up_shadow:
      StartUpload();
      break;
    default:
      break;
  }
}

// The close action is taken out of the model before it is called, so it cannot run twice even if
// it leads back here. The purchase kind first hides the reveal camera and calls those host slots
// that are set.
void PublicEffectBLL::Close() {
  SLoadingTools::Dismiss();
  auto runEnterScene = [this] {
    if (auto fn = std::exchange(model->funcEnterScene, nullptr)) {
      fn();
    }
  };
  if (Is(model->enumType, Effect::purchaseVehicle)) {
    if (model->revealCamera) GameLib::SetGameObjectActive(model->revealCamera, false);
    auto& slots = GameValue::Get().table_action;
    if (slots.action_daTing_showHideCamera) slots.action_daTing_showHideCamera(true);
    if (slots.action_story_continue) slots.action_story_continue();
    runEnterScene();
  } else if (Is(model->enumType, Effect::mapChallengeRnakChange)) {
    runEnterScene();
  }
  // Comes last, because the steps above still read the model.
  DestroySelf();
}

void PublicEffectBLL::OnDestroy() {
  shadowCallback_.Reset();
  rankCallback_.Reset();
}

}  // namespace paddock
