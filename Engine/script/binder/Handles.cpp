/*
 * Indexes every live script handle of an engine object by the object's root-class address.
 * TrackHandle adds a box, ForgetHandle removes it when Lua collects it, and MarkDeleted kills all
 * boxes of a deleted object. One mutex guards the table.
 */
#include "ZEP/script/binder/Handles.h"

#include <mutex>
#include <unordered_map>

namespace ZEP::binder {

namespace {
struct HandleTable {
  std::mutex Lock;
  std::unordered_multimap<const void*, Box*> ByRoot;
};

// Never destroyed: widgets may still be deleted while the process ends.
HandleTable& Table() {
  static auto* table = new HandleTable;
  return *table;
}
}  // namespace

// Walks ToBase up to the root class. Handles typed CImageWidget and CBaseWidget for the same
// widget then share one key, even if the casts shift the address.
void* RootOf(void* object, const ClassInfo* cls, const ClassInfo** rootClass) {
  while (cls->Base != nullptr) {
    object = cls->ToBase(object);
    cls = cls->Base;
  }
  if (rootClass != nullptr) *rootClass = cls;
  return object;
}

void TrackHandle(Box* box) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.Lock);
  table.ByRoot.emplace(RootOf(box->Object, box->Class), box);
}

void ForgetHandle(Box* box) {
  if (box->Object == nullptr) return;  // deleted handles were forgotten then
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.Lock);
  auto [first, last] = table.ByRoot.equal_range(RootOf(box->Object, box->Class));
  for (auto it = first; it != last; ++it) {
    if (it->second == box) {
      table.ByRoot.erase(it);
      return;
    }
  }
}

void MarkDeleted(const void* root) {
  if (root == nullptr) return;
  HandleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.Lock);
  auto [first, last] = table.ByRoot.equal_range(root);
  // Nulling Object makes each remaining handle dead. Later collection of those handles then skips
  // the lookup.
  for (auto it = first; it != last; ++it) it->second->Object = nullptr;
  table.ByRoot.erase(first, last);
}

}  // namespace ZEP::binder
