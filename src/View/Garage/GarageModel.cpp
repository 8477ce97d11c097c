/*
 * Sets up the state the garage screen shares. The constructor binds the 2D controls by their place
 * in nested collectors, then the 3D scene objects, and last loads the recipe groups. Buttons bound
 * through Control carry an id, and some also a number as text, that tells them apart. Inventory
 * replies go through Parse_data, which gives a typed list and its inventory type; ListOf finds the
 * slot for that type, and ToValue turns an item into a host record. Scene objects that are not
 * found stay null, and the main ones are logged.
 */
#include "View/Garage/GarageModel.h"

#include <map>
#include <utility>

#include "ConfigTables/item_peiparts_hc.pb.h"
#include "Data/FieldName.h"
#include "Data/TableHelpers.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Login.h"

namespace paddock {

namespace {

namespace F = FieldName;

// These names are looked up in the loaded scene, so they must match it exactly. The last one is
// searched for below the turntable, not in the whole scene.
constexpr const char* kSceneCollector = "Collector_Garage";
constexpr const char* kTurntable = "Map_PDK_CheKu";
constexpr const char* kTurntableTop = "Map_PDK_CheKu_ZhanShiTai";

// The control carries the prefab's id, or `id` when the prefab left it unset.
host::GameObject* Control(const Model& m, host::GameObject* o, int id, std::string paramString = {}) {
  // A missing object passes through as null, so a lookup that may fail can be wrapped directly, as
  // with btn_BA and btn_DA.
  if (!o) return nullptr;
  auto* c = m.Widget<host::ScriptFramework_Controller>(o);
  // Zero counts as unset. An id already stored in the prefab wins over the one given here, and the
  // same holds for a non-empty paramString.
  if (c->paramInt == 0) c->paramInt = id;
  if (!paramString.empty() && c->paramString.empty()) c->paramString = std::move(paramString);
  return o;
}

// A scene collector's entry, or none.
host::GameObjectPtr Entry(host::ObjectCollector* c, size_t i) {
  // A missing collector, an index past the end and an empty place all give null. BindScene relies
  // on this to read from a collector that may not exist without testing it each time.
  if (!c || i >= c->list.size() || !c->list[i]) return nullptr;
  return c->list[i];
}

}  // namespace

// Builds the record under fixed key names. Code that reads the record depends on these names, so
// renaming a member must not change its key.
host::Value GarageInventoryItem::ToValue() const {
  host::Record r{{"maintype", maintype},
                 {"subtype", subtype},
                 {"place", place},
                 {"inventoryType", inventoryType},
                 {"itemTemplateId", itemTemplateId},
                 {"count", count},
                 {"isUsed", isUsed},
                 {"startTime", startTime},
                 {"timeLeft", timeLeft},
                 {"itemId", itemId}};
  // An unset star level or experience leaves its key out altogether, so a reader can tell "not
  // given" from 0.
  if (starlevel) r["starlevel"] = *starlevel;
  if (itemexp) r["itemexp"] = *itemexp;
  // The same rule for the parts an item was made from: a list that is set but empty still writes
  // the key, with an empty list.
  if (hcitems) {
    host::ValueList parts;
    for (const MadeOf& m : *hcitems)
      parts.push_back(
          host::Value(host::Record{{"maintype", m.maintype}, {"subtype", m.subtype}, {"itemId", m.itemId}}));
    r["hcitems"] = host::Value(std::move(parts));
  }
  return host::Value(std::move(r));
}

// Counts the holders. From 0, two calls give 2, and releasing one hold brings it back to 1. The
// caller must keep the returned hold for as long as the lock is needed, since dropping it releases
// the lock.
GarageLock::Hold GarageLock::Take() {
  ++*count_;
  // Only a weak reference goes into the hold, so a hold that outlives the lock finds the count
  // gone and does nothing.
  std::weak_ptr<int> count = count_;
  // The hold owns no object. The pointer is just a non-null value to carry, and the deleter lowers
  // the count instead of freeing anything.
  return Hold(static_cast<void*>(count_.get()), [count](void*) {
    if (auto c = count.lock()) --*c;
  });
}

// Turns a room number into its text key. An unknown number gives an empty view, not an error. The
// views point at string literals, so they may be kept.
std::string_view GarageModel::RoomKey(int room) {
  static const std::map<int, std::string_view> keys{
      {CheKu, "CheKu"},
      {GaiZhuangJian, "GaiZhuangJian"},
      {ShengJiCheLiang, "ShengJiCheLiang"},
      {AnZhuangBuJian, "AnZhuangBuJian"},
      {ZhiZaoBuJian, "ZhiZaoBuJian"},
      {ZhiZaoJian, "ZhiZaoJian"},
      {ShowRoom, "ShowRoom"},
      {ZuZhuangJian_1, "ZuZhuangJian_1"},
      {ShengJiChengGong, "ShengJiChengGong"},
      {ZuZhuangJian_2, "ZuZhuangJian_2"},
      {PeiQiJian, "PeiQiJian"},
      {GuaJianJian, "GuaJianJian"},
      {HuanChe, "HuanChe"},
      {ZhiZaoPeiJian, "ZhiZaoPeiJian"},
      {ShengJiCheLiang2, "ShengJiCheLiang2"},
      {ShengJiBuJian, "ShengJiBuJian"},
  };
  auto it = keys.find(room);
  return it == keys.end() ? std::string_view() : it->second;
}

// Not every key from RoomKey has a title: "ShowRoom" and "ZuZhuangJian_1", for instance, give an
// empty view, while "ZuZhuangJian" without a number is listed here. Two keys may share one title,
// as the two vehicle upgrade rooms do.
std::string_view GarageModel::Title(std::string_view key) {
  static const std::map<std::string_view, std::string_view> titles{
      {"CheKu", "车库"},
      {"GaiZhuangJian", "改装间"},
      {"ShengJiCheLiang", "升级车辆"},
      {"ShengJiCheLiang2", "升级车辆"},
      {"AnZhuangBuJian", "安装成品"},
      {"ShengJiBuJian", "升级成品"},
      {"ZhiZaoBuJian", "制造成品"},
      {"ZhiZaoJian", "组装间"},
      {"ZuZhuangJian", "制造间"},
      {"ZhiZaoPeiJian", "制造零件"},
      {"PeiQiJian", "喷漆间"},
      {"GuaJianJian", "挂件间"},
      {"HuanChe", "换车"},
  };
  auto it = titles.find(key);
  return it == titles.end() ? std::string_view() : it->second;
}

// Null both for a null object and for an object without a controller, so callers need a single
// test.
host::ScriptFramework_Controller* GarageModel::Ctl(const host::GameObject* obj) {
  return obj ? obj->GetComponent<host::ScriptFramework_Controller>() : nullptr;
}

GarageModel::GarageModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  // Taken from the member, since the constructor's parameter has already been moved into the base.
  // It is a plain pointer and does not keep the object alive.
  transform = gameObject.get();
  BindScreen();
  BindScene();

