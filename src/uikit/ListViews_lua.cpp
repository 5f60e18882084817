#include "platform/lua/LuaBind.h"
#include "uikit/CenterScrollView.h"
#include "uikit/ChatListView.h"
#include "uikit/GridListView.h"
#include "uikit/VirtualScrollView.h"

namespace {

// A Lua table as a list's data source: each call looks its function up by
// name, so a replaced function takes effect at once. Views go to Lua as
// plain pointers: their proxies are cached by object, and a smart pointer
// pushed by reference pays a class lookup on every call.
class TableDataSource : public Oskrel::ListDataSource {
 public:
  explicit TableDataSource(platform::lua::LuaTable t) : impl_(std::move(t)) {}
  void OnInitialized() override { impl_.Call("OnInitialized"); }
  bool SetupNode(const std::shared_ptr<platform::RectTransform>& transform, int index) override {
    return impl_.Call<bool>("SetupNode", transform.get(), index);
  }
  void RemoveNode(const std::shared_ptr<platform::RectTransform>& transform) override {
    impl_.Call("RemoveNode", transform.get());
  }

 private:
  platform::lua::TableInterface impl_;
};

}  // namespace

QUOR_LUA_BINDING(OskrelListViews) {
  Interface<Oskrel::ListDataSource>(
      [](const platform::lua::LuaTable& t) { return std::make_shared<TableDataSource>(t); });
  Class<Oskrel::VirtualScrollView>("Oskrel.VirtualScrollView").Field<std::shared_ptr<Oskrel::ListDataSource>>("DataSource", &Oskrel::VirtualScrollView::DataSource);
  Class<Oskrel::ChatListView>("Oskrel.ChatListView").Field<std::shared_ptr<Oskrel::ListDataSource>>("DataSource", &Oskrel::ChatListView::DataSource);
  Class<Oskrel::BaseCellViewsHolder>("Oskrel.BaseCellViewsHolder").Property("ItemIndex", [](const Oskrel::BaseCellViewsHolder& h) { return h.ItemIndex; });
  Class<Oskrel::GridListView>("Oskrel.GridListView").Field<std::shared_ptr<Oskrel::ListDataSource>>("DataSource", &Oskrel::GridListView::DataSource);
  Class<Fendo::CenterScrollView>("Fendo.CenterScrollView")
      .Field<std::shared_ptr<Oskrel::ListDataSource>>("DataSource", &Fendo::CenterScrollView::DataSource)
      .Event("OnSelect", &Fendo::CenterScrollView::OnSelect);
}
