/*
 * Resolves the activity screen's templates and controls once, at construction, so that later code
 * reads plain pointers instead of searching the object list. Entry 0 supplies the templates and
 * entry 1 the controls, each picked by a fixed position, so a position changed in the prefab's
 * collectors has to be changed here as well.
 */
#include "View/Active/ActiveModel.h"

#include <utility>

namespace paddock {

host::GameObject* ActiveModel::Child(host::GameObject* obj, size_t n) {
  if (!obj) return nullptr;
  // An index past the end fails unless the object may create children: with 3 children, n = 3
  // gives null when autoCreate() is false and goes on to NthChild when it is true.
  if (obj->children().size() <= n && !obj->autoCreate()) return nullptr;
  return NthChild(obj, n);
}

ActiveModel::ActiveModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  Model::Button(2, Close);
  host::GameObject* templates = Obj(0);
  host::GameObject* controls = Obj(1);
  Awardprefabitem = Part(templates, 0);
  LeftPrefab = Part(templates, 2);
  CategoryPrefab = Part(templates, 3);
  ActiveNewConentPrefab = Part(templates, 9);
  ActiveNewTimePrefab = Part(templates, 10);
  CenterNewPrefab = Part(templates, 11);
  Left_Grid = Part(controls, 0);
  Top_Grid = Part(controls, 2);
  Warnning_Label = Part(controls, 3);
  LeftClipPanel = Part(controls, 7);
  JumpButtton = Part(controls, 9);
  JumpButtonController = PartAs<host::ScriptFramework_Controller>(controls, 9);
  ActiveConent_Grid = Part(controls, 10);
  label = PartAs<host::UILabel>(controls, 11);
  CenterClipPanel = Part(controls, 12);
  CenterScrollView = PartAs<host::UIScrollView>(controls, 12);
  JumpTemplate = Part(controls, 13);
  label_Jump = PartAs<host::UILabel>(controls, 14);
  Center_Table = Part(controls, 15);
  JumpButtton_Texture = Part(controls, 16);
  JumpButtonController_Texture = PartAs<host::ScriptFramework_Controller>(controls, 16);
}

}  // namespace paddock