  // Recipe groups: rows by id from 1 up to the first id without a row, by kind.
  table_PeiJianHC = TableHelpers::WorkshopTabs();
}

GarageModel::~GarageModel() = default;

// Every number passed to Collected is a position in a list laid out in the prefab. Moving an entry
// there without changing it here binds a different object, often with no error.
void GarageModel::BindScreen() {
  host::ObjectCollector& root2D = CollectorOf(Obj(0));
  obj_UIRoot3D1 = Obj(1);
  obj_Black_Main = Obj(2);
  script_collector_teach = &CollectorOf(Obj(3));
  obj_teach_camera1 = Collected(*script_collector_teach, 1);

  // The car panel.
  host::ObjectCollector& info = CollectorOf(Collected(CollectorOf(obj_UIRoot3D1), 0));
  labelName_UIRoot3D1_Main = Widget<host::UILabel>(Collected(info, 0));
  labelNumber_UIRoot3D1_Main = Widget<host::UILabel>(Collected(info, 1));
  labelTime_UIRoot3D1_Main = Widget<host::UILabel>(Collected(info, 2));
  // The bars follow the three labels, so bar 0 is entry 3, bar 1 is entry 4 and so on.
  for (size_t i = 0; i < table_Performance.size(); ++i) {
    table_Performance[i] = Collected(info, 3 + i);
    Widget<host::UIProgressBar>(table_Performance[i]);
  }

  // Main panel.
  objMain = Collected(root2D, 0);
  host::ObjectCollector& main = CollectorOf(objMain);
  btn_ShowCar = Control(*this, Collected(main, 0), type_Main_Car);
  btn_CarState = Control(*this, Collected(main, 1), type_Main_ChangeDrive);
  btn_ChangeCar = Control(*this, Collected(main, 2), type_Main_LeftArrow);
  btn_Back_UIRoot2D_Main = Control(*this, Collected(main, 3), type_Main_Close);
  // These start at entry 4 and the big name label sits at 7, which leaves room for three. A longer
  // array would run into the labels.
  for (size_t i = 0; i < tblObjectDrive.size(); ++i) tblObjectDrive[i] = Collected(main, 4 + i);
  label_NameBig = Widget<host::UILabel>(Collected(main, 7));
  label_NameSmall = Widget<host::UILabel>(Collected(main, 8));
  objMainBackground = Collected(main, 9);
  btn_Paint = Control(*this, Collected(main, 10), type_Main_Paint);
  btn_Refit = Control(*this, Collected(main, 11), type_Screen_A2B);
  btn_ZhiZaoJian = Control(*this, Collected(main, 12), type_Main_MakeUp2);
  btn_ZuZhuangJian = Control(*this, Collected(main, 13), type_Main_MakeUp);
  btn_XiuXian = Control(*this, Collected(main, 14), type_Screen_A2D);
  btn_Sure_collector_UIRoot2D_Main = Control(*this, Collected(main, 15), type_MakeUp_Sure);
  btn_BackPack_collector_UIRoot2D_Main = Control(*this, Collected(main, 16), type_MakeUp_BackPack);
  btn_NewRefit_collector_UIRoot2D_Main = Control(*this, Collected(main, 17), type_Main_NewRefit);

  // Paint panel.
  objPaint = Collected(root2D, 1);
  host::ObjectCollector& paint = CollectorOf(objPaint);
  btn_Paint_Sure = Control(*this, Collected(paint, 0), type_Paint_Sure);
  label_Paint_Price = Widget<host::UILabel>(Collected(paint, 1));
  colorGroup = Widget<host::CheckedBox>(Collected(paint, 2));

  // Pendant panel.
  objRefit = Collected(root2D, 2);
  host::ObjectCollector& refit = CollectorOf(objRefit);
  objRefitPanel = Collected(refit, 0);
  // The buttons share one id and are told apart by paramString, counted from 1: entry 1 gets "1"
  // and entry 2 gets "2". The scroll view follows at entry 3.
  for (size_t i = 0; i < table_btnGua.size(); ++i)
    table_btnGua[i] = Control(*this, Collected(refit, 1 + i), type_Refit_GuaType, std::to_string(i + 1));
  scrollView_Gua = Collected(refit, 3);
  item_Gua = Collected(refit, 4);
  grid_Gua = Collected(refit, 5);

  // Workshop.
  objMakeUp = Collected(root2D, 3);
  host::ObjectCollector& makeUp = CollectorOf(objMakeUp);
  btn_ZhiZaoBuJian = Control(*this, Collected(makeUp, 0), type_MakeUp_ZhiZaoBuJian);
  btn_AnZhuangBuJian = Control(*this, Collected(makeUp, 1), type_MakeUp_AnZhuangBuJian);
  btn_ShengJiCheLiang = Control(*this, Collected(makeUp, 2), type_MakeUp_ShengJiCheLiang);
  // The kind buttons take entries 3 to 9, just before the panel at 10. With k = 6 the button is
  // entry 9 and its text is "7", so the text is the kind number and not the index.
  for (size_t k = 0; k < table_btnBuJian.size(); ++k)
    table_btnBuJian[k] =
        Control(*this, Collected(makeUp, 3 + k), type_MakeUp_BuJianSimple, std::to_string(k + 1));
  objZhiZaoBuJian = Collected(makeUp, 10);
  objZhiZaoPeiJian = Collected(makeUp, 11);
  objAnZhuangBuJian = Collected(makeUp, 12);
  objShengJiCheLiang = Collected(makeUp, 13);
  objShengJiCheLiang2 = Collected(makeUp, 14);
  objStars_ZhiZaoBuJian = Collected(makeUp, 15);
  objZuZhuangChengGong = Collected(makeUp, 16);
  objShengJiChengGong = Collected(makeUp, 17);
  objAnZhuangChengGong = Collected(makeUp, 18);
  // The last entries of the collector, from 19 on. They are numbered from 1 like the kind buttons
  // but have an id of their own, so a click on one is not mistaken for the other.
  for (size_t i = 0; i < table_Collector_btnBuJian.size(); ++i)
    table_Collector_btnBuJian[i] =
        Control(*this, Collected(makeUp, 19 + i), type_MakeUp_BuJianSelect, std::to_string(i + 1));

  // Workshop backpack: the scroll view and the hidden copy it is rebuilt from.
  objBackPack = Collected(root2D, 4);
  host::ObjectCollector& backPack = CollectorOf(objBackPack);
  // The ids are counted up from type_BackPack_LingJian, so the ids of the backpack tabs must stay
  // consecutive and in the same order as the buttons.
  for (size_t i = 0; i < table_btnBackPack.size(); ++i)
    table_btnBackPack[i] =
        Control(*this, Collected(backPack, i), type_BackPack_LingJian + static_cast<int>(i));
  host::GameObject* scroll = Collected(backPack, 3);
  scrollView_BackPack = scroll->self();
  item_BackPack = scroll->Find("Item");
  if (host::GameObject* grid = scroll->Find("Grid")) grid_BackPack = Widget<host::UIGrid>(grid);
  // Hidden before the copy below is made, so the copy starts with a hidden sample row too.
  if (item_BackPack) item_BackPack->SetActive(false);
  if (auto* engine = Host().Find<host::Engine>()) {
    // Copied while the scroll view is still as the prefab left it. Filling the view first would
    // carry its rows into every later rebuild. Without an engine there is no copy and the template
    // stays unset.
    scrollView_BackPackTemplate = engine->Instantiate(*scroll, scroll->parent());
    scrollView_BackPackTemplate->setName(scroll->name() + "_Template");
    scrollView_BackPackTemplate->SetActive(false);
  }

  // Camera screens.
  host::ObjectCollector& screens = CollectorOf(Collected(root2D, 5));
  for (size_t i = 0; i < table_screen.size(); ++i) table_screen[i] = Collected(screens, i);
  // Unlike most other buttons, these two are found by name under their screen, at places 1 and 3
  // of table_screen, so the array must be filled first.
  btn_BA = Control(*this, table_screen[1]->Find("btn_BA"), type_Screen_B2A);
  btn_DA = Control(*this, table_screen[3]->Find("btn_DA"), type_Screen_D2A);

  // Change-car panel and line-up chooser.
  objChangeCar = Collected(root2D, 6);
  host::ObjectCollector& change = CollectorOf(objChangeCar);
  btn_ChangeCar_Sure = Control(*this, Collected(change, 0), type_ChangeCar_Sure);
  scrollView_ChangeCar = Collected(change, 1);
  item_ChangeCar = Control(*this, Collected(change, 2), type_ChangeCar_Sample);
  grid_ChangeCar = Collected(change, 3);
  objShouCangBackPack = Collected(root2D, 7);
  host::ObjectCollector& lineUp = CollectorOf(objShouCangBackPack);
  btn_ShouCang_Cancle = Control(*this, Collected(lineUp, 0), type_ShouCangBackPack_Cancle);
  btn_ShouCang_Save = Control(*this, Collected(lineUp, 1), type_ShouCangBackPack_Save);
  scrollView_ShouCang = Collected(lineUp, 2);
  item_ShouCang = Collected(lineUp, 3);
  grid_ShouCang = Collected(lineUp, 4);
  item_ShouCangEnd = Collected(lineUp, 5);

  // The host's controller list.
  host::ObjectList controls = script_bll ? script_bll->listController() : host::ObjectList{};
  // A short or incomplete list costs only the affected button: it is logged and left null while
  // the rest are still bound.
  auto control = [&](size_t i, int id) -> host::GameObject* {
    if (i >= controls.size() || !controls[i]) {
      GameLib::PrintRed("GarageModel: listController[" + std::to_string(i) + "] is missing",
                        GameLib::Shown::Always);
      return nullptr;
    }
    return Control(*this, controls[i].get(), id);
  };
  // The numbers are places in the host's controller list, so this order must follow that list.
  btn_ZhiZaoPeiJian = control(0, type_MakeUp_ZhiZaoPeiJian);
  btn_ShengJiBuJian = control(1, type_MakeUp_ShengJiBuJian);
  btn_ShengJiBuJian_BackPack = control(2, type_MakeUp_ShengJiBuJianSure);
  btn_AnZhuang_BackPack = control(3, type_MakeUp_AnZhuangSure);
  btn_ShouCang_TurnLeft = control(4, type_ShouCang_TurnLeft);
  btn_ShouCang_Choose = control(5, type_ShouCang_ChooseCar);
  btn_ShouCang_TurnRight = control(6, type_ShouCang_TurnRight);
  btn_BC = control(7, type_Screen_B2C);
  btn_CD = control(8, type_Screen_C2D);
  btn_CB = control(9, type_Screen_C2B);
  btn_DC = control(10, type_Screen_D2C);
}

