#include "targets/list_width.h"

#include "platform/forms/form.h"
#include "text/case_fold.h"

namespace quorvane::list_width {

namespace {

forms::Form* HoldingForm(forms::Control& control) {
  for (forms::Control* c = control.container(); c; c = c->container())
    if (c->kind() == forms::ControlKind::Form) return static_cast<forms::Form*>(c);
  return nullptr;
}

}  // namespace

int FindListItem(const forms::ItemList& list, std::string_view text) {
  if (list.listCount() == 0) return -1;
  const std::string wanted = text::FoldCase(text);
  for (int i = 0; i < list.listCount(); ++i)
    if (text::FoldCase(list.item(i)) == wanted) return i;
  return -1;
}

int MeasureListWidth(platform::Desktop& desktop, forms::ListBox& list) {
  if (list.listCount() == 0) return 0;
  forms::Form* form = HoldingForm(list);
  const forms::Font font = list.font();
  if (form) form->setFont(font);
  const platform::WindowId window = form ? form->windowId() : 0;
  int widest = 0;
  for (const std::string& item : list.items()) {
    // A failed measurement leaves the maximum as it was.
    const std::optional<int> width = desktop.measureTextWidth(window, item, font);
    if (width && *width + 8 > widest) widest = *width + 8;
  }
  return widest;
}

void SetListHorizontalExtent(platform::Desktop& desktop, forms::ListBox& list) {
  list.setHorizontalExtent(MeasureListWidth(desktop, list));
}

}  // namespace quorvane::list_width
