/*
 * Converts car records to and from the script layer's Value form, and implements the actor's
 * clothes try-on, animation player lookup and bone search. Reading and writing a car use the same
 * keys, so a field added to one side must be added to the other. The try-on methods share the
 * current and the confirmed clothes, and call their callback before they return.
 */
#include "host/Models.h"

#include "host/Story.h"

namespace host {

namespace {

CarSlot SlotFromValue(const Value& v) {
  CarSlot s;
  s.ChipId = v["ChipId"].asInt();
  s.ItemId = v["ItemId"].asInt();
  s.Level = static_cast<int>(v["Level"].asInt());
  s.Exp = v["Exp"].asInt();
  if (const ValueList* l = v["Solt_array"].asList()) {
    for (const Value& e : *l) s.Solt_array.push_back(e.asInt());
  }
  return s;
}

// Anything that is not a list gives no slots.
std::vector<CarSlot> SlotsFromValue(const Value& v) {
  std::vector<CarSlot> out;
  if (const ValueList* l = v.asList()) {
    for (const Value& e : *l) out.push_back(SlotFromValue(e));
  }
  return out;
}

Value SlotsToValue(const std::vector<CarSlot>& slots) {
  ValueList out;
  for (const CarSlot& s : slots) {
    ValueList parts;
    // int64_t is long on some platforms; the cast hands Value the same integer type everywhere.
    for (int64_t p : s.Solt_array) parts.emplace_back(static_cast<long long>(p));
    out.emplace_back(Record{{"ChipId", Value(static_cast<long long>(s.ChipId))},
                            {"ItemId", Value(static_cast<long long>(s.ItemId))},
                            {"Level", Value(s.Level)},
                            {"Exp", Value(static_cast<long long>(s.Exp))},
                            {"Solt_array", Value(std::move(parts))}});
  }
  return Value(std::move(out));
}

}  // namespace

CarVO CarVO::FromValue(const Value& v) {
  CarVO c;
  c.car_id = v["car_id"].asInt();
  c.car_color = v["car_color"].asInt();
  c.starLevel = static_cast<int>(v["starLevel"].asInt());
  c.PendantSolt = SlotsFromValue(v["PendantSolt"]);
  c.PartSolt = SlotsFromValue(v["PartSolt"]);
  return c;
}

Value CarVO::ToValue() const {
  return Value(Record{{"car_id", Value(static_cast<long long>(car_id))},
                      {"car_color", Value(static_cast<long long>(car_color))},
                      {"starLevel", Value(starLevel)},
                      {"PendantSolt", SlotsToValue(PendantSolt)},
                      {"PartSolt", SlotsToValue(PartSolt)}});
}

namespace {
// Depth-first search: a child's whole subtree is searched before its next sibling, and the first
// match wins. The root's own name is not tested.
GameObject* FindBelow(const GameObject& root, std::string_view name) {
  for (const auto& c : root.children()) {
    if (c->name() == name) return c.get();
    if (GameObject* found = FindBelow(*c, name)) return found;
  }
  return nullptr;
}
}  // namespace

// Prefers the generated body over the actor's own object, and returns null when there is neither.
// Values the player already has are kept.
AnimationPlayer* ActorView::GetAnimationPlayer_Script() {
  GameObject* root = actorGenerate.BaseObjectInstance ? actorGenerate.BaseObjectInstance : gameObject;
  if (!root) return nullptr;
  auto& player = root->AddComponent<AnimationPlayer>();
  // Only the first child is asked for the Animation, so the order of the children matters.
  if (!player.attrAnim && !root->children().empty())
    player.attrAnim = root->children().front()->GetComponent<Animation>();
  // Must follow the attrAnim step, since the clock is taken from that animation.
  if (!player.clock && player.attrAnim) player.clock = player.attrAnim->clock;
  return &player;
}

GameObject* ActorGenerate::SafeGetBoneTransform_PDK(std::string_view bone) const {
  return BaseObjectInstance ? FindBelow(*BaseObjectInstance, bone) : nullptr;
}

// Changes only the clothes being tried; confirmedClothes stays as the state to return to. The
// callback runs last, so it already sees the new values.
void ActorView::TryClothes_PDK(const std::string& modelClothes, bool high, std::function<void()> done) {
  ++tryCount;
  clothes = modelClothes;
  highModel = high;
  if (done) done();
}

// Goes back to the last confirmed clothes, not the previous try: after trying A, confirming, then
// trying B and C, this gives A.
void ActorView::RestoreTry_PDK(std::function<void()> done) {
  ++restoreCount;
  clothes = confirmedClothes;
  if (done) done();
}

void ActorView::ConfirmTry() {
  ++confirmCount;
  confirmedClothes = clothes;
}

void TextureUV_PDK::_scriptPlayCurUVAnimation_Eye_init(std::string w, std::string h, std::string index,
                                                       double speed, double wait, int defaultRowId, bool flag,
                                                       int count) {
  // The eye and mouth setups share `last`, which holds whichever came latest; the entry in `calls`
  // tells which one it was.
  calls.push_back("initEye");
  last = Init{std::move(w), std::move(h), std::move(index), speed, wait, defaultRowId, flag, count};
}

void TextureUV_PDK::_scriptPlayCurUVAnimation_Mouth_init(std::string w, std::string h, std::string index,
                                                         double speed, double wait, int defaultRowId,
                                                         bool flag, int count) {
  calls.push_back("initMouth");
  last = Init{std::move(w), std::move(h), std::move(index), speed, wait, defaultRowId, flag, count};
}

}  // namespace host