// Fills the 3D side from the scene's collector. Parts that are missing leave their members unset,
// and the turntable and the cameras are handled even when the collector was not found.
void GarageModel::BindScene() {
  host::GameObject* menu = FindSceneObject(kSceneCollector);
  auto* c = menu ? menu->GetComponent<host::ObjectCollector>() : nullptr;
  if (!c) {
    // Only opened over the garage scene; without it the screen has no 3D side.
    GameLib::PrintRed("GarageModel: the scene object Collector_Garage is missing", GameLib::Shown::Always);
  } else {
    menuBLL = menu->self();
    if (auto e = Entry(c, 0)) view3DCtrl = e->GetComponent<host::UI3DBgSubViewCtrl>();
    carParent = Entry(c, 2);
    cameraBloom = Entry(c, 3);
    objHiddenAtOpen = Entry(c, 4);
    objShownAtOpen = Entry(c, 8);
    cameraNoBloom = Entry(c, 9);
    if (auto e = Entry(c, 10)) modelShower = e->GetComponent<host::UI3DModelShower>();
    host::GameObjectPtr rig = Entry(c, 13);
    // The rig has a collector of its own. When it is missing, r is null and each lookup through it
    // below gives null as well.
    auto* r = rig ? rig->GetComponent<host::ObjectCollector>() : nullptr;
    // Binds one lift: its animated object, the holder for the car and four clip names ending in
    // the side's letter. Side "A" gives "CK_open_A", for example. The two numbers are places in
    // the rig's collector, 1 and 5 for A.
    auto lift = [&](Lift& l, size_t anim, size_t holder, const char* side) {
      l.obj = Entry(r, anim);
      l.anim = l.obj ? l.obj->GetComponent<host::Animation>() : nullptr;
      l.strAnimOpen = std::string("CK_open_") + side;
      l.strAnimClose = std::string("CK_close_") + side;
      l.strAnimStand = std::string("CK_stand_") + side;
      l.strAnimIdle = std::string("CK_idle_") + side;
      l.trans_carParent = Entry(r, holder);
    };
    lift(table_anim_diPanB, 0, 4, "B");
    lift(table_anim_diPanA, 1, 5, "A");
    // The two arms have no car holder and no clip names set here, just the object and its
    // animation, from places 2 and 3.
    for (auto [arm, i] :
         {std::pair{&table_anim_shouBi, size_t{2}}, std::pair{&table_anim_jiXieShou, size_t{3}}}) {
      arm->obj = Entry(r, i);
      arm->anim = arm->obj ? arm->obj->GetComponent<host::Animation>() : nullptr;
    }
    // The node above lift A's car holder. It stays unset when the holder is missing or has no
    // parent.
    if (table_anim_diPanA.trans_carParent && table_anim_diPanA.trans_carParent->parent())
      transTxRotate = table_anim_diPanA.trans_carParent->parent()->self();
    if (host::GameObjectPtr kinds = Entry(r, 6)) {
      auto* k = kinds->GetComponent<host::ObjectCollector>();
      for (size_t i = 0; i < table_ctorModel.size(); ++i) table_ctorModel[i] = Entry(k, i);
    }
    // Entries 14 and 15 each lead to a further collector, and its entries fill the two arrays in
    // order. Places it does not have become null.
    for (auto [entry, out] :
         {std::pair{size_t{14}, &table_ZhanTaiParent}, std::pair{size_t{15}, &table_ZhanTaiEffect}}) {
      host::GameObjectPtr holder = Entry(c, entry);
      auto* h = holder ? holder->GetComponent<host::ObjectCollector>() : nullptr;
      for (size_t i = 0; i < out->size(); ++i) (*out)[i] = Entry(h, i);
    }
  }
  host::GameObject* turntable = FindSceneObject(kTurntable);
  host::GameObject* top = turntable ? turntable->FindChild(kTurntableTop) : nullptr;
  if (top) {
    obj_Map_PDK_CheKu = top->self();
    // Moves the stands and their effects under the turntable top so that they belong to it. This
    // has to come after the arrays are filled above, otherwise there would be nothing to move.
    for (auto* group : {&table_ZhanTaiParent, &table_ZhanTaiEffect})
      for (auto& o : *group)
        if (o) o->SetParent(top);
  } else {
    GameLib::PrintRed("GarageModel: the scene object Map_PDK_CheKu/Map_PDK_CheKu_ZhanShiTai is missing",
                      GameLib::Shown::Always);
  }

  // The camera set of the bloom switch.
  auto* config = Host().Find<host::GlobalConfig>();
  // Without a global config, bloom counts as on.
  bool bloom = config ? config->DaTingCameraBloom : true;
  GameLib::SetGameObjectActive(cameraBloom, bloom);
  GameLib::SetGameObjectActive(cameraNoBloom, !bloom);
  // Follows the same switch as the two calls above, so transCamera and animCamera refer to the
  // camera that is switched on. If that camera was not found, both are null.
  transCamera = bloom ? cameraBloom : cameraNoBloom;
  animCamera = transCamera ? transCamera->GetComponent<host::Animation>() : nullptr;
}

