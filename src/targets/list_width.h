#pragma once
#include <string_view>

#include "platform/desktop.h"
#include "platform/forms/list_controls.h"

// List box helpers: the case-blind lookup of target names and the horizontal
// scroll range of the picker's window list.
namespace quorvane::list_width {

// Index of the first item equal to `text` ignoring letter case (whole text,
// no trimming); -1 when none is.
int FindListItem(const forms::ItemList& list, std::string_view text);

// Widest item in pixels, measured in the list's font, plus 8; 0 for an empty
// list. The list's font is copied onto the form that holds it, whose window
// does the measuring.
int MeasureListWidth(platform::Desktop& desktop, forms::ListBox& list);

// Lets the list scroll sideways far enough to show its widest item.
void SetListHorizontalExtent(platform::Desktop& desktop, forms::ListBox& list);

}  // namespace quorvane::list_width
