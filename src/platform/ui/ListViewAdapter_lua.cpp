#include "platform/lua/LuaBind.h"
#include "platform/ui/ListViewAdapter.h"

// The item-count operations the scripts call, in one table so their names
// can follow the scripts'.
QUOR_LUA_BINDING(EngineUIListViewAdapter) {
  using platform::ListViewAdapter;
  Class<ListViewAdapter>("Engine.UI.ListViewAdapter")
      .Method("ResetItems", &ListViewAdapter::ResetItems)
      .Method("InsertItems", &ListViewAdapter::InsertItems)
      .Method("RemoveItems", &ListViewAdapter::RemoveItems)
      .Method("Refresh", &ListViewAdapter::Refresh)
      .Method("GetItemsCount", &ListViewAdapter::GetItemsCount)
      .Property("IsInitialized", &ListViewAdapter::IsInitialized)
      .Property("ScrollOffset", &ListViewAdapter::ScrollOffset, &ListViewAdapter::SetScrollOffset)
      .Method("VisibleItemsCount", &ListViewAdapter::VisibleItemsCount)
      .Event("ScrollPositionChanged", &ListViewAdapter::ScrollPositionChanged);
}