std::array<host::GameObject*, 7> GarageModel::CarButtons() const {
  return {btn_Paint,
          btn_ShowCar,
          btn_CarState,
          btn_ChangeCar,
          btn_Refit,
          btn_XiuXian,
          btn_NewRefit_collector_UIRoot2D_Main};
}

std::array<host::GameObject*, 5> GarageModel::WorkshopRoomButtons() const {
  // Two of these come from the host's controller list and can be null when it is incomplete, so
  // callers must allow for empty places.
  return {btn_ZhiZaoBuJian, btn_ZhiZaoPeiJian, btn_AnZhuangBuJian, btn_ShengJiCheLiang, btn_ShengJiBuJian};
}

// Finds the row by object identity. The item stays owned by its entry, so the returned pointer
// should not be kept across a rebuild of backPackEntries.
const GarageInventoryItem* GarageModel::BackPackItemOf(const host::GameObject* entry) const {
  for (const BackPackEntry& e : backPackEntries)
    if (e.obj.get() == entry) return e.item.get();
  return nullptr;
}

// Returns the address of the optional so the caller can fill the slot, and can tell a list that
// has not come yet from one that is empty. An unknown type gives null and must be checked for.
std::optional<GarageInventoryList>* GarageModel::ListOf(int64_t type) {
  switch (type) {
    case kPendants:
      return &tableData_GuaJian;
    case kMaterials:
      return &tableData_LingJian;
    case kParts:
      return &tableData_PeiJian;
    case kComponents:
      return &tableData_BuJian;
    default:
      return nullptr;
  }
}

std::pair<GarageInventoryList, int64_t> GarageModel::Parse_data(const host::NetPacket& packet) {
  PacketReader reply(&packet);
  // The type in the head of the reply covers the whole list and decides which extra fields are
  // read. Each row also has an inventoryType of its own, which is stored but not compared with it.
  const int64_t type = reply.ToInt(F::inventoryType);
  GarageInventoryList list;
  for (const PacketReader& e : reply.List(F::Garage_itemList)) {
    // Unreadable rows are skipped, so the list can be shorter than the one in the packet.
    if (!e.valid()) continue;
    GarageInventoryItem item;
    item.maintype = e.ToInt(F::protocol_main);
    item.subtype = e.ToInt(F::protocol_sub);
    item.place = e.ToInt(F::place);
    item.inventoryType = e.ToInt(F::inventoryType);
    item.itemTemplateId = e.ToInt(F::inventoryItemTemplateId);
    item.count = e.ToInt(F::inventoryItemCount);
    item.isUsed = e.ToInt(F::inventoryItemIsUsed);
    item.startTime = e.ToInt(F::inventoryItemStartTime);
    item.timeLeft = e.ToInt(F::inventoryItemTimeLeft);
    item.itemId = e.ToInt(F::inventoryItemId);
    // Only components get a star level and experience. For other types they stay unset, and
    // ToValue then leaves their keys out.
    if (type == kComponents) {
      item.starlevel = e.ToInt(F::Garage_starlevel);
      item.itemexp = e.ToInt(F::Garage_itemexp);
    }
    // Depends on the field being present, not on the type. A row with an empty list gets an empty
    // vector, while a row without the field keeps hcitems unset.
    if (e.Has(F::Garage_hcitems)) {
      std::vector<GarageInventoryItem::MadeOf> parts;
      for (const PacketReader& p : e.List(F::Garage_hcitems)) {
        if (!p.valid()) continue;
        parts.push_back({p.ToInt(F::protocol_main), p.ToInt(F::protocol_sub), p.ToInt(F::inventoryItemId)});
      }
      item.hcitems = std::move(parts);
    }
    list.push_back(std::move(item));
  }
  // The type travels with the list because the rows alone cannot give it when the list is empty.
  // It is the value ListOf takes.
  return {std::move(list), type};
}

}  // namespace paddock
